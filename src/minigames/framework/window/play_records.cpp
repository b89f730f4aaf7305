/*
 * Measures one session of a minigame and adds it to the learner's file when it ends. Preparation
 * fixes the game, its difficulty and the file; the step then adds up the time frame by frame, and
 * its first run loads the stored totals and asks the server for its figures. The save adds the
 * session to those totals and hands it on for sending. All of this shares one set of figures, so
 * preparation has to come first.
 */
#include "minigames/framework/window/play_records.hpp"

#include "accounts/account_files.hpp"
#include "core/globals.hpp"
#include "core/text.hpp"
#include "minigames/framework/progress/analytics_cache.hpp"
#include "player/_player.hpp"
#include "server/http/requests.hpp"
#include "server/telemetry/analytics.hpp"
#include "ui/buttons/close_buttons.hpp"

#include <algorithm>
#include <fmt/format.h>

namespace wb {

namespace {

constexpr int hardest = MinigameFile::difficulties;
constexpr std::size_t recent_sessions = 10;
constexpr Seconds request_spacing = 0.05s;

} // namespace

void PlayRecords::scp_prepare_mg_for_analytics(int mg, int data_file_number)
{
    game = mg;
    // The difficulty is fixed here for the whole session and comes from the game's own file, while
    // the session is kept under `data_file_number`, which may be another.
    figures.diff_level = scp_get_diff_for_game_id(mg);
    p_data = MinigameFile::open_or_start(data_file_number, the<_player>().iUID);
}

void PlayRecords::scp_mg_analytics_set_current_round(int round)
{
    mg_progress = round;
    for (btn_gui_confirm_no* quit : all<btn_gui_confirm_no>()) quit->round_count = round;
}

void PlayRecords::scp_mg_analytics_step(Object& window)
{
    if (!record_time_played) return;
    // Time is counted in frames, not read from a clock, so a frame on which this is not called
    // adds nothing.
    time_played_now += 1.0 / frame_rate;
    if (read_time_played) return;
    read_totals();
    if (!global().is_online_account || !is_online()) return;
    for (const int type : {1, 2}) {
        const QueryFields query{
            {"id", std::to_string(the<_player>().iUID)}, {"mg", to_text(game)}, {"type", to_text(type)}};
        // The two requests leave 0.05 s and 0.1 s later, not together.
        window.after(request_spacing * type, [this, query, owner = Ref<>(&window)] {
            scp_http_request(
                on_answer<MinigameDataAnswer>(
                    owner, [this](const std::optional<MinigameDataAnswer>& answer) { take_server_figures(answer); }),
                "get_player_mg_data.php", query);
        });
    }
}

void PlayRecords::take_server_figures(const std::optional<MinigameDataAnswer>& answer)
{
    if (answer) raise_to_server(figures, game, *answer);
}

void PlayRecords::read_totals()
{
    // Runs once per session: a second reading would undo what the server's answers had raised.
    read_time_played = true;
    recording_start_timestamp = unix_time();
    figures.total_time_mg_played = p_data.total_time();
    DifficultyRecord record = p_data.difficulty(figures.diff_level);
    figures.time_total_for_this_diff = record.time_total;
    figures.times_played = record.times_played;
    figures.last_10_sessions = std::move(record.last_10_sessions);
}

void PlayRecords::scp_mg_analytics_stop_and_save()
{
    // The flag drops even when there is no file, and from then on the step counts nothing either.
    if (!std::exchange(record_time_played, false) || !p_data) return;
    // A window that closes before its first counted frame has not loaded its totals, and saving
    // would restart them from zero.
    if (!read_time_played) read_totals();
    const std::string session = fmt::format("{}-{}", to_text(time_played_now), recording_start_timestamp);
    figures.last_10_sessions.push_back(session);
    while (figures.last_10_sessions.size() > recent_sessions)
        figures.last_10_sessions.erase(figures.last_10_sessions.begin());

    p_data.set_total_time(figures.total_time_mg_played + time_played_now);
    p_data.set_difficulty(figures.diff_level, {.times_played = figures.times_played + 1,
                                               .time_total = figures.time_total_for_this_diff + time_played_now,
                                               .last_10_sessions = figures.last_10_sessions});
    p_data.save();
    // `count_string` reads the records just written, so its counts include this session. The
    // completed flag is written as 0 or 1.
    send_or_cache_session(game,
                          fmt::format("{}-{}-{}-{}-{:d}", game, figures.diff_level, session, mg_progress, mg_completed),
                          count_string());
}

std::string PlayRecords::count_string() const
{
    std::vector<std::string> counts;
    for (int difficulty = 1; difficulty <= hardest; ++difficulty) {
        // Game 3 played five times at difficulty 2 gives "3-2-5".
        const int played = p_data.difficulty(difficulty).times_played;
        counts.push_back(fmt::format("{}-{}-{}", game, difficulty, played));
    }
    return scp_array_to_string(counts, ",");
}

int scp_get_diff_for_game_id(int mg, int override_with)
{
    if (override_with != 0) return override_with;
    // A stored 0 becomes 1. An override is returned above without this clamp.
    return std::clamp(MinigameFile::read(mg, the<_player>().iUID).current_difficulty(), 1, hardest);
}

void scp_mg_funnel(int mg, const std::string& prol_skip, const std::string& tut_skip, const std::string& granular)
{
    const char* launch = global().isFirstLaunch ? "First" : "Reg";
    Analytics_SendEvent(global().mg_first ? fmt::format("Show{}MG{}{}{}", prol_skip, mg, launch, tut_skip)
                                          : fmt::format("ShowMG{}", mg),
                        as_screen_view);
    Analytics_SendEvent(fmt::format("MG{}Enter", mg));
    Analytics_SendEvent(fmt::format("MG{}Enter_{}", mg, granular));
}

} // namespace wb
