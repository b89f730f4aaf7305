/*
 * Turns one downloaded account into local files: a registry record, a save, achievements, minigame
 * figures and learning records. Most files start from a blank template and are filled member by
 * member from the reply. The game data has to be written first, because the evaluation step opens
 * the save that it creates. Text values pass through either text_of, which keeps the words for
 * missing values, or cleaned, which empties them; numbers that become part of a name go through
 * server_uid.
 */
#include "accounts/group_import.hpp"

#include "accounts/account_files.hpp"
#include "accounts/account_record.hpp"
#include "accounts/device_group.hpp"
#include "accounts/registry.hpp"
#include "accounts/registry_document.hpp"
#include "core/numbers.hpp"
#include "data/xml/xml.hpp"
#include "player/save_sections.hpp"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <ranges>

namespace wb {
namespace {

/// A value as the record and the save keep it: text. A member the server left out reads "undefined", as it always has.
std::string text_of(const Json& object, std::string_view key)
{
    if (!object.is_object() || !object.contains(key)) return "undefined";
    const Json& value = object[std::string(key)];
    if (value.is_string()) return value.get<std::string>();
    // Everything that is not a string is kept as its JSON text: 5 becomes "5", null becomes
    // "null".
    return value.dump();
}

/// The server's words for "none" are no value.
std::string cleaned(const Json& object, std::string_view key)
{
    std::string text = text_of(object, key);
    // Only these exact words are emptied; any other text stays unchanged.
    return text == "null" || text == "undefined" ? "" : text;
}

/// A number that goes into a path or a file name; anything else names nothing.
std::optional<std::string> number_in(const Json& object, std::string_view key)
{
    if (!object.is_object() || !object.contains(key)) return std::nullopt;
    // Uses the check for uids, so zero, negative numbers and text with other characters are
    // refused before they reach a path.
    if (const auto number = server_uid(object[std::string(key)])) return std::to_string(*number);
    return std::nullopt;
}

const Json& list_in(const Json& object, std::string_view key)
{
    // Static, because the function returns a reference. Otherwise the result points into the given
    // object, which must outlive it.
    static const Json none = Json::array();
    if (!object.is_object() || !object.contains(key) || !object[std::string(key)].is_array()) return none;
    return object[std::string(key)];
}

void write_record(const Json& game_data, UserId uid)
{
    // Held to the end of the function, so it spans both the new record and the change that fills
    // it.
    const RegistryBatch together;
    const int index = add_account_record();
    change_account(index, [&](AccountRecord& record) {
        AccountIdentity& who = record.identity;
        record.profile.city = text_of(game_data, "User_Name");
        who.user_id = uid;
        who.pass = text_of(game_data, "User_Password");
        who.email = text_of(game_data, "User_Email");
        who.fbid = cleaned(game_data, "User_Service_ID");
        who.gaid = cleaned(game_data, "User_Google_ID");
        who.phone_number = cleaned(game_data, "Phone_Number");
        const std::string key = text_of(game_data, "Phone_Key");
        // Differs from cleaned: only "null" is emptied here, while a key left out of the reply
        // stays "undefined".
        who.permanent_key = key == "null" ? "" : key;
        record.profile.chat = text_of(game_data, "Chat_Name");
        record.profile.avatar = zero_or_int(text_of(game_data, "Local_Icon_Index"));
        record.standing.is_online = true;
    });
}

void write_save(const Json& game_data, UserId uid)
{
    const std::string name = account_file("player_save", uid);
    // Fills a copy, so the blank document itself keeps its contents.
    const Xml save = xml_copy(xmlFromFile("player_save.xml"));
    // The timers and the evaluations get no value here; the evaluations follow in
    // scp_write_account_eval_data.
    set_save_figures(save, {.town = text_of(game_data, "Player_Town"),
                            .plots = text_of(game_data, "Player_Town_Plots"),
                            .colors = text_of(game_data, "Player_Town_Colors"),
                            .cash = text_of(game_data, "Player_Cash"),
                            .level = text_of(game_data, "Player_Level"),
                            .special1 = text_of(game_data, "Player_Special"),
                            .special2 = text_of(game_data, "Player_Special_2")});
    xmlToFile(save, name);
}

/// The achievements' list is a JSON text of its own, whose first member holds [number, value, time] triples.
Json achievement_triples(const Json& game_data)
{
    if (!game_data.is_object() || !game_data.contains("Ach_Data") || !game_data["Ach_Data"].is_string())
        return Json::array();
    // The member is a string that holds JSON, so it needs a second parse. Text that does not give
    // a filled object yields no achievements.
    const Json decoded = parse_json(game_data["Ach_Data"].get<std::string>());
    if (!decoded.is_object() || decoded.empty()) return Json::array();
    const Json& first = decoded.begin().value();
    // Returned by value, since the decoded document ends with this function.
    return first.is_array() ? first : Json::array();
}

void write_achievements(const Json& game_data, UserId uid)
{
    const std::string name = account_file("local_ach_data", uid);
    const Xml progress = xml_copy(xmlFromFile("ach_progress.xml"));
    for (const Json& triple : achievement_triples(game_data)) {
        // A faulty triple is passed over alone, and the rest of the list still counts.
        if (!triple.is_array() || triple.size() < 3) continue;
        const auto number = server_uid(triple[0]);
        if (!number) continue;
        const std::string path = fmt::format("root.achievements.ACH_{}", *number);
        const auto as_text = [](const Json& value) {
            return value.is_string() ? value.get<std::string>() : value.dump();
        };
        // Value and time lie side by side: [3, 1, "90"] writes "1" to root.achievements.ACH_3 and
        // "90" to root.achievements.ACH_3time.
        xmlSetData(progress, path, as_text(triple[1]));
        xmlSetData(progress, path + "time", as_text(triple[2]));
    }
    xmlToFile(progress, name);
}

} // namespace

void scp_import_device_group_account(const Json& download, UserId uid)
{
    // The uid names every file written below, so one that is not positive writes nothing at all.
    if (uid <= 0) return;
    // Without game data the steps still run on a null value: the record and the save are made,
    // with "undefined" in the fields that text_of fills.
    scp_write_account_game_data(download.is_object() && download.contains("Game_Data") ? download["Game_Data"] : Json(),
                                uid);
    scp_write_account_minigame_data(list_in(download, "Minigame_Data"), uid);
    scp_write_account_eval_data(list_in(download, "Eval_Data"), uid);
    // Passed on as it is; the function itself treats anything but a list as empty.
    if (download.is_object() && download.contains("QR_Data")) scp_write_account_QR_data(download["QR_Data"], uid);
}

void scp_write_account_game_data(const Json& game_data, UserId uid)
{
    // Adds a record without looking for an existing one with this uid, which is why the caller
    // must have ruled that out.
    write_record(game_data, uid);
    write_save(game_data, uid);
    write_achievements(game_data, uid);
}

void scp_write_account_minigame_data(const Json& minigames, UserId uid)
{
    const std::string name = account_file("mg_analytics_cache", uid);
    // Starts from the blank cache, so figures in an earlier file of this account are replaced, not
    // merged.
    const Xml cache = xml_copy(xmlFromFile("mg_analytics_cache.xml"));
    for (const Json& entry : minigames.is_array() ? minigames : Json::array()) {
        const auto game = number_in(entry, "Minigames_No");
        if (!game) continue;
        // Game 4 gets the section root.data.mg_4, with its times and its counts as two texts.
        const std::string section = fmt::format("root.data.mg_{}.", *game);
        xmlSetData(cache, section + "session_time_data_string", text_of(entry, "Time"));
        xmlSetData(cache, section + "times_played_data_string", text_of(entry, "Count"));
    }
    xmlToFile(cache, name);
}

void scp_write_account_eval_data(const Json& evaluations, UserId uid)
{
    const std::string name = account_file("player_save", uid);
    // Opens the account's own save rather than the template, to keep the figures already in it.
    // Without that save there is nothing to add to.
    const Xml save = xmlFromFile(name, true);
    if (!save) return;
    // Only the first entry is used; an empty list or another type writes an empty history.
    const bool has_first = evaluations.is_array() && !evaluations.empty();
    set_save_figures(save, {.evaluations = has_first ? cleaned(evaluations[0], "Data") : ""});
    xmlToFile(save, name);
}

void scp_write_account_QR_data(const Json& records, UserId uid)
{
    for (const Json& entry : records.is_array() ? records : Json::array()) {
        if (!entry.is_object() || entry.empty()) continue;
        const auto module = number_in(entry, "module_id");
        const auto game = number_in(entry, "minigame_id");
        // The module chooses the file and the game the section in it, so an entry needs both.
        if (!module || !game) continue;
        const std::string name = account_file(fmt::format("player_module_{}", *module), uid);
        // Several entries can belong to one module, so each pass reopens the file and adds to it.
        // Games 5 and 6 of module 2 share player_module_2, under mg5 and mg6.
        const Xml file = xml_open_or_start(name, "player_module_save.xml");
        const std::string own = fmt::format("root.mg_specific_data.mg{}.", *game);
        xmlSetData(file, own + "categories_difficulty", cleaned(entry, "difficulty_level"));
        xmlSetData(file, own + "qr_current_categories", cleaned(entry, "qr_current_categories"));
        xmlSetData(file, own + "qr_learned_categories", cleaned(entry, "qr_learned_categories"));
        // The shared values belong to the module, not to a game, so the last entry of a module
        // decides them.
        xmlSetData(file, "root.shared_data.words_data", cleaned(entry, "shared_words_data"));
        xmlSetData(file, "root.shared_data.qr_learned_categories", cleaned(entry, "qr_learned_shared_category"));
        xmlToFile(file, name);
    }
}

} // namespace wb
