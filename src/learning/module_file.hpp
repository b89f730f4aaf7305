#pragma once

#include "data/xml/xml.hpp"
#include "learning/word_record.hpp"
#include "runtime/services.hpp"
#include "runtime/values.hpp"

namespace wb {

/// Minigames are numbered from 1 to the highest number that a game registered, and a module has the number of a
/// minigame that uses it. Each game's registration enrols its number while the program starts.
void enrol_minigame_number(int number);
int last_minigame();

/// What one minigame knows of a learner, as the texts that are stored and uploaded.
struct StoredLearning {
    std::string categories_difficulty;
    std::string current_categories;
    std::string learned_categories;
    std::string words_data;
    std::string shared_learned_categories;
    std::string shared_words_data;
};

/// "player_module_<m>_<uid>.xml": a learner's records in one module. One part is shared by the module's minigames, and
/// each of them has a section of its own. Everyone who opens it works on the same document.
class ModuleFile {
public:
    ModuleFile() = default;

    /// A file that does not exist starts as the template.
    ModuleFile(int module, UserId uid);

    std::string p_qr_data_file;
    Xml p_qr_data;

    /// The minigames that have a section.
    std::vector<int> minigames() const;

    StoredLearning read(int mg_index) const;
    void store(int mg_index, const StoredLearning& learning) const;

    /// The mark on data that the server has not confirmed. While it is set, the file counts and not the server's copy.
    bool played_while_offline(int mg_index) const;
    void set_played_while_offline(int mg_index, bool is_marked) const;

    void write() const;
};

/// The form of "setQRDataNew.php".
QueryFields upload_form(UserId uid, int mg_index, int module, const StoredLearning& learning);

} // namespace wb
