/*
 * Picks the words for a serving and applies the answers to the stored records. A request looks for
 * a category with work, retiring pools until one turns up, then lines up its words by standing and
 * cuts the list to the size asked for. Answers change the level and stamp of a record, and these
 * two values decide when the word is due again. In challenge mode the words come from a random
 * category and answers change nothing.
 */
#include "core/diagnostics.hpp"
#include "learning/question_recycler.hpp"
#include "runtime/random.hpp"
#include "runtime/state.hpp"
#include "server/telemetry/analytics.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>

// Which words are due, what a serving holds, and what an answer does to a word.
namespace wb {
namespace {

struct LastServing {
    WordRecords records;
};

bool is_specially_learned(const WordRecord& record, const Category* category)
{
    // A category can name levels at which its words count as learned before they reach
    // max_level_for_words.
    return category && std::ranges::count(category->learned_levels, record.level) > 0;
}

/// A shared record of a persistent category does not count, and neither does another minigame's.
bool is_kept_for(int mg_index, const WordRecord& record, const Category* category)
{
    // For minigame 7, a persistent category needs owner 7 and a shared one owner 0. An unknown
    // category is treated as shared.
    return record.owner == (category && category->persistent ? mg_index : 0);
}

void add_once(std::vector<const Category*>& categories, const Category* category)
{
    // Keeps the later draw even: a category with twenty due words is as likely to be picked as one
    // with a single due word.
    if (std::ranges::find(categories, category) == categories.end()) categories.push_back(category);
}

} // namespace

WordRecords& QR_scheduler_list()
{
    return state<LastServing>().records;
}

bool QuestionRecycler::scp_mg_analytics_question_recycler_should_question_appear(const WordRecord& record) const
{
    if (challenge_mode) return true;
    // A word exactly at the highest level passes this test, so it can still come back for
    // repetition after its rest.
    if (record.difficulty != current_step() || record.level > max_level_for_words) return false;
    const Category* const category = question_module.category_of(record.id);
    if (!is_kept_for(mg_index, record, category) || is_specially_learned(record, category)) return false;
    return !(category && category->excluded) && has_rested(record.level, days_since(record.stamp));
}

QuestionRecycler::Standing QuestionRecycler::standing_of(const WordRecord& record) const
{
    // Due is tested first, so a rested word at the highest level is due, not learned. With a
    // highest level of 5, such a word in the current step is learned after 10 days and due after
    // 16, while one at level 4 is waiting after 3 days.
    if (scp_mg_analytics_question_recycler_should_question_appear(record)) return Standing::due;
    const bool is_learned =
        record.level >= max_level_for_words || is_specially_learned(record, question_module.category_of(record.id));
    return is_learned ? Standing::learned : Standing::waiting;
}

void QuestionRecycler::scp_mg_analytics_question_recycler_get_questions_scheduled_for_now(int n)
{
    if (is_QRShutdown("get_questions_scheduled_for_now")) return;
    firebase_perf_start_trace("QR returning questions");
    const Category* const category = find_or_make_work();
    scheduled_words_list = category ? serve_from(*category) : serve_at_random();
    // A negative n gives an empty serving, and a large n gives what there is; without the upper
    // bound, resize would pad the list with default records.
    scheduled_words_list.resize(std::clamp(n, 0, static_cast<int>(scheduled_words_list.size())));
    QR_scheduler_list() = scheduled_words_list;
    firebase_perf_stop_trace("QR returning questions");
}

/// Retires pool after pool until one has something to practise. Null in challenge mode.
const Category* QuestionRecycler::find_or_make_work()
{
    if (!challenge_mode && arr_qr_data.empty() && arr_qr_shared_data.empty())
        scp_mg_analytics_question_recycler_validate_and_generate_data_if_needed();

    // Each round retires a category or a step. More rounds than that would go in circles, as they do in a module with
    // steps above its highest level.
    std::size_t rounds_left = question_module.arr_qr_all_cats.size() + question_module.qr_all_difficulties_list.size();
    // The check for zero comes before the decrement, so the unsigned counter can't wrap. With four
    // categories and two steps, choose_category is tried at most seven times.
    for (; !challenge_mode; --rounds_left) {
        if (const Category* const category = choose_category()) return category;
        if (rounds_left == 0) break;
        // Challenge mode may follow, and it saves nothing.
        if (has_unsaved_answers) scp_mg_analytics_question_recycler_save_data_to_xml(false);
        // The old pool must be marked before the new one is drawn, because the draw overwrites
        // arr_qr_cats and skips what is marked.
        scp_mg_analytics_question_recycler_mark_current_categories_as_learned();
        scp_mg_analytics_question_recycler_add_new_categories_to_pool();
    }
    challenge_mode = true;
    return nullptr;
}

/// One with a due word, else one with a word that is still being learned.
const Category* QuestionRecycler::choose_category() const
{
    std::vector<const Category*> pool;
    // A path without a category puts a null in here, which is harmless: the pointers looked up
    // below are checked for null first.
    for (const std::string& path : arr_qr_cats) pool.push_back(question_module.category(path));

    std::vector<const Category*> due;
    std::vector<const Category*> waiting;
    const auto classify = [&](const WordRecord& record, const Category* category) {
        const Standing standing = standing_of(record);
        if (standing != Standing::learned) add_once(standing == Standing::due ? due : waiting, category);
    };
    for (const WordRecord& record : arr_qr_data) {
        const Category* const category = question_module.category_of(record.id);
        if (category && category->persistent) classify(record, category);
    }
    for (const WordRecord& record : arr_qr_shared_data) {
        const Category* const category = question_module.category_of(record.id);
        // Shared records count only if their category is in the pool, while own records of
        // persistent categories count regardless of it.
        if (category && !category->persistent && std::ranges::count(pool, category) > 0) classify(record, category);
    }

    if (!due.empty()) return random_item(due);
    return waiting.empty() ? nullptr : random_item(waiting);
}

WordRecords QuestionRecycler::serve_from(const Category& category) const
{
    // The values of Standing are the indexes, so their order is the serving order and a fourth
    // value would need a larger array.
    std::array<WordRecords, 3> by_standing;
    for (const WordRecord& record : category.persistent ? arr_qr_data : arr_qr_shared_data)
        if (std::ranges::binary_search(category.ids, record.id))
            by_standing[static_cast<std::size_t>(standing_of(record))].push_back(record);

    WordRecords words;
    for (WordRecords& group : by_standing) {
        // Shuffling within a group keeps the groups in order, so a short serving loses words from
        // the last group first. The binary search above relies on sorted ids.
        shuffle(group);
        words.insert(words.end(), group.begin(), group.end());
    }
    return words;
}

/// These records belong to no list, so answers leave them alone.
WordRecords QuestionRecycler::serve_at_random() const
{
    std::vector<const Category*> allowed;
    for (const Category& category : question_module.arr_qr_all_cats)
        if (!category.excluded) allowed.push_back(&category);
    // Without this, a module whose categories are all excluded would draw from an empty list.
    if (allowed.empty()) return {};

    const Category& category = *random_item(allowed);
    WordRecords words;
    for (const int id : category.ids)
        words.push_back({qr_module_number, category.step, id, scp_unix_timestamp_QR_system()});
    shuffle(words);
    return words;
}

// The pointer leads into one of the record lists and becomes invalid once records are added or
// dropped, so use it at once.
WordRecord* QuestionRecycler::scp_mg_analytics_question_recycler_get_question_data_by_id(int id)
{
    const Category* const category = question_module.category_of(id);
    for (WordRecord& record : category && category->persistent ? arr_qr_data : arr_qr_shared_data)
        if (record.id == id && is_kept_for(mg_index, record, category)) return &record;
    return nullptr;
}

void QuestionRecycler::scp_mg_analytics_question_recycler_answer_correct(int id)
{
    if (is_QRShutdown("answer_correct") || challenge_mode) return;
    WordRecord* const record = scp_mg_analytics_question_recycler_get_question_data_by_id(id);
    if (!record)
        return show_debug(fmt::format(
            "Error - Question recycler - could not find question with id {} in array. Can not mark it as correct!",
            id));
    // With a highest level of 5, a word at 4 rises to 5, one at 5 only gets a new stamp, and one
    // above 5 is left as it is.
    if (record->level > max_level_for_words || is_specially_learned(*record, question_module.category_of(id))) return;
    // A learned word keeps its level, but waits again from now: otherwise it would be due at every serving.
    if (record->level < max_level_for_words) ++record->level;
    record->stamp = scp_unix_timestamp_QR_system();
    // Makes find_or_make_work save before it retires a pool.
    has_unsaved_answers = true;
}

void QuestionRecycler::scp_mg_analytics_question_recycler_answer_wrong(int id)
{
    if (is_QRShutdown("answer_wrong") || challenge_mode) return;
    WordRecord* const record = scp_mg_analytics_question_recycler_get_question_data_by_id(id);
    if (!record)
        return show_debug(fmt::format(
            "Error - Question recycler - could not find question with id {} in array. Can not mark it as wrong!", id));
    if (record->level > last_repeated_level) return;
    // The word falls to level 1 from wherever it was, even from 0. Level 1 has no rest, so it can
    // be asked again right away.
    record->level = 1;
    record->stamp = scp_unix_timestamp_QR_system();
    has_unsaved_answers = true;
}

} // namespace wb
