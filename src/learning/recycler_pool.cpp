/*
 * Chooses the few categories that are practised at a time and moves the learner from step to step.
 * A finished pool goes to the learned list, where complete sets of siblings fold into their
 * parent; once the step's own path stands there, reach_open_step goes on to the next step. A new
 * pool is drawn from what is not yet learned in that step, and its questions get records before
 * everything is saved. When no step is left, challenge_mode is set and the pool is no longer
 * refilled.
 */
#include "core/diagnostics.hpp"
#include "learning/question_recycler.hpp"
#include "runtime/random.hpp"

#include <algorithm>
#include <set>
#include <unordered_set>

// The pool of categories, the climb through the level steps, and the records that the pool needs.
namespace wb {
namespace {

constexpr std::size_t max_categories_to_take_into_account = 3;

bool lists(const std::vector<std::string>& paths, const std::string& path)
{
    return std::ranges::find(paths, path) != paths.end();
}

/// Of the items with the same key, the first stays.
template <class Item, class Key = std::identity>
void drop_repeats(std::vector<Item>& items, Key key = {})
{
    std::set<std::remove_cvref_t<std::invoke_result_t<Key, const Item&>>> seen;
    // The insert fails for a key that was seen before, and that failure is what marks the item for
    // removal.
    std::erase_if(items, [&](const Item& item) { return !seen.insert(key(item)).second; });
}

void scp_clean_duplicate_qr_data_from_array(WordRecords& records)
{
    // Level and stamp are not part of the key, so two records of one word with different progress
    // collapse into whichever comes first.
    drop_repeats(records, [](const WordRecord& r) { return std::tuple(r.id, r.module, r.difficulty, r.owner); });
}

/// Replaces one complete set of siblings by their parent. False when there is none.
bool roll_up_once(std::vector<std::string>& learned, const QuestionModule& module)
{
    for (const std::string& entry : learned) {
        const std::string parent = trim_last_category_from_path(entry);
        const std::vector<std::string> siblings = module.children_of(parent);
        // The test for an empty list matters: all_of is true for no siblings, so the function
        // would replace nothing, return true and keep its caller looping forever.
        if (siblings.empty() || !std::ranges::all_of(siblings, [&](const auto& path) { return lists(learned, path); }))
            continue;
        // With A and B as the children of P, the list A, X, B becomes P, X, P and then P, X. The
        // loop must end here, because dropping repeats changes the vector it walks through.
        std::ranges::replace_if(
            learned, [&](const std::string& path) { return lists(siblings, path); }, parent);
        drop_repeats(learned);
        return true;
    }
    return false;
}

std::unordered_set<int> ids_of(const WordRecords& records)
{
    std::unordered_set<int> ids;
    for (const WordRecord& record : records) ids.insert(record.id);
    return ids;
}

} // namespace

void QuestionRecycler::scp_mg_analytics_question_recycler_mark_current_categories_as_learned()
{
    arr_qr_learned_cats.insert(arr_qr_learned_cats.end(), arr_qr_cats.begin(), arr_qr_cats.end());
    arr_qr_cats.clear();
    drop_repeats(arr_qr_learned_cats);
    // Repeated because a parent that has just been added may complete the set of siblings one
    // level higher.
    while (roll_up_once(arr_qr_learned_cats, question_module)) {
    }
}

/// A step that has nothing left leaves the pool empty and moves on; the next call fills it.
void QuestionRecycler::scp_mg_analytics_question_recycler_add_new_categories_to_pool()
{
    if (!reach_open_step()) return;
    const std::vector step{current_step().dashed()};
    // Must follow reach_open_step, so that the list is trimmed to the step just reached and
    // entries of earlier steps go.
    std::erase_if(arr_qr_learned_cats, [&](const std::string& path) { return !is_covered_by(path, step); });

    std::vector<std::string> candidates;
    for (const Category& category : question_module.arr_qr_all_cats)
        if (category.step == current_step() && !category.excluded && !is_covered_by(category.path, arr_qr_learned_cats))
            candidates.push_back(category.path);

    if (candidates.empty()) step_level();
    // Five candidates are shuffled and cut to three at random; three or fewer are all taken, in
    // the order of the module.
    if (candidates.size() > max_categories_to_take_into_account) {
        shuffle(candidates);
        candidates.resize(max_categories_to_take_into_account);
    }
    arr_qr_cats = std::move(candidates);
    // The records have to exist before the save, so that the stored pool and its words agree.
    add_missing_records();
    scp_mg_analytics_question_recycler_save_data_to_xml(false);
    scp_mg_analytics_question_recycler_validate_existing_data();
}

/// Moves past the steps that are learned or left out. False when the module has none left.
bool QuestionRecycler::reach_open_step()
{
    const auto clamp_level = [&] {
        cats_difficulty = std::clamp(cats_difficulty, question_module.qr_min_level, question_module.qr_max_level);
    };
    const auto is_closed = [&] {
        const std::string step = current_step().dashed();
        return lists(arr_qr_learned_cats, step) || lists(question_module.list_excluded_categories, step);
    };
    clamp_level();
    while (!challenge_mode && is_closed()) step_level();
    if (challenge_mode) return false;
    // The climb can end on a step above the highest level, which is pulled back here with its
    // sub-step unchanged.
    clamp_level();
    return true;
}

void QuestionRecycler::step_level()
{
    // Needs the list in ascending order. In 1-1, 1-2, 2-1 the step 1-2 is followed by 2-1, and
    // after 2-1 nothing is left. The current step itself need not be in the list.
    const auto next = std::ranges::upper_bound(question_module.qr_all_difficulties_list, current_step());
    if (next != question_module.qr_all_difficulties_list.end()) return set_step(*next);
    challenge_mode = true;
    show_debug("QR system - challenge mode enabled");
}

void QuestionRecycler::scp_mg_analytics_question_recycler_validate_and_generate_data_if_needed()
{
    // A new pool is drawn only when all three lists are empty; an empty pool beside existing
    // records goes to validation instead.
    if (arr_qr_data.empty() && arr_qr_shared_data.empty() && arr_qr_cats.empty())
        scp_mg_analytics_question_recycler_add_new_categories_to_pool();
    else
        scp_mg_analytics_question_recycler_validate_existing_data();
}

/// Records of categories that have left the pool stay as they are: the progress counts them.
void QuestionRecycler::scp_mg_analytics_question_recycler_validate_existing_data()
{
    scp_clean_duplicate_qr_data_from_array(arr_qr_data);
    scp_clean_duplicate_qr_data_from_array(arr_qr_shared_data);
    for (const WordRecord& record : arr_qr_data) {
        const Category* const category = question_module.category_of(record.id);
        if (category && category->persistent) arr_qr_cats.push_back(category->path);
    }
    // The loop above adds a path once per record, so a persistent category with ten records was
    // pushed ten times.
    drop_repeats(arr_qr_cats);
    if (add_missing_records()) scp_mg_analytics_question_recycler_save_data_to_xml(false);
}

/// Gives every question of the pool a record. True when one was missing.
bool QuestionRecycler::add_missing_records()
{
    // The sets grow along with the lists, so an id that occurs in two categories of the same kind
    // still gets one record.
    std::unordered_set<int> own_ids = ids_of(arr_qr_data);
    std::unordered_set<int> shared_ids = ids_of(arr_qr_shared_data);
    bool was_missing = false;
    for (const std::string& path : arr_qr_cats) {
        const Category* const category = question_module.category(path);
        if (!category) continue;
        for (const int id : category->ids) {
            if (!(category->persistent ? own_ids : shared_ids).insert(id).second) continue;
            (category->persistent ? arr_qr_data : arr_qr_shared_data).push_back(new_record(*category, id));
            was_missing = true;
        }
    }
    return was_missing;
}

WordRecord QuestionRecycler::new_record(const Category& category, int id) const
{
    // The owner follows the same rule as is_kept_for: this minigame for a persistent category, 0
    // for a shared one. With any other owner the new word would never be found again.
    return {.module = qr_module_number,
            .difficulty = category.step,
            .id = id,
            .stamp = scp_unix_timestamp_QR_system(),
            .owner = category.persistent ? mg_index : 0};
}

void QuestionRecycler::scp_mg_analytics_question_recycler_clear_word_data_for_learned_categories()
{
    // Shared data is not touched. Records of another module, another minigame or an unknown
    // question stay.
    std::erase_if(arr_qr_data, [&](const WordRecord& record) {
        const Category* const category = question_module.category_of(record.id);
        return record.module == qr_module_number && (record.owner == 0 || record.owner == mg_index) && category &&
               lists(arr_qr_learned_cats, category->path);
    });
}

} // namespace wb
