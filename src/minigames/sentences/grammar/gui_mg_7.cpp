/*
 * Plays the grammar game from the choice of mode to the solo result: each round shows a picture,
 * counts in, asks three questions and ends with a bonus question. The flow is a chain of delayed
 * calls, from start_round through the picture and the count to ask_question, then score_pick and
 * next_step, which picks the next link. The variable phase and the flag timer_stat decide whether
 * a pick is taken at a given moment. Duels share this chain but leave it in begin_duel,
 * settle_question and hold_at, where the opponent has a say.
 */
#include "minigames/sentences/grammar/gui_mg_7.hpp"

#include "art/kit.hpp"
#include "art/sentences.hpp"
#include "art/word_games.hpp"
#include "core/audio.hpp"
#include "core/diagnostics.hpp"
#include "core/timers.hpp"
#include "minigames/framework/pictures.hpp"
#include "minigames/sentences/grammar/btn_choice_box.hpp"
#include "minigames/sentences/grammar/grammar_result.hpp"
#include "minigames/sentences/sentence_board.hpp"
#include "multiplayer/enemy_player.hpp"
#include "multiplayer/pieces/duel_emotes.hpp"
#include "runtime/random.hpp"
#include "server/http/requests.hpp"
#include "server/telemetry/analytics.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/dialogs/dialog_guard.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <numeric>

namespace wb {

namespace {

constexpr std::string_view fallback_category = "Level_A";
// The order matters: a position here is the question's number in q_passed, and a duel's host sends
// these numbers, counted from 1, to the guest.
constexpr std::array question_fields{"Q1", "Q2", "Q3", "Q4"};
constexpr std::array<Vec2, grammar::choices> button_places{{{screen_width * 0.33, screen_height * 0.75},
                                                            {screen_width * 0.67, screen_height * 0.75},
                                                            {screen_width * 0.33, screen_height * 0.85},
                                                            {screen_width * 0.67, screen_height * 0.85}}};

constexpr Seconds mode_choice_delay = 0.5s;
constexpr Seconds first_round_delay = 1s;
constexpr Seconds card_grow_time = 0.4s;
constexpr Seconds intro_time = 1s;
constexpr Seconds bonus_go_after = 2.7s; ///< The bonus sound, then a second on the paused count.
constexpr Seconds bonus_intro_time = 3.7s;
constexpr Seconds bonus_question_after = 1.1s;
constexpr Seconds picture_wait = 0.4s;
constexpr Seconds picture_open_time = 0.4s;
constexpr Seconds picture_time = 1.2s;
constexpr Seconds count_sound_after = 0.7s;
constexpr Seconds count_start_after = 2.1s;
constexpr Seconds picture_away_time = 0.5s;
constexpr Seconds text_fade_in = 0.4s;
constexpr Seconds text_fade_out = 0.2s;
constexpr Seconds label_after = 1.8s;
constexpr Seconds picks_after = 2s;
constexpr Seconds clock_after = 2.3s;
constexpr Seconds clear_after_pick = 1s;
constexpr Seconds next_after_clear = 1s;
constexpr Seconds step_pause = 0.5s;
constexpr Seconds time_up_clear = 1s;
constexpr Seconds time_up_sound = 1.3s;
constexpr Seconds time_up_score = 2.3s;
constexpr Seconds cards_after = 3.35s; // Five interface times: the result screen has come in by then.

constexpr int count_from = 3;

} // namespace

void gui_mg_7::on_create()
{
    Super::on_create();
    scene = spr::mg7_scene;
    leaderboard_score = is_online() ? "Online" : "Offline";
    set_up_game({.mg_index = 7, .restart_event = restart, .finish_event = finish});
}

void gui_mg_7::on_questions_ready()
{
    // Two records make a game; one is asked twice rather than leave the learner with nothing.
    if (!take_questions(grammar::max_rnd, 1)) return;
    for (const WordRecord& due : scheduled_words_list) {
        auto record = read_record(due.id);
        // One record that cannot be read ends the whole game before it starts, since each round
        // needs its own questions.
        if (!record) {
            give_up();
            scpGetUserConfirm({.title = "error", .body = "game_data_error", .isAcknowledge = true});
            return;
        }
        records.push_back(std::move(*record));
    }
    const std::string category =
        scp_mg_analytics_question_recycler_get_category_name_by_question_id(records.front().question_id);
    // The name comes from the first record only and stands for the whole game; a question without
    // a category falls back to the fixed one.
    s_category_name_for_draw =
        scp_get_human_friendly_category_name(category.empty() ? std::string(fallback_category) : category);
    start_game();
}

std::optional<gui_mg_7::Record> gui_mg_7::read_record(int question_id)
{
    const auto picture = scp_mg_analytics_question_recycler_read_record_meta_data(question_id, {"Image_Location"});
    const auto groups =
        read_record_groups(question_id, std::vector<std::string>(question_fields.begin(), question_fields.end()));
    // Both reads must succeed; callers get nothing rather than a record with no picture or no
    // questions.
    if (!picture || !groups) return std::nullopt;

    Record record{.question_id = question_id, .picture = load_question_picture(picture->front())};
    for (std::size_t number = 0; number < record.questions.size(); ++number) {
        const FieldGroup& fields = (*groups)[number];
        // A missing field becomes an empty text and does not fail the record. Missing choices
        // therefore show up only later, in label_buttons.
        const auto field = [&](const char* name) {
            const auto found = fields.find(name);
            return found == fields.end() ? std::string() : found->second;
        };
        record.questions[number] = {field("Text_1"), grammar::with_gap(field("Text_2")),
                                    grammar::split_choices(field("Text_3")), field("Answer")};
    }
    return record;
}

void gui_mg_7::on_opened()
{
    Super::on_opened();
    // A friend's challenge or a rematch is a duel already: it starts without the choice.
    if (opens_as_duel()) return after(1s, [this] { take_mode(duel_mode); }), void();
    after(mode_choice_delay, [this] { show_mode_choice(); });
}

void gui_mg_7::show_mode_choice()
{
    phase = Phase::choosing;
    const ModeButtons choice = make_mode_buttons(*this, buttons_layer(), mode_chosen);
    solo_button = widgets.add(choice.solo);
    duel_button = widgets.add(choice.duel);
}

void gui_mg_7::take_mode(int chosen)
{
    // A mode is taken once: a second press finds mode already set. stop_search puts it back to 0
    // to allow a new choice.
    if ((chosen != solo_mode && chosen != duel_mode) || mode != 0) return;
    mode = chosen;
    // The member is emptied as the button goes, so nothing that tests solo_button later finds a
    // destroyed one.
    destroy_instance(std::exchange(solo_button, {}));
    destroy_instance(std::exchange(duel_button, {}));
    phase = Phase::waiting;
    if (chosen == duel_mode) return begin_duel();
    begin_solo();
}

void gui_mg_7::begin_solo()
{
    Analytics_SendEvent(fmt::format("MG7SPEnter_{}", granular));
    Analytics_SendEvent("ShowMG7SP", as_screen_view);
    fxPlay(snd::mg7_start);
    load_question(0);
    after(first_round_delay, [this] { start_round(); });
}

void gui_mg_7::on_user_event(int event)
{
    switch (event) {
    case search_cancelled: return stop_search();
    case mode_chosen:
        // A mode button's press under a dialog is not taken; a challenge or a rematch starts its duel regardless.
        if (!dialog_is_open()) take_mode(action_id);
        return;
    // take_pick only stores the pick; the points and reports are booked here, when the button's
    // event arrives.
    case take_pick_event: return score_pick();
    case clock_ran_out: return time_out();
    case restart:
        if (!did_shutdown_game) Analytics_SendEvent("MG7ResultPlayAgain");
        return Super::on_user_event(event);
    default: return Super::on_user_event(event);
    }
}

void gui_mg_7::on_key_release(Key key)
{
    if (key == Key::f4) curr_round = grammar::max_rnd; // Ends the game after the round in play.
    Super::on_key_release(key);
}

void gui_mg_7::on_closing()
{
    // Only a game left in the middle is reported: not one closed at the mode choice, nor one that
    // has ended.
    if (!has_ended && mode != 0) report_play(is_duel() ? "MPExitEarly" : "SPExitEarly");
    Super::on_closing();
}

void gui_mg_7::on_destroy()
{
    destroy_instance(enemy);
    destroy_all<obj_emoji_container>();
    clear_duel_hand_over(!reset_rematch_mode);
    Super::on_destroy();
}

bool gui_mg_7::is_running() const
{
    return mode != 0 && !has_ended;
}

/// A record's first question, or the next, and the answer it waits for.
void gui_mg_7::load_question(int number)
{
    // Only 0 has an effect of its own: it deals the record's four questions in a new order. Any
    // other number simply takes the next one, so the bonus is whichever question the shuffle left
    // last.
    if (number == 0) {
        q_passed.resize(grammar::questions_per_record);
        std::iota(q_passed.begin(), q_passed.end(), 0);
        shuffle(q_passed);
    }
    show_next_question();
}

void gui_mg_7::show_next_question()
{
    if (q_passed.empty() || records.empty()) return report_non_fatal("gui_mg_7: no question is left in the record");
    // Rounds count from 1 and records from 0. With a single record, round 2 is held to entry 0 and
    // asks it again.
    const Record& record = records[std::min<std::size_t>(curr_round - 1, records.size() - 1)];
    shown_number = q_passed.front();
    shown = record.questions[shown_number];
    q_passed.erase(q_passed.begin());
    // curr_question is raised by score_pick, so the next question may be loaded only after the
    // last one is scored, or its answer would be overwritten.
    q_answer[curr_question] = shown.answer;
    // Lets the duel accept the opponent's next answer; until then it treats the one for this
    // question as already taken.
    if (duel) duel->question_started();
}

void gui_mg_7::start_round()
{
    phase = Phase::intro;
    if (is_duel()) show_duel_emotes(buttons_layer());
    scp_mg_analytics_set_current_round(curr_round);
    // Only the first slot is tested, since the buttons are made and removed together.
    if (!buttons[0]) make_buttons();
    tween(card_grow).from(0).to(1).over(card_grow_time).ease(Ease::out_back);
    if (!is_bonus_round) {
        // The picture opens a second and a half after the card: in a window it is decoded by then, and "Look at the
        // picture" never stands under an empty card.
        foresee_picture();
        return after(intro_time, [this] { show_picture(); }), void();
    }
    fxPlay(snd::mg7_bonus);
    after(bonus_go_after, [] { fxPlay(snd::mg7_count, {.pitch = 1.2}); });
    after(bonus_intro_time, [this] { show_picture(); });
}

void gui_mg_7::show_picture()
{
    phase = Phase::picture;
    // The bonus question gets no picture and no count: it is asked 1.1 seconds on, 4.8 seconds
    // after start_round.
    if (is_bonus_round) return after(bonus_question_after, [this] { ask_question(); }), void();
    // The picture starts to open at 0.4 seconds and is fully open at 0.8; the count begins at 1.2.
    tween(picture_open).from(0).to(1).delay(picture_wait).over(picture_open_time).ease(Ease::out_cubic);
    after(picture_time, [this] { count_in(); });
}

void gui_mg_7::count_in()
{
    phase = Phase::countdown;
    count_down = count_from;
    after(count_sound_after, [] { fxPlay(snd::mg7_question); });
    // The first tick comes at 2.1 seconds, and the picture goes 4 seconds after it, so the learner
    // has over six seconds of this phase to look.
    after(count_start_after, [this] { count_tick(); });
}

/// 3, 2, 1 and go, a second apart, each a little higher.
void gui_mg_7::count_tick()
{
    // The pitch runs 0.9, 1.0, 1.1 and 1.2 as count_down goes from 3 to 0.
    fxPlay(snd::mg7_count, {.pitch = 0.9 + 0.1 * (count_from - count_down)});
    if (count_down == 0) return after(1s, [this] { hide_picture(); }), void();
    after(1s, [this] {
        --count_down;
        count_tick();
    });
}

void gui_mg_7::hide_picture()
{
    phase = Phase::picture_away;
    count_down = -1;
    tween(picture_open).to(0).over(picture_open_time).ease(Ease::in_back);
    tween(card_grow).to(0).over(picture_open_time).ease(Ease::in_back);
    // Half a second outlasts the 0.4 second closing, so the question does not appear over a
    // picture still shrinking.
    after(picture_away_time, [this] { ask_question(); });
}

void gui_mg_7::ask_question()
{
    phase = Phase::question;
    // Full time is set before picks open. They open 0.3 seconds ahead of the clock, and a right
    // pick in that gap earns the full 25 points, or 50 for the bonus.
    curr_timer = grammar::timer_round;
    // Only a round's start and its bonus intro make buttons beforehand; the questions between come
    // here with none, because clear_question removed them.
    if (!buttons[0]) make_buttons();
    for (const auto& button : buttons) button->visible = true;
    tween(texts_alpha).from(0).to(1).over(text_fade_in);
    play_varied(snd::mg7_question, 0.2);
    // Remembers this question's slot for the opponent's answer, which may come after score_pick
    // has moved curr_question on.
    asked = curr_question;
    after(label_after, [this] { label_buttons(); });
    after(picks_after, [this] {
        timer_stat = true;
        // Must follow label_buttons, 0.2 seconds earlier: the opponent is given the texts on the
        // buttons, and a live answer is matched against them.
        if (is_duel()) hand_choices_to_opponent();
    });
    after(clock_after, [this] { start_clock(); });
}

void gui_mg_7::make_buttons()
{
    for (std::size_t index = 0; index < buttons.size(); ++index) {
        // Pressing a choice sends take_pick_event to this window, which leads to score_pick.
        buttons[index] = widgets.add(createButtonTargeted<btn_choice_box>(
            button_places[index].x, button_places[index].y, buttons_layer(), {this, take_pick_event}));
        buttons[index]->game = self().as<gui_mg_7>();
    }
}

void gui_mg_7::label_buttons()
{
    if (std::ssize(shown.choices) < grammar::choices) {
        show_debug("gui_mg_7: a question has fewer than four choices");
        return report_non_fatal("scp_mg7_spawn_choice - Bad choice array");
    }
    // Only the first four choices are used, cut before the shuffle, so the content must have the
    // answer among them.
    std::vector<std::string> choices(shown.choices.begin(), shown.choices.begin() + grammar::choices);
    shuffle(choices);
    // The answer is compared exactly. split_choices keeps spaces, so " went" and "went" are
    // different texts.
    for (std::size_t index = 0; index < buttons.size(); ++index)
        buttons[index]->label(choices[index], choices[index] == shown.answer);
}

void gui_mg_7::start_clock()
{
    // Counting from one more shows the full ten at once, and runs out ten seconds later.
    scp_timer(
        grammar::timer_round + 1, 1, *this, clock_ran_out, [this](double left) { curr_timer = to_int(left); },
        dialog_is_open);
}

bool gui_mg_7::take_pick(std::string text, bool is_right)
{
    // Refuses a pick before the choices open, after the question is cleared, and a second one by
    // the same player.
    if (!timer_stat || phase != Phase::question || p_select) return false;
    if (is_duel()) {
        // The clock runs on for the opponent, whose pick is scored by it too.
        p_select = true;
        picked = std::move(text);
        last_right = is_right;
        return true;
    }
    // Stopping the countdown keeps curr_timer at the moment of the pick, which score_pick turns
    // into points.
    timer_stat = false;
    cancel_group(countdown_group);
    picked = std::move(text);
    last_right = is_right;
    return true;
}

void gui_mg_7::time_out()
{
    if (is_duel()) return duel_time_out();
    // A clock that runs out after a solo pick finds timer_stat off and changes nothing.
    if (!timer_stat || phase != Phase::question) return;
    timer_stat = false;
    cancel_group(countdown_group);
    picked = std::string(grammar::not_picked);
    last_right = false;
    // The sign stays full for 1.8 seconds and is gone at 2.3, just as score_pick books the miss.
    tween(time_up_alpha).from(1).to(0).delay(time_up_score - 0.5s).over(0.5s);
    Analytics_SendEvent(fmt::format("MG7RoundFailed_{}", granular));
    after(time_up_clear, [this] { clear_question(); });
    after(time_up_sound, [] { fxPlay(snd::mg_time_up); });
    after(time_up_score, [this] { score_pick(); });
}

void gui_mg_7::score_pick()
{
    const Record& record = records[std::min<std::size_t>(curr_round - 1, records.size() - 1)];
    const std::string mode_name = is_duel() ? "MP" : "SP";
    // Word, result and q_answer share one index per question, so they are written before the
    // counter moves on.
    l_word[curr_question] = picked;
    l_iscorrect[curr_question] = last_right;
    ++curr_question;
    if (last_right) {
        int points = grammar::answer_points(curr_timer, is_bonus_round);
        ++iCorrect;
        play_varied(snd::correct, 0.2);
        report_play(mode_name + "QuestionPassed");
        if (is_bonus_round) {
            // A duel shows its double points on the answer; the firework is the solo game's.
            if (!is_duel()) tween(double_alpha).from(1).to(0).delay(0.6s).over(0.4s);
            // The bonus comes last, so no wrong answer by now means all four were right. Only then
            // is the record reported as answered correctly, while a single wrong answer reports it
            // as wrong.
            if (wrong_in_round == 0) {
                report_play(mode_name + "RoundPassed");
                scp_mg_analytics_question_recycler_answer_correct(record.question_id);
            }
        }
        p_score += points;
        scp_mg_review_add_word_to_review_list(shown.answer);
    } else {
        ++iWrong;
        // Running out of time in the solo game has had its own sound, so the click is for a real
        // wrong pick.
        if (picked != grammar::not_picked) fxPlay(snd::click);
        // The count is raised before the comparison, so the round is reported as failed only at
        // its fourth wrong answer; the first three are failed questions.
        report_play(mode_name + (++wrong_in_round == grammar::questions_per_record ? "RoundFailed" : "QuestionFailed"));
        scp_mg_analytics_question_recycler_answer_wrong(record.question_id);
        scp_mg_review_add_incorrect_word(shown.answer);
    }
    if (is_duel()) {
        // These and p_score must be set before send_picked_answer, which reads them back through
        // own_answer.
        previous_answer = last_right ? 1 : 0;
        previous_picked = picked;
        // Against a bot there is no exchange to write to, and the answer just settles the
        // question.
        if (duel) duel->send_picked_answer();
        return settle_question();
    }
    after(clear_after_pick, [this] {
        clear_question();
        after(next_after_clear, [this] { next_step(); });
    });
}

void gui_mg_7::clear_question()
{
    // Leaving the question phase closes it to late picks from either side.
    phase = Phase::cleared;
    tween(texts_alpha).to(0).over(text_fade_out).ease(Ease::in_out_quad);
    remove_buttons();
}

void gui_mg_7::remove_buttons()
{
    // Emptying each slot is what makes ask_question and start_round build new buttons.
    for (auto& button : buttons) destroy_instance(std::exchange(button, {}));
}

void gui_mg_7::next_step()
{
    // Counts the question just played too: after the first, 3 are waiting and done is 1; after the
    // third it is 3 and the bonus is due; after the bonus it is 4.
    const int done = grammar::questions_per_record - static_cast<int>(q_passed.size());
    picked.clear();
    // With p_select off, own_answer gives nothing, so the last answer cannot be sent as the new
    // question's.
    p_select = e_select = false;
    if (done < grammar::question_rnd) {
        load_question(done);
        after(step_pause, [this] { ask_question(); });
    } else if (done == grammar::question_rnd) {
        load_question(done);
        // Set before start_round, which chooses the bonus intro by it; the points of the answer
        // are doubled by it as well.
        is_bonus_round = true;
        after(step_pause, [this] { start_round(); });
    } else if (curr_round >= grammar::max_rnd) {
        after(step_pause, [this] { is_duel() ? show_duel_results() : show_results(); });
    } else {
        is_bonus_round = false;
        wrong_in_round = 0;
        // Raised before anything is loaded, because both the record to play and the round named in
        // a duel's records follow from it.
        ++curr_round;
        if (!against_live_opponent()) {
            load_question(0);
            return after(step_pause, [this] { start_round(); }), void();
        }
        // The next round waits until both sides hold its record: the guest takes the host's once it comes.
        duel->round_changed();
        q_passed.clear();
        // A guest loads nothing itself: take_host_round fills q_passed and puts its first question
        // on screen.
        if (is_host) {
            load_question(0);
            write_host_round();
        }
        // Both sides stop here, the host too, until the pair of "round_ready" records lets
        // start_round run.
        hold_at(Hold::round_start);
    }
}

void gui_mg_7::show_results()
{
    phase = Phase::results;
    is_bonus_round = false;
    // Solo stars start at 1 even for no points, unlike duel_stars, which can give 0.
    star_won = grammar::stars_for(p_score);
    end_game({.stars_won = star_won,
              .iCorrect = iCorrect,
              .iWrong = iWrong,
              .p_score = static_cast<double>(p_score),
              .details = GrammarResult{.max_rnd = grammar::max_rnd,
                                       .question_rnd = grammar::question_rnd,
                                       .bonus_rnd = grammar::bonus_rnd,
                                       .l_word = l_word,
                                       .q_answer = q_answer,
                                       .l_iscorrect = l_iscorrect}},
             {.cards_after = cards_after, .mode = "SP"});
    Analytics_SendEvent(fmt::format("MG7Complete_{}", granular));
}

} // namespace wb
