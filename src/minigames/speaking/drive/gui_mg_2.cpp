/*
 * Runs the race as a chain of events around `answer_step`. The first one, sent after the window
 * opens, starts play; each later one comes from the speech side once `user_input` is set, and
 * judges the word, sets the speed and moves on to the next round. After the last word an `end`
 * event closes play and hands over the results. Each step of the window scrolls the scenery, and
 * an open dialog freezes it, holds back answers and traffic and disables the microphone.
 */
#include "minigames/speaking/drive/gui_mg_2.hpp"

#include "art/drive.hpp"
#include "art/kit.hpp"
#include "core/audio.hpp"
#include "core/timers.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/framework/result/gui_mg_result.hpp"
#include "minigames/framework/stars.hpp"
#include "minigames/speaking/drive/drive_result.hpp"
#include "rewards/fwd.hpp"
#include "runtime/random.hpp"
#include "server/telemetry/analytics.hpp"
#include "speech/listening.hpp"
#include "speech/matching/word_rules.hpp"
#include "speech/missing_microphone.hpp"
#include "ui/buttons/microphone_buttons.hpp"
#include "ui/dialogs/dialog_guard.hpp"

#include <algorithm>
#include <cmath>

namespace wb {

namespace {

constexpr int speed_step = 10;
constexpr double most_far_scroll = 20;
constexpr double road_lead = 2;
constexpr double most_wheel_speed = 15;
constexpr double least_wheel_speed = 3;
constexpr double most_needle = 180;

constexpr double car_home_x = 270;
constexpr double car_out_x = -255;
constexpr double car_gone_x = 1300;
constexpr double traffic_in_x = 1194;
constexpr double traffic_out_x = -255;
constexpr Seconds traffic_slowest = 2.5s;
constexpr Seconds traffic_gain = 1.75s;
constexpr Seconds traffic_after = 1.5s;
constexpr Seconds lane_change_time = 0.3s;
constexpr Seconds drive_in_time = 0.35s;
constexpr Seconds drive_off_time = 1.25s;
constexpr double clock_limit = 9000;

constexpr Vec2 microphone_at{640, 630}; // Its label keeps clear of the bottom of the screen.

} // namespace

void gui_mg_2::on_create()
{
    Super::on_create();
    scene = spr::mg2_scene;
    // The array starts as zeros, and 0 means a failed round, so every round must be set to open.
    rd_data.fill(-1);
    set_up_game({.mg_index = 2, .restart_event = restart, .finish_event = finish});
}

void gui_mg_2::on_destroy()
{
    // The responder given to the speech side holds `this`, so listening is closed before the
    // window goes.
    stt_close();
    Super::on_destroy();
}

void gui_mg_2::on_questions_ready()
{
    for (const auto& [question_id, fields] : read_questions(iRounds, {"Word_String"})) {
        const std::string word = trimmed(fields[0]);
        // A lone "b" is shown as "B", while "Cat" becomes "cat".
        rounds.push_back({question_id, char_count(word) == 1 ? to_upper(word) : to_lower(word)});
    }
    if (!rounds.empty()) start_game();
}

void gui_mg_2::on_opened()
{
    Super::on_opened();
    // No word is set yet, so this first step judges nothing and only starts play.
    event_after(open_time, answer_step);
}

bool gui_mg_2::is_paused() const
{
    return dialog_is_open();
}

void gui_mg_2::on_user_event(int event)
{
    switch (event) {
    case answer_step: return run_answer_step();
    case microphone_pressed: return listen();
    case end: return end_play();
    case traffic: return send_traffic();
    case toggle_review: return toggle_review_list();
    case practise_word: return scp_mg_2_review_process_click_helper();
    case hear_word: return hear_review_word();
    case close_word_panel: return scp_mg_2_close_review_word_helper();
    default: return Super::on_user_event(event);
    }
}

void gui_mg_2::on_step()
{
    Super::on_step();
    // Acts only when the state changes, so the traffic is paused or resumed once per dialog.
    if (is_paused() != was_paused) scp_mg_2_toggle_pause();
    if (was_paused || game_over) return;
    // Wraps at half the strip's width, the same period that draw_strip uses; the two must agree or
    // the scenery jumps.
    far_offset = std::fmod(far_offset + far_speed, spr::mg2_hills.width / 2.0);
    road_offset = std::fmod(road_offset + road_speed, spr::mg2_road.width / 2.0);
    wheel_angle = std::fmod(wheel_angle + wheel_speed, 360);
}

void gui_mg_2::scp_mg_2_toggle_pause()
{
    was_paused = !was_paused;
    if (was_paused)
        passing.pause();
    else
        passing.resume();
    if (microphone) microphone->can_click = !was_paused;
}

/// The start of play, and every answer. A pause holds the answer until it ends.
void gui_mg_2::run_answer_step()
{
    if (game_over || did_shutdown_game) return;
    // Asks again each second until the dialog has closed; the answer waits in `ret_text`
    // meanwhile.
    if (is_paused()) return static_cast<void>(event_after(1s, answer_step));
    // Once play runs, a step without an answer does nothing.
    if (iGameStarted && !user_input) return;
    judge_answer();
    apply_speed();
    if (!iGameStarted)
        start_play();
    else
        next_round();
    // After the last word `end` comes at 1 second, so the traffic due at 1.5 seconds finds the
    // game over and stays away.
    event_after(traffic_after, traffic);
}

void gui_mg_2::judge_answer()
{
    const std::string word = depunctuate(to_lower(s_down_word));
    // The board is empty before play starts: the car gets its lowest speed and there is no answer
    // to record. This return also keeps `iRound` - 1 from being used while `iRound` is still 0.
    if (word.empty()) {
        iSpeed = min_spd;
        action = stay;
        return;
    }
    const Round& round = rounds[iRound - 1];
    const bool is_right = depunctuate(to_lower(ret_text)) == word;
    Analytics_SendEvent(is_right ? "MG2STTTrue" : "MG2STTFalse");
    // May leave the range for a moment: a wrong word at 10 gives 0, which apply_speed brings back
    // to 10. Six right words from the start reach 70.
    iSpeed += is_right ? speed_step : -speed_step;
    // A right word orders the lane the car is not in, a wrong one keeps it where it is.
    action = !is_right ? stay : player_is_top ? to_bottom : to_top;
    report_round(is_right);
    record_answer(round.question_id, is_right, word);
    verdict_right = is_right;
    tween(verdict).from(1).to(0).over(1.5s);
    fxPlay(is_right ? snd::correct : snd::wrong, {.gain = 0.5});
}

void gui_mg_2::apply_speed()
{
    iSpeed = std::clamp(iSpeed, min_spd, max_spd);
    const double share = 1.0 * iSpeed / max_spd;
    // At speed 10 the share is 0.09, which gives a far speed of 2, a road speed of 4 and a needle
    // at about 16 degrees. At 70 they are 13, 15 and about 115.
    far_speed = static_cast<int>(std::clamp(std::round(share * most_far_scroll), 0.0, most_far_scroll));
    road_speed = far_speed > 0 ? far_speed + static_cast<int>(road_lead) : 0;
    tween(needle).to(share * most_needle).over(0.5s).ease(Ease::out_back);
    // At speed 10 the share alone would give 1.4, so the lower bound of 3 holds.
    wheel_speed = std::clamp(share * most_wheel_speed, least_wheel_speed, most_wheel_speed);
}

void gui_mg_2::start_play()
{
    iGameStarted = true;
    scp_up_timer(
        0, 1, *this, no_event, [this](double seconds) { iTime = static_cast<int>(seconds); }, clock_limit,
        [this] { return is_paused(); });
    iRound = 1;
    s_down_word = rounds[0].word;
    tween(car_x).from(car_out_x).to(car_home_x).over(drive_in_time).ease(Ease::out_cubic);
    microphone = widgets.add(createButtonTargeted<btn_complex_mic>(microphone_at.x, microphone_at.y, elements_layer(),
                                                                   {this, microphone_pressed},
                                                                   {.text = localizedString("tts")}));
    // Needs the microphone button made just above, as the speech side is given it here.
    stt_prepare(self(), mg_index, microphone, [this](const SpeechResponse& heard) { scp_mg2_stt_responder(heard); });
    // Nothing but her voice moves the car: without a microphone she is told how to go on.
    check_microphone_or_offer_way_out(self(), finish_event);
}

void gui_mg_2::next_round()
{
    // Must come before `iRound` goes up, or the answer lands in the next round's place.
    rd_data[iRound - 1] = action;
    user_input = false;
    ++iRound;
    scp_mg_analytics_set_current_round(iRound);
    if (action != stay) change_lane();
    // Compared with the questions that were read, so a shorter list ends the race earlier.
    if (iRound <= std::ssize(rounds)) {
        s_down_word = rounds[iRound - 1].word;
        return;
    }
    scp_mg_analytics_game_completed();
    event_after(1s, end);
    s_down_word = "";
}

void gui_mg_2::change_lane()
{
    const bool to_the_top = action == to_top;
    if (to_the_top == player_is_top) return;
    fxPlay(snd::mg2_swerve);
    after(0.5s, [] { fxPlay(snd::mg2_horn); });
    // `player_is_top` changes only when the slide is complete. That takes 0.3 seconds, well before
    // the traffic, sent 1.5 seconds after the answer, reads it.
    tween(car_lane).to(to_the_top ? 0 : 1).over(lane_change_time).ease(Ease::in_out_sine).then([this, to_the_top] {
        player_is_top = to_the_top;
    });
}

/// A car in the other lane, which the learner's car overtakes the faster the quicker it goes.
void gui_mg_2::send_traffic()
{
    if (game_over) return;
    if (is_paused()) return static_cast<void>(event_after(1s, traffic));
    // Frame 0 is left out of the draw.
    traffic_frame = random_int(1, spr::mg2_car.frames - 1);
    traffic_lane = player_is_top ? 1 : 0;
    // The pass takes about 2.3 seconds at speed 10, 1.4 at 70 and 0.75 at 110.
    const Seconds pass = traffic_slowest - traffic_gain * (1.0 * iSpeed / max_spd);
    passing = tween(traffic_x).from(traffic_in_x).to(traffic_out_x).over(pass);
}

void gui_mg_2::end_play()
{
    // A second `end` does nothing, so the results are shown once.
    if (std::exchange(game_over, true)) return;
    // A limit still running would open the speech side again behind the results.
    listening_limit.cancel();
    cancel_group(count_up_group);
    s_down_word = "";
    far_speed = road_speed = 0;
    wheel_speed = 0;
    widgets.dismiss();
    tween(car_x).to(car_gone_x).over(drive_off_time).ease(Ease::in_cubic);
    show_results();
}

void gui_mg_2::show_results()
{
    // Both passing directions are above 0; failed rounds (0) and open ones (-1) are not, and count
    // as wrong below.
    const int right = static_cast<int>(std::ranges::count_if(rd_data, [](int lane) { return lane > 0; }));
    // Four right of six give 3.33, so 3 stars; none right still gives 1.
    const int rating = std::clamp(to_int(std::round(right * 5.0 / iRounds)), 1, most_stars);
    end_game({.stars_won = scp_mg_reward_star(mg_index, std::clamp(right, 1, iRounds)),
              .iCorrect = right,
              .iWrong = iRounds - right,
              .iRounds = iRounds,
              .details = DriveResult{.iTime = static_cast<double>(iTime)}},
             {.achievement_stars = rating, .has_review = true});
}

} // namespace wb
