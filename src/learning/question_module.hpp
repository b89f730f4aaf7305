#pragma once

#include "data/xml/xml.hpp"
#include "learning/word_record.hpp"

#include <unordered_map>

namespace wb {

/// A leaf of a module's tree: the questions of one topic, as one minigame sees them.
struct Category {
    std::string path; ///< From the level step down, such as "2-1.Food.Fruit".
    LevelStep step;
    std::vector<int> ids;
    int count = 0;                   ///< How many questions the module says it has.
    bool persistent = false;         ///< The minigame keeps records of its own for it.
    bool excluded = false;           ///< The minigame never serves it.
    std::vector<int> learned_levels; ///< Word levels that count as learned here, besides the highest.
};

/// The read-only questions of one or more minigames: a tree of categories below each level step, with the exceptions
/// that one of those minigames makes. A missing document gives a module without steps.
class QuestionModule {
public:
    QuestionModule() = default;
    QuestionModule(Xml document, int mg_index);

    Xml db_mg_data;
    int qr_min_level = 1;
    int qr_max_level = 1;
    std::vector<LevelStep> qr_all_difficulties_list;
    std::vector<Category> arr_qr_all_cats; ///< Step by step, and in a step the shallow ones first.
    std::vector<std::string> list_excluded_categories;

    bool has_step(LevelStep step) const;

    /// The paths directly below a step or a category; none for a leaf.
    std::vector<std::string> children_of(std::string_view path) const;

    /// The paths of the leaves below it, shallow ones first; itself when it is a leaf.
    std::vector<std::string> get_all_categories_for_difficulty(std::string_view path) const;

    /// Null when there is none. A question that lies in two categories belongs to the earlier.
    const Category* category(const std::string& path) const;
    const Category* category_of(int question_id) const;

    bool scp_qr_system_is_category_excluded(std::string_view path) const;

    /// An element of a category, such as "Name"; an XML error text when it is missing.
    std::string value(std::string_view path, std::string_view element) const;

    /// The document with the content of a category's questions; empty when it is missing or lies outside the package.
    Xml open_meta_file(const Category& category) const;

private:
    void read_level_range();
    void get_all_difficulties_from_xml();
    void scp_qr_load_all_cats();
    void scp_qr_load_special_learn_conditions(int mg_index);
    std::vector<int> scp_read_question_indexes_for_category(std::string_view path) const;

    std::unordered_map<std::string, std::size_t> place_by_path;
    std::unordered_map<int, std::size_t> place_by_question;
};

/// "extracted\qr_all\QR_Module_4.xml".
std::string question_module_file(int module);

/// The parent's path; a level step is its own parent.
std::string trim_last_category_from_path(std::string_view path);

/// Whether the path is one of the entries or lies below one.
bool is_covered_by(std::string_view path, const std::vector<std::string>& entries);

} // namespace wb
