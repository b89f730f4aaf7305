/*
 * Plays a speaking game in rounds: a picture rides in on a belt, its cover breaks away, and the
 * spoken word is judged. Control moves along delayed calls, from the count-in to start_round,
 * open_round, and after an answer to next_round, which starts another round or shows the results.
 * Heard speech and the listening limit both end in judge. The phase, the round number and
 * time_when_answered decide whether an input still counts, so start_round resets them before
 * open_round wakes the buttons. In a duel, judge hands the end of the round to judge_in_duel.
 */
#include "minigames/sentences/conveyor/gui_mg_8.hpp"

#include "art/kit.hpp"
#include "art/sentences.hpp"
#include "art/word_games.hpp"
#include "core/audio.hpp"
#include "core/globals.hpp"
#include "core/text.hpp"
#include "minigames/framework/stars.hpp"
#include "minigames/sentences/conveyor/conveyor_buttons.hpp"
#include "minigames/sentences/conveyor/conveyor_result.hpp"
#include "minigames/sentences/sentence_board.hpp"
#include "multiplayer/enemy_player.hpp"
#include "multiplayer/pieces/duel_emotes.hpp"
#include "runtime/random.hpp"
#include "runtime/values.hpp"
#include "server/http/requests.hpp"
#include "server/telemetry/analytics.hpp"
#include "speech/listening.hpp"
#include "speech/matching/word_rules.hpp"
#include "ui/dialogs/dialog_guard.hpp"

#include <fmt/format.h>

#include <cmath>
#include <numeric>

namespace wb {

namespace {

constexpr std::string_view unnamed_category = "Animals";
constexpr std::string_view unpictured_categories[] = {"Alphabet", "Numbers"};

constexpr Vec2 microphone_at{screen_centre.x, 562};
constexpr double hint_xs[] = {520, 640, 760};
constexpr double hint_y = 640;
constexpr double picture_start = -160;
constexpr double picture_gone = screen_width * 0.78 + 200;

constexpr Seconds slide_in_time = 0.5s;
constexpr Seconds countdown_after = 0.6s;
constexpr Seconds go_pause = 1s;
constexpr Seconds belt_after = 0.3s;
// These delays count from start_round. The belt runs from 0.3 s to 3 s, the picture moves from 2 s
// (1.7 + 0.3) to 4.2 s, and the round opens at 3 s, just as the belt stops.
constexpr Seconds ride_in_after = 1.7s + belt_after;
constexpr Seconds ride_in_time = 2.2s;
constexpr Seconds belt_time = 2.7s;
constexpr double belt_in_speed = 13.5;
constexpr double belt_out_speed = 8;
constexpr Seconds open_after = 3s;
constexpr Seconds ride_out_after = 1s;
constexpr Seconds ride_out_time = 1.9s;
// Counted from the end of a round, like ride_out_after. The picture is gone at 1 + 1.9 = 2.9 s,
// which leaves 0.7 s before the next round begins.
constexpr Seconds next_after = 3.6s;
constexpr double reveal_offset = 1.1;

// Applied to both the heard text and the expected word, so capitals and punctuation do not decide
// an answer.
std::string normal_form(std::string_view text)
{
    return depunctuate(to_lower(text));
}

} // namespace

// Underscores become spaces before the lookup. An empty name, "Alphabet" and "Numbers" give
// "Animals"; "Wild_Birds" gives "Wild Birds".
std::string conveyor_category_label(std::string_view human_name)
{
    const std::string name = replace_all(human_name, "_", " ");
    if (name.empty() || std::ranges::find(unpictured_categories, name) != std::end(unpictured_categories))
        return std::string(unnamed_category);
    return name;
}

void gui_mg_8::on_create()
{
    Super::on_create();
    scene = spr::mg8_scene;
    leaderboard_score = is_online() ? "Online" : "Offline";
    Analytics_SendEvent("ShowMG8", as_screen_view);
    set_up_game({.mg_index = 8, .restart_event = restart, .finish_event = finish});
}

/// Round 1 is the last question served, the others follow in any order. A picture that could not be loaded stays
/// with its own word, and the card shows that no picture came.
void gui_mg_8::on_questions_ready()
{
    served = take_picture_words(max_round);
    // An empty list has to stop here: size() - 1 below would wrap round to a huge number, and
    // front() would have nothing to return. The game is then not started from here.
    if (served.empty()) return;
    std::vector<int> order(served.size() - 1);
    std::iota(order.begin(), order.end(), 0);
    shuffle(order);
    // With five served, 0 to 3 are shuffled, say to 2 0 3 1, and 4 goes in front: 4 2 0 3 1. The
    // positions are kept in round_positions, so each round can be traced back to its place in
    // `served`.
    order.insert(order.begin(), static_cast<int>(served.size()) - 1);
    round_positions = order;
    for (const int index : order) {
        rounds.push_back(served[index]);
        // Only the round's copy of the word is changed; `served` keeps the word as it came.
        rounds.back().word = with_blanks(rounds.back().word);
    }
    const std::string category =
        scp_mg_analytics_question_recycler_get_category_name_by_question_id(served.front().question_id);
    s_category_name_for_draw = conveyor_category_label(scp_get_human_friendly_category_name(category));
    stt_prepare(self(), mg_index, {}, [this](const SpeechResponse& heard) { scp_mg8_stt_responder(heard); });
    start_game();
}

void gui_mg_8::on_opened()
{
    Super::on_opened();
    // A friend's challenge or a rematch is a duel already: the search starts without the choice.
    if (opens_as_duel()) return take_mode(duel_mode);
    show_mode_choice();
}

void gui_mg_8::show_mode_choice()
{
    phase = Phase::choosing;
    const ModeButtons choice = make_mode_buttons(*this, elements_layer() - 1, mode_chosen);
    solo_button = widgets.add(choice.solo);
    duel_button = widgets.add(choice.duel);
}

// Takes the first valid choice only: once `mode` is set, later calls return at once. It is reached
// from a mode button or straight from on_opened, in which case the two buttons were never made and
// their references are still empty.
void gui_mg_8::take_mode(int chosen)
{
    if ((chosen != solo_mode && chosen != duel_mode) || mode != 0) return;
    mode = chosen;
    destroy_instance(std::exchange(solo_button, {}));
    destroy_instance(std::exchange(duel_button, {}));
    phase = Phase::waiting;
    if (chosen == duel_mode) return start_search();
    Analytics_SendEvent(fmt::format("MG8SPEnter_{}", granular));
    begin_rounds();
}

// The opponent, the emotes and the two answer-window timers belong to the duel and are cleared
// here, before the base class does its own part.
void gui_mg_8::on_destroy()
{
    destroy_instance(enemy);
    destroy_all<obj_emoji_container>();
    scp_dismiss_timer_by_guid(respond_timer);
    scp_dismiss_timer_by_guid(opponents_timer);
    clear_duel_hand_over(!reset_rematch_mode);
    Super::on_destroy();
}

/// The playfield slides in and the count to the first round begins.
void gui_mg_8::begin_rounds()
{
    phase = Phase::waiting;
    fxPlay(snd::mg7_start);
    tween(playfield_alpha).from(0).to(1).over(0.2s);
    tween(x1).from(screen_width * 0.9).to(screen_centre.x).over(slide_in_time).ease(Ease::out_cubic);
    // The 0.6 s wait outlasts the 0.5 s slide, so the buttons are made when the playfield already
    // stands in its place.
    after(countdown_after, [this] {
        make_buttons();
        count_in();
    });
}

// Buttons and timers report here by event number. Hints share the `action` event and are told
// apart by action_id; an action with another id does nothing.
void gui_mg_8::on_user_event(int event)
{
    switch (event) {
    case search_cancelled: return stop_search();
    case mode_chosen:
        // A mode button's press under a dialog is not taken; a challenge or a rematch starts its duel regardless.
        if (!dialog_is_open()) take_mode(action_id);
        return;
    case microphone_pressed: return listen();
    case answer_window_ended: return time_out_answer_window();
    case action: return action_id == use_hint ? give_hint() : void();
    default: return Super::on_user_event(event);
    }
}

// True only from start_round until the results, so neither the mode choice nor the count-in counts
// as running.
bool gui_mg_8::is_running() const
{
    return phase == Phase::round;
}

std::string gui_mg_8::word() const
{
    return current().word;
}

void gui_mg_8::on_step()
{
    Super::on_step();
    // The scroll wraps at the 64 px pattern: 60 + 13.5 = 73.5 becomes 9.5. The stripes repeat
    // there, so the jump back does not show.
    if (bgb_sp > 0) bgb_start = std::fmod(bgb_start + bgb_sp, belt_pattern);
    if (is_duel()) {
        // The duel's answer windows stand still behind a dialog, as the reveal's countdown does.
        const bool hold = dialog_is_open();
        // Checked on every step, so the timers resume by themselves once the dialog closes. A
        // timer may not have been started yet, or may have ended, hence the two tests before it is
        // touched.
        for (const TimerGuid& timer : {respond_timer, opponents_timer})
            if (!timer.empty() && scp_timer_exists(timer)) hold ? scp_pause_timer(timer) : scp_resume_timer(timer);
        update_duel_clocks();
    }
    // The cover advances by steps, not by the clock, so leaving out the call is enough to freeze
    // it behind a dialog.
    if (reveal_start && revealin && !dialog_is_open()) cover.play(reveal_offset);
}

// The delayed stop is not cancelled by a later run, so two runs must not overlap. At a round's end
// the belt stops at 1 + 2.7 = 3.7 s and the next run starts at 3.6 + 0.3 = 3.9 s; a shorter
// next_after could let the old stop cut the new run short.
void gui_mg_8::run_belt(double speed, Seconds how_long)
{
    bgb_sp = speed;
    after(how_long, [this] { bgb_sp = 0; });
}

// The microphone and the hints are made once and serve all the rounds. They start out locked, so a
// press during the count-in does nothing; open_round unlocks them.
void gui_mg_8::make_buttons()
{
    b_mic = widgets.add(createButtonTargeted<btn_mg_8_inherited_mic>(microphone_at.x, microphone_at.y,
                                                                     elements_layer() - 1, {this, microphone_pressed}));
    b_mic->can_click = false;
    stt_change_target_button(b_mic);
    for (int index = 0; index < max_hints; ++index) {
        hints[index] = widgets.add(createButtonTargeted<obj_mg_8_hint>(hint_xs[index], hint_y, elements_layer() - 1,
                                                                       {this, action}, {.action = use_hint}));
        hints[index]->game = self();
        hints[index]->lock();
    }
}

/// 3, 2, 1 a second apart, and the first round a second after the count runs out.
void gui_mg_8::count_in()
{
    phase = Phase::countdown;
    if (is_duel()) show_duel_emotes(elements_layer() - 1);
    count_down = 3;
    count_tick();
}

// Calls itself again a second later until the count reaches 0, then waits go_pause and starts the
// round. From count_in to the first round that makes 3 + 1 = 4 s.
void gui_mg_8::count_tick()
{
    if (count_down == 0) return after(go_pause, [this] { start_round(); }), void();
    // The pitch climbs as the count falls: 0.8 at 3, 1.0 at 2 and 1.2 at 1.
    fxPlay(snd::mg7_count, {.pitch = 0.8 + 0.2 * (3 - count_down)});
    tween(count_scale).from(1.75).to(1.25).over(0.6s).ease(Ease::in_out_back);
    after(1s, [this] {
        --count_down;
        count_tick();
    });
}

// Puts the per-round state back before anything on screen moves, then schedules the belt, the
// picture and the opening. The buttons stay locked until open_round.
void gui_mg_8::start_round()
{
    phase = Phase::round;
    scp_mg_analytics_set_current_round(curr_round);
    reveal_cd = reveal_time;
    time_when_answered = -1;
    reveal_start = revealin = false;
    hints_used = 0;
    // One blank for each piece that characters() returns. give_hint splits the word the same way,
    // so the places in word_ar fit both the word and the letters on show.
    input_txt = std::string(characters(word()).size(), ' ');
    word_ar.resize(characters(word()).size());
    std::iota(word_ar.begin(), word_ar.end(), 0);
    // The order matters: reset puts the squares back in row order, so a shuffle done before it
    // would be lost.
    cover.reset();
    cover.shuffle();
    b_mic->word = word();
    round_ended = false;
    if (is_duel()) start_duel_round();
    x2 = picture_start;
    after(belt_after, [this] { run_belt(belt_in_speed, belt_time); });
    after(ride_in_after, [this] { tween(x2).to(screen_centre.x).over(ride_in_time).ease(Ease::out_quad); });
    after(open_after, [this] { open_round(); });
}

/// The microphone and the bulbs wake, and the cover starts to break away under a five-second clock.
void gui_mg_8::open_round()
{
    for (const auto& hint : hints) perform_event(hint, obj_mg_8_hint::freshen);
    b_mic->disable = false;
    b_mic->can_click = true;
    hints_clickable = true;
    for (const auto& hint : hints) {
        hint->glow = true;
        hint->can_click = true;
    }
    reveal_start = revealin = true;
    fxPlay(snd::mg9_flip);
    // The clock is held at 0 or above because judge copies it into time_when_answered, where a
    // value below 0 means that no answer has come.
    scp_timer(
        reveal_time + 1, 1, *this, no_event, [this](double left) { reveal_cd = std::max(0, to_int(left)); },
        dialog_is_open);
}

// Fills one random open place. For "cat" with places 0 1 2 shuffled to 2 0 1, place 2 is taken and
// the row shows two blanks and "t". Each place leaves word_ar when used, so no letter is given
// twice. With no place left the hint is still counted and reported.
void gui_mg_8::give_hint()
{
    if (phase != Phase::round || time_when_answered >= 0) return;
    play_varied(snd::mg_chime, 0.2);
    if (!word_ar.empty()) {
        shuffle(word_ar);
        const int place = word_ar.front();
        word_ar.erase(word_ar.begin());
        std::vector<std::string> letters = characters(word());
        std::vector<std::string> shown = characters(input_txt);
        shown[place] = letters[place];
        input_txt = scp_array_to_string(shown, "");
    }
    ++hints_used;
    report_play("UseHint");
}

void gui_mg_8::listen()
{
    if (!global().has_record_audio) scp_audio_permisions_check();
    // The permission is read again because the request above may have changed it. The exchange
    // stands last so that is_collect is set only when the other tests let the press through; a
    // press while an answer is being heard ends here.
    if (!global().has_record_audio || time_when_answered >= 0 || std::exchange(is_collect, true)) return;
    give_up_listening_after(longest_listening);
    stt_collect(word(), current().question_id);
}

/// A recogniser that answers nothing leaves the round as if the word was missed.
void gui_mg_8::give_up_listening_after(Seconds wait)
{
    // Only one limit runs at a time. listen starts it with longest_listening, and the end of
    // speech replaces it with longest_thinking for the recogniser's reply.
    listening_limit.cancel();
    listening_limit = after(wait, [this] {
        if (!is_collect || has_ended) return;
        stt_stop_collecting();
        // Cleared before judging, so the microphone can be used again in the next round.
        is_collect = false;
        judge("");
    });
}

// The end of speech only renews the wait. A text or an error finishes the listening, and an error
// is judged as an empty answer; other statuses are ignored.
void gui_mg_8::scp_mg8_stt_responder(const SpeechResponse& response)
{
    if (response.status == SpeechStatus::SpeechEnd) return give_up_listening_after(longest_thinking);
    if (response.status != SpeechStatus::SpeechToText && response.status != SpeechStatus::SpeechError) return;
    listening_limit.cancel();
    is_collect = false;
    // show_results empties b_mic, so a reply that comes after it finds no button to reset.
    if (b_mic) b_mic->event_after(b_mic->reset_delay, btn_mg_8_inherited_mic::reset);
    judge(response.status == SpeechStatus::SpeechToText ? response.collected_text : "");
}

// Takes one answer a round. It records the result, shows the whole word and adds the score, then
// ends the round directly when played alone. In a duel judge_in_duel takes over from there.
void gui_mg_8::judge(const std::string& ret_text)
{
    if (phase != Phase::round || time_when_answered >= 0) return;
    // In a duel a second answer of the round is not heard: the opponent's right one may have ended the turn.
    if (is_duel() && std::ssize(user_picked) >= curr_round) return;
    input_txt = word();
    hints_used = std::max(hints_used, 1);
    // From here on the round counts as answered: give_hint, listen and judge itself all turn away
    // once this is 0 or more.
    time_when_answered = reveal_cd;
    // A round without a word cannot be won, even by an empty answer. "Cat!" matches "cat".
    const bool is_right = !word().empty() && normal_form(ret_text) == normal_form(word());
    // Keeps at most one entry for each round, so entry curr_round - 1 belongs to the round on
    // screen.
    if (std::ssize(user_picked) < curr_round) {
        user_picked.push_back(ret_text);
        user_correct.push_back(is_right);
    }
    Analytics_SendEvent(is_right ? "MG8STTTrue" : "MG8STTFalse");
    report_play(is_right ? "RoundPassed" : "RoundFailed");
    ++(is_right ? r_passed : r_missed);
    rd_data[curr_round - 1] = is_right ? Outcome::won : Outcome::lost;
    record_answer(current().question_id, is_right, current().word);
    if (is_right) p_score += score_step;
    fxPlay(is_right ? snd::correct : snd::wrong);
    tween(verdict_alpha).from(0).to(1).over(0.3s);
    if (is_duel()) return judge_in_duel(is_right, ret_text);
    scp_mg8_next_round();
}

/// The round ends: the cover stops, the picture rides out a second later, and the next comes after 3.6 s.
void gui_mg_8::scp_mg8_next_round()
{
    // A second call in the same round does nothing. Without this, two next_round calls would be
    // queued and a picture would be skipped.
    if (std::exchange(round_ended, true)) return;
    b_mic->can_click = false;
    b_mic->disable = true;
    hints_clickable = false;
    for (const auto& hint : hints) {
        perform_event(hint, obj_mg_8_hint::freshen);
        hint->lock();
    }
    cancel_group(countdown_group);
    // Only the cover stops here. reveal_start stays set until next_round, so the clock remains on
    // show beside the verdict.
    revealin = false;
    after(ride_out_after, [this] { ride_out(); });
    after(next_after, [this] { next_round(); });
}

// The belt runs 2.7 s and the picture leaves in 1.9 s, so the belt is still moving when the
// picture is gone.
void gui_mg_8::ride_out()
{
    run_belt(belt_out_speed, belt_time);
    tween(x2).to(picture_gone).over(ride_out_time).ease(Ease::in_quad);
}

void gui_mg_8::next_round()
{
    reveal_start = false;
    tween(verdict_alpha).to(0).over(0.2s);
    // Tested before the round number is raised, so after the last round curr_round stays at 5 and
    // current() still finds a picture.
    if (curr_round == max_round) return is_duel() ? show_duel_results() : show_results();
    ++curr_round;
    start_round();
}

void gui_mg_8::show_results()
{
    phase = Phase::results;
    stt_close();
    // The references are emptied as the buttons are dismissed, so later code sees that they are
    // gone.
    perform_event(std::exchange(b_mic, {}), btn_parent::dismiss);
    for (auto& hint : hints) perform_event(std::exchange(hint, {}), btn_parent::dismiss);
    stars_won = scp_mg_reward_star(mg_index, r_passed);
    std::vector<std::string> words;
    // Taken from `rounds`, in playing order, so that each word lines up with the answer and
    // verdict at the same index.
    for (const PictureWord& round : rounds) words.push_back(round.word);
    end_game({.stars_won = stars_won,
              .iCorrect = r_passed,
              .iWrong = r_missed,
              .p_score = static_cast<double>(p_score),
              .total_round = max_round,
              .iRounds = max_round,
              .details = ConveyorResult{.words = words, .user_picked = user_picked, .user_correct = user_correct}},
             {.cards_after = open_time * 3.8});
}

} // namespace wb
