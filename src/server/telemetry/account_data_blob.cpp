/*
 * Gathers what is stored on disk for one account into a single JSON object with four sections:
 * general figures, minigame times, evaluations and word records. The account's index gives its
 * user id, and the id finds the save and the other files; only the profile is looked up by index.
 * Missing files lead to empty objects, empty arrays or left-out entries, so the four sections are
 * there in any case.
 */
#include "server/telemetry/account_data_blob.hpp"

#include "accounts/account_files.hpp"
#include "accounts/account_record.hpp"
#include "accounts/registry.hpp"
#include "accounts/saved_progress.hpp"
#include "core/text.hpp"
#include "data/xml/xml.hpp"
#include "player/minigame_file.hpp"
#include "player/save_sections.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace wb {
namespace {

constexpr const char* subject = "english";

// uid and index must belong to the same account, since the figures come from the save of one and
// the names and avatar from the record of the other.
Json scp_fill_game_data_to_upload(UserId uid, int index)
{
    const Xml save = stored_save(uid);
    if (!save) return Json::object();
    const SaveFigures figures = save_figures(save);
    const AccountProfile profile = account_record(index).profile;
    // A braced list becomes a JSON object only while each element is a pair that starts with a
    // string; any other element would turn the whole into an array. Figures the save lacks are
    // sent as "", and the avatar as text.
    return {{"Player_XP", figures.xp.value_or("")},
            {"Player_Level", figures.level.value_or("")},
            {"Local_Icon_Index", std::to_string(profile.avatar)},
            {"User_Name", profile.city},
            {"Chat_Name", profile.chat},
            {"Player_Cash", figures.cash.value_or("")},
            {"Player_Special", figures.special1.value_or("")},
            {"Player_Special_2", figures.special2.value_or("")},
            {"Player_Town", figures.town.value_or("")},
            {"Player_Town_Colors", figures.colors.value_or("")},
            {"Player_Town_Plots", figures.plots.value_or("")},
            {"MG_Completeness_Data", unlock_progress_list(uid, MissingProgress::as_zero)},
            {"Ach_Data", timed_achievement_list(uid)}};
}

Json scp_fill_minigames_data_to_upload(UserId uid)
{
    Json games = Json::array();
    const Xml cache = xmlFromFile(account_file("mg_analytics_cache", uid));
    // The cache is tested in the loop's condition, so without it the result is an empty array and
    // the minigame files are not read either.
    for (int game = 1; cache && game <= minigame_count(); ++game) {
        // Ends in a dot, so for game 3 the time is found at
        // "root.data.mg_3.session_time_data_string".
        const std::string section = fmt::format("root.data.mg_{}.", game);
        Json entry{{"Minigames_No", std::to_string(game)},
                   {"Subject", subject},
                   {"Time", scp_xml_get_node_data(cache, section + "session_time_data_string")},
                   {"Count", scp_xml_get_node_data(cache, section + "times_played_data_string")}};
        // "Data" is left out when the game has no file, and is "" when the file has no progress
        // list.
        if (const MinigameFile data = MinigameFile::read(game, uid)) entry["Data"] = data.progress_list().value_or("");
        games.push_back(std::move(entry));
    }
    return games;
}

Json scp_fill_eval_data_to_upload(UserId uid)
{
    if (!scp_check_if_account_exists_and_has_local_data(uid)) return Json::object();
    return {{"Subject", subject}, {"Data", save_figures(stored_save(uid)).evaluations.value_or("")}};
}

// The shared words belong to the module's whole file, so each section from that file repeats them.
Json recycler_section(const Xml& records, const std::string& section, int module, int game)
{
    const auto own = [&](const char* element) { return scp_xml_get_node_data(records, section + "." + element); };
    const std::vector<std::string> level = split_pieces(own("categories_difficulty"), ".");
    return {{"subject", subject},
            {"module_id", std::to_string(module)},
            {"minigame_id", std::to_string(game)},
            {"categories_difficulty", own("categories_difficulty")},
            {"difficulty_level", level.size() > 1 ? level[1] : ""},
            {"qr_current_categories", own("qr_current_categories")},
            {"qr_learned_categories", own("qr_learned_categories")},
            {"words_data", own("words_data")},
            {"shared_words_data", scp_xml_get_node_data(records, "root.shared_data.words_data")},
            {"qr_learned_shared_category", scp_xml_get_node_data(records, "root.shared_data.qr_learned_categories")}};
}

// Tries each game in each module's file, as "root.mg_specific_data.mg3" in player_module_2. Pairs
// without a section are skipped, so an entry's place says nothing and only its "module_id" and
// "minigame_id" identify it.
Json scp_fill_qr_data_to_upload(UserId uid)
{
    Json sections = Json::array();
    for (int module = 1; module <= minigame_count(); ++module) {
        const Xml records = xmlFromFile(account_file(fmt::format("player_module_{}", module), uid));
        for (int game = 1; records && game <= minigame_count(); ++game) {
            const std::string section = fmt::format("root.mg_specific_data.mg{}", game);
            if (xml_has(records, section)) sections.push_back(recycler_section(records, section, module, game));
        }
    }
    return sections;
}

} // namespace

Json account_data_blob(int index)
{
    const UserId uid = account_uid(index);
    return {{"Game_Data", scp_fill_game_data_to_upload(uid, index)},
            {"Minigame_Data", scp_fill_minigames_data_to_upload(uid)},
            {"Eval_Data", scp_fill_eval_data_to_upload(uid)},
            {"QR_Data", scp_fill_qr_data_to_upload(uid)}};
}

} // namespace wb
