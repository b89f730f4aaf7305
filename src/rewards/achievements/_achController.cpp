/*
 * Keeps one player's achievement progress in step between memory, a file of that account and the
 * server, and announces what is reached. load_progress reads the file, then merges in the server's
 * answer and saves. Reports go through apply, which ticks them one by one, then saves and uploads
 * the whole list once. A reached goal is flagged in the player's save and queued, and
 * announce_next works the queue off when the screen is free. Achievement numbers start at 1, and
 * the progress lists are indexed by number - 1.
 */
#include "rewards/achievements/_achController.hpp"

#include "accounts/account_files.hpp"
#include "core/diagnostics.hpp"
#include "core/globals.hpp"
#include "core/text.hpp"
#include "data/_meta.hpp"
#include "player/_player.hpp"
#include "player/currencies.hpp"
#include "player/save_sections.hpp"
#include "server/http/requests.hpp"
#include "town/interaction/gui_context_box.hpp"
#include "town/interaction/neighbours.hpp"
#include "ui/effects/overlays.hpp"
#include "ui/panels/p_modal_gui.hpp"

#include <algorithm>

namespace wb {
namespace {

/// The tutorial pays its own cards, so its achievement is never announced.
constexpr int tutorial_number = 1;

// Number 7 gives root.achievements.ACH_7, and callers append "time" for its timestamp, ACH_7time.
std::string progress_path(int number)
{
    return "root.achievements.ACH_" + std::to_string(number);
}

void announce_if_waiting(const AchievementNotices& notices, int number)
{
    if (number != tutorial_number && notices.is_waiting(number))
        raise_notification("ach" + std::to_string(number), Refresh::later);
}

} // namespace

void _achController::on_create()
{
    if (singleton()) return;
    // Added in order of number, so that achievement n lies at index n - 1. The other methods index
    // by that without searching.
    for (int number = 1; number <= xml_int(the<_meta>().ach_meta, "root.ACount"); ++number)
        achievements.push_back(scp_get_ach_data(number));
    ach_key_cur.resize(achievements.size());
    ach_timestamp.resize(achievements.size());
}

void _achController::on_user_event(int event)
{
    switch (event) {
    case reset: return reset_progress();
    case load: return load_progress();
    }
}

void _achController::load_progress()
{
    // Set before anything else, because both the file's name and the id sent by tell_server come
    // from it.
    owner = the<_player>().iUID;
    ach_progress_data = xml_open_or_start(account_file("local_ach_data", owner), "ach_progress.xml");
    for (const Achievement& achievement : achievements) {
        const std::string path = progress_path(achievement.number);
        ach_key_cur[achievement.number - 1] = round_even(xml_number(ach_progress_data, path));
        ach_timestamp[achievement.number - 1] = xml_int64(ach_progress_data, path + "time");
    }
    // With no answer, the progress of this device is kept as it is.
    tell_server("get_ach_all.php", {}, on_answer<AchievementsAnswer>(self(), [this](const auto& server) {
                    if (server) merge(*server);
                    save_progress();
                }));
}

/// The greater progress of each achievement wins: the server's is taken, and the server is told of a greater one here.
void _achController::merge(const AchievementsAnswer& server)
{
    for (const AchievementsAnswer::Entry& entry : server.entries) {
        const int number = entry.number;
        // The number comes from the server and is used as an index, so it is checked first: with
        // 40 achievements, 0 and 41 are skipped.
        if (number < 1 || number > std::min(std::ssize(ach_key_cur), std::ssize(ach_timestamp))) continue;

        double& progress = ach_key_cur[number - 1];
        std::int64_t& time = ach_timestamp[number - 1];
        // A tie goes to the server, which brings its time along: 5 here and 5 there takes over
        // reached_at. With 7 here and 5 there, the 7 stays, is stamped with the present time and
        // is posted.
        if (progress <= entry.progress) {
            progress = entry.progress;
            time = entry.reached_at;
            continue;
        }
        time = unix_time();
        scp_http_request({}, "post_ach.php",
                         {{"id", std::to_string(the<_player>().iUID)},
                          {"ach_id", std::to_string(number)},
                          {"ach_val", to_text(progress)},
                          {"ach_timestamp", std::to_string(time)}});
    }
}

void _achController::save_progress() const
{
    for (const Achievement& achievement : achievements) {
        const std::string path = progress_path(achievement.number);
        xmlSetData(ach_progress_data, path, ach_key_cur[achievement.number - 1]);
        xmlSetData(ach_progress_data, path + "time", ach_timestamp[achievement.number - 1]);
    }
    xmlToFile(ach_progress_data, account_file("local_ach_data", owner));
}

void _achController::reset_progress()
{
    std::ranges::fill(ach_key_cur, 0);
    std::ranges::fill(ach_timestamp, 0);
    // The zeros must reach the file before load_progress reads it back. Old progress left there
    // would beat the server's in merge and be sent up again.
    save_progress();
    tell_server("reset_achievement.php");
    load_progress();
}

void _achController::apply(const std::vector<AchievementReport>& reports)
{
    if (!global().is_login) return;
    // A report can come in the moment between a login and its load.
    if (owner != the<_player>().iUID) load_progress();

    for (const auto& [range, value] : reports) {
        // Ranges include both ends, so with 40 achievements the last valid index is 39. A range
        // outside the list ends the whole call, before the save and the upload.
        if (range.first < 0 || range.last >= std::ssize(achievements)) return show_debug("No such achievement");
        for (int index = range.first; index <= range.last; ++index) scp_process_tick_ach(index, value);
    }
    save_progress();
    tell_server("post_ach_all.php", {{"val_string", scp_generate_ach_string_for_upload()}});
}

void _achController::scp_process_tick_ach(int index, double value)
{
    const Achievement& achievement = achievements[index];
    double& progress = ach_key_cur[index];
    // Read before the change, so that the award falls only on the step that crosses the goal. With
    // a goal of 100, going from 90 to 110 awards it, and a later 115 does not.
    const bool was_reached = progress >= achievement.goal;
    if (achievement.adds_up)
        progress += value;
    else if (!was_reached)
        progress = value;
    if (was_reached || progress < achievement.goal) return;

    ach_timestamp[index] = unix_time();
    scp_award_ach(achievement.number);
    tell_server("post_ach.php", {{"ach_id", std::to_string(achievement.number)},
                                 {"ach_val", to_text(progress)},
                                 {"ach_timestamp", std::to_string(ach_timestamp[index])}});
}

// The flag is stored at once, so that an award is not lost while it waits.
void _achController::scp_award_ach(int number)
{
    // While the login shows, the award is neither flagged nor queued.
    if (global().show_login) return;
    scp_set_save_ach_unlock(number, true);
    ach_to_award.push_back(number);
    // If a call is already pending, it will come to this number in its turn. Starting another
    // would run two chains over one queue.
    if (!next_award.pending()) announce_next();
}

void _achController::announce_next()
{
    // Only the queue is dropped. The flags stay in the save, and scp_load_show_ach_unlock can
    // raise them from there.
    if (global().show_login) return ach_to_award.clear();
    const auto box = first<gui_context_box>();
    // A modal panel, the town menu or an open context box holds the announcement back, and the
    // queue is tried again a second later. front() needs a queue that is not empty: scp_award_ach
    // pushes before it calls, and the call below is set only while something is left.
    if (!exists<p_modal_gui>() && !is_town_menu_open() && !(box && box->context_spawned)) {
        // The notices are read anew, since the flag may have been cleared while the number was
        // waiting.
        announce_if_waiting(achievement_notices(the<_player>().player_data_xml), ach_to_award.front());
        ach_to_award.pop_front();
    }
    if (!ach_to_award.empty()) next_award = after(1s, [this] { announce_next(); });
}

void _achController::tell_server(std::string_view api, QueryFields fields, const ReplyTo& reply_to)
{
    // Sends nothing for an account that is not online or a device without a connection. Callers
    // get no sign of that, so they must not count on a reply.
    if (!the<_player>().i_curent_acc_online || !is_online()) return;
    fields.insert(fields.begin(), {"id", std::to_string(owner)});
    scp_http_request(reply_to, api, fields);
}

std::string _achController::scp_generate_ach_string_for_upload() const
{
    std::vector<std::string> entries;
    // Gives pairs of number and progress, such as "1-5,2-0" for 5 on the first achievement and
    // none on the second.
    for (const Achievement& achievement : achievements)
        entries.push_back(std::to_string(achievement.number) + "-" + to_text(ach_key_cur[achievement.number - 1]));
    return scp_array_to_string(entries, ",");
}

void scp_set_save_ach_unlock(int number, bool waiting)
{
    const Xml& save = the<_player>().player_data_xml;
    // Without a save there is nowhere to keep the flag, so it tells the player and leaves before
    // the notices are touched.
    if (!save) return popupInfo(screen_centre.x, screen_centre.y, "XML ERROR", "_player.player_data_xml is null");
    change_achievement_notices(save, [&](AchievementNotices& notices) { notices.waiting[number] = waiting; });
    scp_player_save();
}

void scp_tick_ach(int index, double value)
{
    scp_tick_ach_list({{{index, index}, value}});
}

void scp_tick_ach_list(const std::vector<AchievementReport>& reports)
{
    // Before the controller exists, reports are dropped and not kept for later.
    if (const auto controller = first<_achController>()) controller->apply(reports);
}

void start_achievements()
{
    create_instance_only_one<_achController>().as<Object>()->event_after(0.05s, achievements_event::load);
}

void scp_load_show_ach_unlock()
{
    const auto controller = first<_achController>();
    if (!controller) return;
    const AchievementNotices notices = achievement_notices(the<_player>().player_data_xml);
    // Goes through the stored flags and not ach_to_award, so it also finds awards from an earlier
    // session.
    for (const Achievement& achievement : controller->achievements) announce_if_waiting(notices, achievement.number);
}

} // namespace wb
