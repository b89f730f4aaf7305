/*
 * Turns an account's saved files into comma-joined lists, taking the numbers to go through from
 * the catalogues in `_meta` rather than from the save.
 */
#include "accounts/saved_progress.hpp"

#include "accounts/account_files.hpp"
#include "core/numbers.hpp"
#include "core/text.hpp"
#include "data/_meta.hpp"
#include "player/save_sections.hpp"

#include <fmt/format.h>

namespace wb {
namespace {

std::string list_achievements(UserId uid, bool with_times)
{
    const Xml progress = xmlFromFile(account_file("local_ach_data", uid));
    if (!progress) return "";

    std::vector<std::string> items;
    for (int number = 1; number <= xml_int(the<_meta>().ach_meta, "root.ACount"); ++number) {
        const std::string path = fmt::format("root.achievements.ACH_{}", number);
        const double value = xml_number(progress, path);
        if (!with_times)
            items.push_back(fmt::format("{}-{}", number, to_text(value)));
        else if (xml_has(progress, path + "time"))
            items.push_back(
                fmt::format("{}-{}-{}", number, to_text(round_even(value)), xmlGetData(progress, path + "time")));
        else
            return "";
    }
    return scp_array_to_string(items, ",");
}

} // namespace

int minigame_count()
{
    return xml_int(the<_meta>().mg_select_meta, "root.Games.GameCount");
}

std::string unlock_progress_list(UserId uid, MissingProgress missing)
{
    const UnlockProgress progress = unlock_progress(xmlFromFile(account_file("player_save", uid)));
    std::vector<std::string> items;
    for (int entry = 1; entry <= minigame_count(); ++entry) {
        const std::string game =
            scp_xml_get_node_data(the<_meta>().mg_select_meta, fmt::format("root.Games.A{}.mg_index", entry));
        // The entry's place in the catalogue is not the game's number: if A3 has `mg_index` 12,
        // the plays are looked up under 12 and 4 of them give "12-4". An entry without an index is
        // left out, and a game without saved progress appears only with `as_zero`.
        const int key = zero_or_int(game);
        if (!game.empty() && (progress.plays.contains(key) || missing == MissingProgress::as_zero))
            items.push_back(fmt::format("{}-{}", game, progress.plays_of(key)));
    }
    return scp_array_to_string(items, ",");
}

std::string achievement_list(UserId uid)
{
    return list_achievements(uid, false);
}

std::string timed_achievement_list(UserId uid)
{
    return list_achievements(uid, true);
}

} // namespace wb
