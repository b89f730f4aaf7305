/*
 * Reads and writes a learner's records in a module document. One table ties each text of
 * StoredLearning to its place, and reading and storing both walk it, so they agree on the paths.
 * Changes stay in the open document until write is called. The highest enrolled minigame number
 * bounds the search for sections.
 */
#include "learning/module_file.hpp"

#include "accounts/account_files.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace wb {
namespace {

const std::string shared_part = "root.shared_data";

struct Element {
    bool is_shared;
    const char* name;
    std::string StoredLearning::*text;
};

constexpr Element elements[] = {
    {false, ".categories_difficulty", &StoredLearning::categories_difficulty},
    {false, ".qr_current_categories", &StoredLearning::current_categories},
    {false, ".qr_learned_categories", &StoredLearning::learned_categories},
    {false, ".words_data", &StoredLearning::words_data},
    {true, ".qr_learned_categories", &StoredLearning::shared_learned_categories},
    {true, ".words_data", &StoredLearning::shared_words_data},
};

std::string section(int mg_index)
{
    return fmt::format("root.mg_specific_data.mg{}", mg_index);
}

// For minigame 3, its own words_data is at root.mg_specific_data.mg3.words_data; the shared one is
// at root.shared_data.words_data whatever the number.
std::string path_of(const Element& element, int mg_index)
{
    return (element.is_shared ? shared_part : section(mg_index)) + element.name;
}

/// Written only while the program starts, before main.
int& highest_minigame()
{
    // A local static exists from the first call on, so enrolment works in whatever order the
    // static objects of different source files are built.
    static int highest = 0;
    return highest;
}

} // namespace

void enrol_minigame_number(int number)
{
    highest_minigame() = std::max(highest_minigame(), number);
}

int last_minigame()
{
    return highest_minigame();
}

// The path is initialised first, by the declaration order in the class, because opening the
// document needs it.
ModuleFile::ModuleFile(int module, UserId uid)
    : p_qr_data_file(account_file(fmt::format("player_module_{}", module), uid)),
      p_qr_data(xml_open_or_start(p_qr_data_file, "player_module_save.xml"))
{
}

std::vector<int> ModuleFile::minigames() const
{
    std::vector<int> found;
    for (int mg_index = 1; mg_index <= last_minigame(); ++mg_index)
        if (xml_has(p_qr_data, section(mg_index))) found.push_back(mg_index);
    return found;
}

StoredLearning ModuleFile::read(int mg_index) const
{
    StoredLearning learning;
    for (const Element& element : elements)
        learning.*element.text = scp_xml_get_node_data(p_qr_data, path_of(element, mg_index));
    return learning;
}

// All six texts are replaced, the shared ones included, so an empty field erases what was stored.
void ModuleFile::store(int mg_index, const StoredLearning& learning) const
{
    for (const Element& element : elements) xmlSetData(p_qr_data, path_of(element, mg_index), learning.*element.text);
}

bool ModuleFile::played_while_offline(int mg_index) const
{
    return xml_number(p_qr_data, shared_part + ".played_while_offline") != 0 ||
           xml_number(p_qr_data, section(mg_index) + ".played_while_offline") != 0;
}

void ModuleFile::set_played_while_offline(int mg_index, bool is_marked) const
{
    // One call sets or clears both marks. After marking minigames 1 and 3, clearing 1 drops the
    // shared mark, but 3 still reads as marked through its own section.
    for (const std::string& part : {shared_part, section(mg_index)})
        xmlSetData(p_qr_data, part + ".played_while_offline", is_marked);
}

void ModuleFile::write() const
{
    xmlToFile(p_qr_data, p_qr_data_file);
}

QueryFields upload_form(UserId uid, int mg_index, int module, const StoredLearning& learning)
{
    return {{"id", std::to_string(uid)},
            {"mg", std::to_string(mg_index)},
            {"mod", std::to_string(module)},
            {"catdiff", learning.categories_difficulty},
            {"current_cat", learning.current_categories},
            {"learned_cat", learning.learned_categories},
            {"words_data", learning.words_data},
            {"shared_learned_cat", learning.shared_learned_categories},
            {"shared_words_data", learning.shared_words_data}};
}

} // namespace wb
