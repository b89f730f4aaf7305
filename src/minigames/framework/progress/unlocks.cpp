/*
 * Keeps the counters that unlock minigames and works out, from the catalogue and the learner's
 * level, which game a full counter opens. Counters are read through unlock_progress(save()) and
 * written through change_progress. A good play enters at scp_set_mg_unlock_progress, which raises
 * the counter, flags the games it opens as new, then saves and uploads. A placement fills several
 * counters at once by way of placement_keys. A counter has to be written before announce_games_of
 * runs, because that counts the unlocked games from the save.
 */
#include "minigames/framework/progress/unlocks.hpp"

#include "accounts/account_files.hpp"
#include "core/numbers.hpp"
#include "core/text.hpp"
#include "minigames/framework/catalogue.hpp"
#include "player/_player.hpp"
#include "player/currencies.hpp"
#include "player/player_answers.hpp"
#include "player/save_sections.hpp"
#include "player/uploads.hpp"
#include "runtime/log.hpp"
#include "server/http/requests.hpp"
#include "server/replies/common_replies.hpp"
#include "town/interaction/gui_context_box.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <map>

namespace wb {

namespace {

constexpr int levels_with_keys = 5;

const Xml& save()
{
    return the<_player>().player_data_xml;
}

int learner_level()
{
    return the<_player>().cur_cefr_level;
}

void change_progress(const std::function<void(UnlockProgress&)>& change)
{
    change_unlock_progress(save(), change);
}

/// Raises a counter that a placement completes, keeping the medals that were really won. A placement completes
/// counters without a play; a save from before medals were kept apart has none, and then the counter stands for them.
void complete_counter(UnlockProgress& progress, int key)
{
    // Has to come before the raise, after which plays_of would give 3. With 1 play and no medals
    // entry, medals becomes 1 and plays 3; an existing entry is left alone.
    progress.medals.try_emplace(key, progress.plays_of(key));
    progress.plays[key] = plays_to_unlock;
}

std::vector<int> games_keyed_by(int key, const std::vector<MinigameEntry>& catalogue)
{
    // Levels outside 1 to 5 take the nearest end: level 0 reads index 0 and level 7 index 4.
    // Entries with a shorter key list are passed over.
    const int index = std::clamp(learner_level(), 1, levels_with_keys) - 1;
    std::vector<int> games;
    for (const MinigameEntry& entry : catalogue)
        if (index < std::ssize(entry.mg_key_index) && entry.mg_key_index[index] == key) games.push_back(entry.mg_index);
    return games;
}

int game_opened_by(int key, const std::vector<MinigameEntry>& catalogue)
{
    // Where several games share the key, the last in catalogue order wins. Without a match only
    // the placement key still opens something, the first game of the order.
    if (const std::vector<int> games = games_keyed_by(key, catalogue); !games.empty()) return games.back();
    log_debug("scp_get_mg_to_unlock error getting mg to unlock index");
    const std::vector<int> order = unlock_order(std::clamp(learner_level(), 1, levels_with_keys));
    return key == placement_game && !order.empty() ? order.front() : 0;
}

/// The keys that a placement completes besides its own: each opens the next game of the order.
std::vector<int> placement_keys()
{
    std::vector<int> order = unlock_order(learner_level());
    // The placement's own counter opens one game, hence the minus 1: an eval_unlock of 4 leaves
    // the first three keys. The clamp keeps the size from going negative or beyond the order.
    order.resize(std::clamp<int>(eval_unlock(learner_level()) - 1, 0, order.size()));
    return order;
}

std::map<int, bool> new_flags()
{
    return unlock_progress(save()).news;
}

// Changes the progress without calling scp_player_save, which is left to the callers.
void write_flag(int mg, bool is_new)
{
    change_progress([=](UnlockProgress& progress) { progress.news[mg] = is_new; });
}

void announce_games_of(int key)
{
    // The game just opened is already in this count, as its counter has been written. An equal
    // count still announces; a higher one neither flags nor announces.
    if (std::ssize(scp_get_unlocked_mg()) > display_number(learner_level())) return;
    for (const int mg : games_keyed_by(key, minigame_catalogue())) {
        write_flag(mg, true);
        set_show_mg_unlocked(true);
    }
}

void complete_first_placement()
{
    int last_key = placement_game;
    const std::vector<int> keys = placement_keys();
    change_progress([&](UnlockProgress& progress) {
        progress.plays[placement_game] = plays_to_unlock;
        for (const int key : keys) {
            complete_counter(progress, key);
            // The key is also a game's number, opened by the key before it. The game that the last
            // key opens is not among these, so announce_games_of flags it below.
            progress.news[key] = true;
            last_key = key;
        }
    });
    announce_games_of(last_key);
}

} // namespace

int scp_load_mg_unlock_progress_data(int key)
{
    return unlock_progress(save()).plays_of(key);
}

int medals_of(int key)
{
    const UnlockProgress progress = unlock_progress(save());
    const auto medals = progress.medals.find(key);
    return medals == progress.medals.end() ? progress.plays_of(key) : medals->second;
}

bool scp_set_mg_unlock_progress(int key)
{
    const int plays = scp_load_mg_unlock_progress_data(key);
    const int medals = medals_of(key);
    // Medals and plays part ways after a placement: with plays at 3 and medals at 0, a good play
    // gives medal 1, leaves plays at 3 and announces nothing.
    const bool earns_medal = medals < plays_to_unlock && key != placement_game;
    change_progress([&](UnlockProgress& progress) {
        if (earns_medal) progress.medals[key] = medals + 1;
        if (key != placement_game && plays < plays_to_unlock) progress.plays[key] = plays + 1;
    });
    if (key == placement_game) {
        if (plays < plays_to_unlock) complete_first_placement();
    } else if (plays + 1 == plays_to_unlock) {
        announce_games_of(key);
    }
    scp_player_save();
    scp_upload_mg_unlock_progress();
    return earns_medal;
}

void apply_placement_unlocks(int level)
{
    // The level only decides whether anything opens. The keys come from the player's current
    // level, which therefore has to be set before the call.
    if (level > 0) {
        const std::vector<int> keys = placement_keys();
        change_progress([&](UnlockProgress& progress) {
            progress.plays[placement_game] = plays_to_unlock;
            for (const int key : keys)
                if (progress.plays_of(key) < plays_to_unlock) complete_counter(progress, key);
        });
    }
    scp_player_save();
    scp_upload_mg_unlock_progress();
}

std::vector<int> scp_get_unlocked_mg()
{
    const std::vector<MinigameEntry> catalogue = minigame_catalogue();
    std::vector<int> games;
    // Key 0 is the placement game, so the loop takes one step more than the catalogue has entries.
    for (int key = 0; key <= std::ssize(catalogue); ++key)
        if (scp_load_mg_unlock_progress_data(key) >= plays_to_unlock) games.push_back(game_opened_by(key, catalogue));
    return games;
}

int scp_get_mg_to_unlock(int key)
{
    return game_opened_by(key, minigame_catalogue());
}

void scp_upload_mg_unlock_progress()
{
    if (!is_online()) return;
    std::vector<std::string> counters;
    // The whole list goes each time, for example "1-3,2-0", so a later upload also carries what
    // was skipped while offline.
    for (const MinigameEntry& entry : minigame_catalogue())
        counters.push_back(fmt::format("{}-{}", entry.mg_index, scp_load_mg_unlock_progress_data(entry.mg_index)));
    if (counters.empty()) return;
    scp_http_request(heard_by_player<Acknowledgement>(the<_player>()), "setMGComplete.php",
                     {{"id", std::to_string(the<_player>().iUID)}, {"data", scp_array_to_string(counters, ",")}});
}

bool is_new_minigame(int mg)
{
    // new_flags returns a copy, so looking up a game without a flag gives false and adds nothing
    // to the save.
    return minigame_exists(mg) && new_flags()[mg];
}

void set_new_minigame(int mg, bool is_new)
{
    write_flag(mg, is_new);
    scp_player_save();
}

int scp_check_new_unlocked_mg()
{
    // The map is ordered by number, so the lowest new game comes first.
    for (const auto& [mg, is_new] : new_flags())
        if (is_new && minigame_exists(mg)) return mg;
    return 0;
}

int scp_check_new_unlocked_mg(int key)
{
    const std::vector<int> games = games_keyed_by(key, minigame_catalogue());
    return !games.empty() && is_new_minigame(games.back()) ? games.back() : 0;
}

bool show_mg_unlocked()
{
    return exists<gui_context_box>() && the<gui_context_box>().show_mg_unlocked;
}

void set_show_mg_unlocked(bool waiting)
{
    // show_mg_unlocked reads the box alone; without a box it stays false, whatever the progress
    // holds.
    if (const auto box = first<gui_context_box>()) box->show_mg_unlocked = waiting;
    change_progress([waiting](UnlockProgress& progress) { progress.show_mg_unlocked = waiting; });
}

int game_to_announce(int mg)
{
    return show_mg_unlocked() ? scp_check_new_unlocked_mg(mg) : 0;
}

void announce_minigame_after(Seconds delay, int mg)
{
    // The timer belongs to the player, so it does not end with the screen that asked for it.
    the<_player>().after(delay, [mg] { scp_spawn_gui_mg_unlocked(mg); });
}

} // namespace wb
