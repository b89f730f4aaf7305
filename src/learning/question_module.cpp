/*
 * Loads a module's category tree from XML into a flat list of leaves, as one minigame sees them.
 * The constructor works in a fixed order: exclusions and level range, then the steps, the leaves
 * of each step, and last the special conditions that alter those leaves. Two maps lead from a path
 * and from a question id to a leaf's place in the list.
 */
#include "learning/question_module.hpp"

#include "core/diagnostics.hpp"
#include "core/numbers.hpp"
#include "core/text.hpp"
#include "runtime/values.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <deque>

namespace wb {
namespace {

constexpr std::string_view package_folder = "extracted\\qr_all\\";
// Keeps one oversized range from filling memory: "1-900000" ends at 100001.
constexpr std::int64_t longest_range = 100'000;

std::string element_path(std::string_view category, std::string_view element)
{
    return fmt::format("root.Category_Data.{}.{}", category, element);
}

bool stays_inside_folder(std::string_view name)
{
    // Names are appended to the package folder, so a part of ".." is refused: "food\a.xml" passes
    // and "food\..\a.xml" does not.
    const std::vector<std::string> parts = split_pieces(name, "/\\");
    return !parts.empty() && name.starts_with(parts.front()) && std::ranges::count(parts, "..") == 0;
}

} // namespace

QuestionModule::QuestionModule(Xml document, int mg_index) : db_mg_data(std::move(document))
{
    if (!db_mg_data) show_debug("QR Exploded: the module cannot be read");
    list_excluded_categories =
        parse_category_list(scp_xml_get_node_data(db_mg_data, fmt::format("root.Excluded_Categories.MG{}", mg_index)));
    read_level_range();
    get_all_difficulties_from_xml();
    scp_qr_load_all_cats();
    scp_qr_load_special_learn_conditions(mg_index);
}

void QuestionModule::read_level_range()
{
    qr_min_level = xml_int(db_mg_data, "root.Category_Data.Min_Level", 1);
    qr_max_level = xml_int(db_mg_data, "root.Category_Data.Max_Level", 1);
    if (qr_min_level > qr_max_level) std::swap(qr_min_level, qr_max_level);
}

void QuestionModule::get_all_difficulties_from_xml()
{
    // Each loop stops at the first gap, and qr_max_level is no bound here. From 1-1, 1-2, 1-4 and
    // 2-1 the list gets 1-1, 1-2 and 2-1.
    for (int level = qr_min_level; has_step({level, 1}); ++level)
        for (int sub = 1; has_step({level, sub}); ++sub) qr_all_difficulties_list.push_back({level, sub});
}

void QuestionModule::scp_qr_load_all_cats()
{
    for (const LevelStep step : qr_all_difficulties_list) {
        for (const std::string& path : get_all_categories_for_difficulty(step.dashed())) {
            // The maps keep places instead of pointers because the list grows and may move its
            // elements.
            const std::size_t place = arr_qr_all_cats.size();
            if (!place_by_path.emplace(path, place).second) continue;
            arr_qr_all_cats.push_back({.path = path,
                                       .step = step,
                                       .ids = scp_read_question_indexes_for_category(path),
                                       .count = xml_int(db_mg_data, element_path(path, "Count")),
                                       .excluded = scp_qr_system_is_category_excluded(path)});
            for (const int id : arr_qr_all_cats.back().ids) place_by_question.emplace(id, place);
        }
    }
}

void QuestionModule::scp_qr_load_special_learn_conditions(int mg_index)
{
    for (int number = 0;; ++number) {
        const std::string condition = fmt::format("root.Special_Learning_Conditions.MG{}.C{}.", mg_index, number);
        // Conditions are numbered from C0 without gaps: if C1 is missing, C2 is not read.
        if (!xml_has(db_mg_data, condition + "Category_Name")) return;
        const std::vector covered{xmlGetData(db_mg_data, condition + "Category_Name")};
        for (Category& leaf : arr_qr_all_cats) {
            if (!is_covered_by(leaf.path, covered)) continue;
            // A later condition can add persistence but not take it away.
            leaf.persistent = leaf.persistent || xml_int(db_mg_data, condition + "Persistent_Data") != 0;
            // Kept in the order of the conditions, because the progress figures use the front one.
            leaf.learned_levels.push_back(xml_int(db_mg_data, condition + "Level_Learned"));
        }
    }
}

/// The items are single ids and ranges such as "100-149".
std::vector<int> QuestionModule::scp_read_question_indexes_for_category(std::string_view path) const
{
    std::vector<int> ids;
    for (const std::string& item : xml_list(db_mg_data, element_path(path, "Question_Indexes"))) {
        const std::vector<std::string> bounds = scp_split_string(item, "-");
        const std::int64_t from = zero_or_int(bounds.front());
        // A single id has the same front and back, so "7" gives 7 alone; "9-5" gives nothing.
        const std::int64_t to = std::min<std::int64_t>(zero_or_int(bounds.back()), from + longest_range);
        for (std::int64_t id = from; id <= to; ++id) ids.push_back(static_cast<int>(id));
    }
    // unique drops only neighbouring duplicates, so sorting comes first: "1-3" and "2-5" give 1 to
    // 5.
    std::ranges::sort(ids);
    ids.erase(std::ranges::unique(ids).begin(), ids.end());
    return ids;
}

bool QuestionModule::has_step(LevelStep step) const
{
    return xml_has(db_mg_data, element_path(step.dashed(), "Categories"));
}

std::vector<std::string> QuestionModule::children_of(std::string_view path) const
{
    std::vector<std::string> children =
        parse_category_list(scp_xml_get_node_data(db_mg_data, element_path(path, "Categories")));
    for (std::string& child : children) child = fmt::format("{}.{}", path, child);
    return children;
}

std::vector<std::string> QuestionModule::get_all_categories_for_difficulty(std::string_view path) const
{
    std::vector<std::string> leaves;
    // The search goes breadth first: if 2-1 holds Food and Animals, and Food holds Fruit, the
    // result is 2-1.Animals, then 2-1.Food.Fruit.
    for (std::deque<std::string> open{std::string(path)}; !open.empty(); open.pop_front()) {
        const std::vector<std::string> children = children_of(open.front());
        if (children.empty()) leaves.push_back(open.front());
        open.insert(open.end(), children.begin(), children.end());
    }
    return leaves;
}

const Category* QuestionModule::category(const std::string& path) const
{
    const auto found = place_by_path.find(path);
    // The pointer aims into arr_qr_all_cats and lasts only while that list is unchanged.
    return found == place_by_path.end() ? nullptr : &arr_qr_all_cats[found->second];
}

const Category* QuestionModule::category_of(int question_id) const
{
    const auto found = place_by_question.find(question_id);
    return found == place_by_question.end() ? nullptr : &arr_qr_all_cats[found->second];
}

bool QuestionModule::scp_qr_system_is_category_excluded(std::string_view path) const
{
    return is_covered_by(path, list_excluded_categories);
}

std::string QuestionModule::value(std::string_view path, std::string_view element) const
{
    return xmlGetData(db_mg_data, element_path(path, element));
}

Xml QuestionModule::open_meta_file(const Category& category) const
{
    const std::string name = scp_xml_get_node_data(db_mg_data, element_path(category.path, "Meta_File_Location"));
    return stays_inside_folder(name) ? xmlFromFile(std::string(package_folder) + name) : Xml();
}

std::string question_module_file(int module)
{
    return fmt::format("{}QR_Module_{}.xml", package_folder, module);
}

std::string trim_last_category_from_path(std::string_view path)
{
    // Without a dot rfind gives npos, and substr then keeps the whole text: "2-1" stays,
    // "2-1.Food.Fruit" becomes "2-1.Food".
    return std::string(path.substr(0, path.rfind('.')));
}

bool is_covered_by(std::string_view path, const std::vector<std::string>& entries)
{
    return std::ranges::any_of(entries, [&](const std::string& entry) {
        // The size test comes before the index so that the index stays within the path. The dot
        // test keeps the entry "2-1.Foo" from covering "2-1.Food".
        return path.starts_with(entry) && (path.size() == entry.size() || path[entry.size()] == '.');
    });
}

} // namespace wb
