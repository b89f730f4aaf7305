/*
 * Runs the topic game as a row of numbered steps. A dialog, panel or button ends its step by
 * sending `advance`; `move_on` then raises `gameplay_state` by one and `run_current_step` starts
 * what belongs to the new value. The panels write their answers into the game's public fields
 * before they send it, and the two grading steps read them there, report the play and put a result
 * page and cards on timers. Part one stays in its grading step until `on_step` finds the card
 * round over and offers the button to part two.
 */
#include "minigames/speaking/topic_talk/gui_mg_3.hpp"

#include "art/kit.hpp"
#include "core/audio.hpp"
#include "core/clock.hpp"
#include "core/globals.hpp"
#include "core/layers.hpp"
#include "core/numbers.hpp"
#include "core/timers.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/framework/guides.hpp"
#include "minigames/framework/result/gui_mg_result.hpp"
#include "minigames/framework/stars.hpp"
#include "minigames/speaking/topic_talk/gui_mg_3_questions.hpp"
#include "minigames/speaking/topic_talk/gui_mg_3_userinput.hpp"
#include "minigames/speaking/topic_talk/topic_talk_result.hpp"
#include "player/_player.hpp"
#include "rewards/fwd.hpp"
#include "rewards/rewards.hpp"
#include "runtime/listeners.hpp"
#include "screens/tutorial/guides/_girls.hpp"
#include "screens/tutorial/guides/guides.hpp"
#include "server/http/requests.hpp"
#include "server/telemetry/analytics.hpp"
#include "speech/listening.hpp"
#include "town/screens_above.hpp"
#include "ui/buttons/answer_buttons.hpp"
#include "ui/buttons/close_buttons.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/dialogs/dialog_guard.hpp"
#include "ui/drawing/panels.hpp"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace wb {

namespace {
const plays<gui_mg_3> plays_topic_talk_game{topic_talk_game};
} // namespace

namespace {

constexpr int first_part = 1;
constexpr int second_part = 2;

constexpr Vec2 exit_button_at{screen_width - 48, 48};
// Only where a panel object is made; each panel sets its own closed and open places in
// `on_create`.
constexpr Vec2 panel_made_at{screen_centre.x, 1440};
constexpr int panel_layer = layer_girls - 5;
constexpr Seconds check_marks_again = 1.5s;
// Any answer to a question sends the guides away, which takes them this long.
constexpr Seconds replay_step_after = 1.6s;
constexpr Seconds marks_post_after = 0.05s;
/// The guides leave before a result page comes, which would stand behind them.
constexpr Seconds guides_gone = p_girl::show_time + p_girl::fade_time + _girls::hide_time;
constexpr Seconds cards_settle = 1s; ///< A card round that was asked for may take this long to show.

// `read_topic` takes the fields by position, so this order must match its indices 0 to 6. A field
// put in the middle would shift the times, the word goal or the answer key.
const std::vector<std::string> topic_fields{"Topic_Title_String", "Topic_Question_String", "Topic_Question_NPC_Reply",
                                            "Review_Timer",       "Spoken_Word_Count",     "Speaking_Timer",
                                            "Answer_Key"};

} // namespace

void gui_mg_3::on_create()
{
    Super::on_create();
    detect_microphone();
    // The keys count from 1 and the array from 0: `sQuestText[0]` gets "mg3_q1" and
    // `sQuestText[4]` gets "mg3_q5".
    for (int i = 0; i < statements; ++i) sQuestText[i] = localizedString(fmt::format("mg3_q{}", i + 1));
    // `finish` comes back to `on_user_event` below, while `restart` has no case there and goes on
    // to the base class.
    set_up_game({.mg_index = 3, .restart_event = restart, .finish_event = finish});
}

void gui_mg_3::on_destroy()
{
    perform_event<gui_mg_result>(gui_mg_result::open_or_close);
    Super::on_destroy();
}

void gui_mg_3::on_questions_ready()
{
    if (read_topic()) start_game();
}

/// The one topic of the game. Without one the window goes back to the selection.
bool gui_mg_3::read_topic()
{
    if (!take_questions(1)) return false;
    current_question_id = scheduled_words_list.front().id;
    const auto fields = scp_mg_analytics_question_recycler_read_record_meta_data(current_question_id, topic_fields);
    if (!fields) {
        give_up();
        scpGetUserConfirm({.title = "error", .body = "game_data_error", .isAcknowledge = true});
        return false;
    }
    const auto& field = *fields;
    sTopic = field[0];
    sQuestion = field[1];
    sReply = field[2];
    // These replace the defaults of 15, 75 and 45. Later steps use the two times as whole seconds
    // and the goal as a number of words.
    iReviewTime = to_int(zero_or_value(field[3]));
    iWordCountGoal = to_int(zero_or_value(field[4]));
    iSpeakTime = to_int(zero_or_value(field[5]));
    sAnswerKey = field[6];
    return true;
}

void gui_mg_3::on_opened()
{
    // The exit button is the game's own: it comes and goes with the parts.
    event_after(global().g_ui_time / 2 + 0.05s, run_step);
}

void gui_mg_3::on_user_event(int event)
{
    switch (event) {
    case first_step:
    case run_step: return run_current_step();
    case advance: return move_on();
    case cancel_exit: return cancel_exit_question();
    case finish:
        // Set once part two is graded. From then on no question stands before leaving, and a guide
        // may still be on the screen.
        if (exit_skips_question) send_guides_away();
        return finish_minigame();
    default: return Super::on_user_event(event);
    }
}

void gui_mg_3::move_on()
{
    // The range check keeps the cast below inside the enum: from `grade_two`, 9, one more advance
    // gives `over`, 10, and there the count stops.
    if (did_shutdown_game || gameplay_state >= over) return;
    // The statements are left by their own button only. Another advance while they are open is a late one of the
    // step before, such as the reply's button tapped as its time ran out: it left them on the screen, unmarked, over
    // the rest of the game.
    if (gameplay_state == marking && questions_panel && !questions_panel->has_handed_over()) return;
    if (gameplay_state == grade_one) {
        perform_event<gui_mg_result>(gui_mg_result::open_or_close);
        // The reference is emptied before the button is dismissed, so nothing later takes the
        // leaving button for a usable one.
        perform_event(std::exchange(btn_next, {}), btn_parent::dismiss);
    }
    gameplay_state = static_cast<State>(gameplay_state + 1); // The steps follow in their order.
    run_current_step();
}

// Starts the step that `gameplay_state` names, without changing it. It runs on entering a step and
// again after a cancelled exit, so each panel is created only if there is none: a second one would
// start without the marks or words held by the first.
void gui_mg_3::run_current_step()
{
    if (did_shutdown_game) return;
    scp_mg_analytics_set_current_round(gameplay_state);
    switch (gameplay_state) {
    case intro: make_exit_button(); return play_dialog(intro);
    case intro_zar:
    case question:
    case reply:
    case part_two_help: return play_dialog(gameplay_state);
    case marking:
        play_dialog(marking);
        if (questions_panel)
            questions_panel->event_after(check_marks_again, gui_mg_3_questions::check);
        else
            questions_panel = create<gui_mg_3_questions>(panel_made_at, panel_layer);
        return;
    case grade_one: return grade_part_one();
    case part_two_intro:
        // Grading part one took the exit button away, so part two makes its own. When this step is
        // played again, the button is still there and is kept.
        if (!quit_button) make_exit_button();
        return play_dialog(part_two_intro);
    case speaking:
        play_dialog(speaking);
        if (!speech_panel) speech_panel = create<gui_mg_3_userinput>(panel_made_at, panel_layer);
        return;
    case grade_two: return grade_part_two();
    default: return;
    }
}

void gui_mg_3::make_exit_button()
{
    // The intro asks for a button without looking for one, so a replay of it would leave two on
    // top of each other if the old one were not dismissed first.
    perform_event(std::exchange(quit_button, {}), btn_parent::dismiss);
    quit_button = widgets.add(createButtonTargeted<btn_gui_confirm_no>(
        exit_button_at.x, exit_button_at.y, result_layer() - 2, {this, finish}, {.parent = {this, cancel_exit}}));
    quit_button->game_mode = mg_index;
    quit_button->message = granular;
    quit_button->game_time = game_time;
    quit_button->skip_confirm = exit_skips_question;
}

/// The learner stays: the step is played again, and the reply's question first.
void gui_mg_3::cancel_exit_question()
{
    if (gameplay_state == reply) gameplay_state = question;
    // Running `grade_two` again would report the play and record the ending a second time. `over`
    // has no case in `run_current_step`, so the replay below does nothing.
    if (gameplay_state == grade_two) gameplay_state = over;
    event_after(replay_step_after, run_step);
}

void gui_mg_3::on_key_release(Key key)
{
    // With a dialog already open, the key must not put a second question over it; nor does it ask
    // while cards are owed.
    if (key != Key::back || closed || did_shutdown_game || owes_cards() || dialog_is_open()) return;
    scpGetUserConfirm({.owner = this,
                       .title = "",
                       .body = "confirm_exit",
                       .on_yes = [this] { user_event(finish); },
                       .on_no = [this] { cancel_exit_question(); }});
}

// Only five right marks pass. Four report `RoundFailed` and count as a wrong answer for the
// recycler, yet the stars are still worked out from the four.
void gui_mg_3::grade_part_one()
{
    send_guides_away();
    // The exit button and an open exit question both go before the grading. Answering no to a
    // question left open would run the current step again, and so grade the part twice.
    if (quit_button) quit_button->lock();
    perform_event(std::exchange(quit_button, {}), btn_parent::dismiss);
    destroy_all<p_gui_user_confirm>();

    game_one_correct = count_right_marks(sAnswerKey, user_answer_string);
    const bool passed = game_one_correct == statements;
    report_play(passed ? "RoundPassed" : "RoundFailed");
    stars_game_one = scp_mg_reward_star(mg_index, game_one_correct);

    const int cards = stars_game_one;
    const bool nothing_right = game_one_correct == 0;
    // The result page comes after `guides_gone` and the cards 1.8 UI times later, so the page is
    // asked for first. Keeping the call in a member lets `card_round_is_over` tell that the cards
    // have not been requested yet.
    waiting_for_results_screen = after(guides_gone + global().g_ui_time * 1.8, [this, cards, nothing_right] {
        cards_asked_at = uptime();
        scp_delayed_context(context_action::reward_cards,
                            {.round = {.flips = cards}, .source = "mg3", .nothing_right = nothing_right});
    });
    // Without an online account or a connection nothing is posted, and the rest of the grading
    // goes on as usual. Marks of "1-0-1-0-0" are posted as "1-0-1-0-0,".
    if (global().is_online_account && is_online())
        after(marks_post_after, [this] {
            scp_http_request_post(
                {}, "set_player_mg_data.php",
                {{"id", std::to_string(the<_player>().iUID)}, {"mg", "3"}, {"data", user_answer_string + ","}});
        });
    if (passed)
        scp_mg_analytics_question_recycler_answer_correct(current_question_id);
    else
        scp_mg_analytics_question_recycler_answer_wrong(current_question_id);
    after(guides_gone, [this] { show_result(part_result(first_part)); });
}

void gui_mg_3::grade_part_two()
{
    game_two =
        grade_speech(count_words(s_user_string_game_two), i_user_pauses_game_two, iWordCountGoal, cats_difficulty);
    // Passing depends on the words alone: with a goal of 75, a talk of 74 words reports
    // `RoundFailed` however few pauses it has. The pauses count only in `grade_speech`.
    report_play(count_words(s_user_string_game_two) >= iWordCountGoal ? "RoundPassed" : "RoundFailed");
    game_two_correct = game_two.correct;
    game_two_wrong = game_two.wrong;
    stars_game_two = game_two.stars;
    // The flag serves `finish` and any button made later. A button that already exists took its
    // own copy when it was made, so it has to be told separately.
    exit_skips_question = true;
    if (quit_button) quit_button->skip_confirm = true;
    send_guides_away();
    // The score is part one's; the achievements count both parts.
    const GameEnding ending{.cards_after = guides_gone + global().g_ui_time * 2.5,
                            .score = stars_game_one,
                            .achievement_stars = stars_game_one + stars_game_two,
                            .nothing_right = game_two_correct == 0};
    record_ending(stars_game_two, ending);
    after(guides_gone, [this] { show_result(part_result(second_part)); });
    offer_cards(stars_game_two, ending);
}

// Both parts are scored out of five. Three right statements give 3 * 100 / 5 = 60. Part two takes
// the pause points off the word points: 4 and 1 give 60, while 1 and 3 give -40, which the clamp
// raises to 0.
MinigameResult gui_mg_3::part_result(int stage) const
{
    MinigameResult result;
    TopicTalkResult talk{.result_stage = stage};
    if (stage == first_part) {
        result.stars_won = stars_game_one;
        result.iCorrect = game_one_correct;
        result.total_score = std::clamp(game_one_correct * 100.0 / statements, 0.0, 100.0);
        talk.s_correct = localizedString("mg3_results1");
    } else {
        result.stars_won = stars_game_two;
        result.iCorrect = game_two_correct;
        result.iWrong = game_two_wrong;
        result.total_score = std::clamp((game_two_correct - game_two_wrong) * 100.0 / statements, 0.0, 100.0);
        talk.s_words = localizedString("mg3_results2");
        talk.s_errors = localizedString("mg3_results3");
        talk.has_feedback = game_two.has_feedback;
        talk.s_feedback = localizedString(game_two.about_pauses ? "mg3_fail_pauses" : "mg3_fail_short");
    }
    result.details = talk;
    return result;
}

// The round counts as over only when the delayed request has run, no cards are owed, no card
// window exists and `cards_settle` has passed since the request. Without that last wait, the
// moment between the request and the first card would look like the end, and the next button would
// come too early.
bool gui_mg_3::card_round_is_over() const
{
    return !waiting_for_results_screen.pending() && !owes_cards() && !exists<gui_card_reward>() &&
           uptime() - cards_asked_at >= cards_settle;
}

void gui_mg_3::on_step()
{
    Super::on_step();
    if (did_shutdown_game) return;
    if (gameplay_state == grade_one) offer_next_button();
}

/// After part one's cards: on to part two, from where a result's finish stands, on the panel's lower edge.
void gui_mg_3::offer_next_button()
{
    // This is tried on each step while part one's grade stands, so the test for `btn_next` is what
    // keeps it to one button.
    if (btn_next || !card_round_is_over()) return;
    const Vec2 at = gui_mg_result::finish_at;
    btn_next = widgets.add(
        createButtonTargeted(*chatter_next_button.type(), at.x, at.y, result_layer() - 1, {this, advance}, {}));
}

void gui_mg_3::on_closing()
{
    closing_mg = true;
    cancel_group(countdown_group);
    // The panels are windows of their own and would not leave with this one, so each is sent its
    // event here.
    perform_event(questions_panel, gui_mg_3_questions::open_or_close);
    perform_event(speech_panel, gui_mg_3_userinput::open_or_close);
    send_guides_away();
    Super::on_closing();
}

void gui_mg_3::on_draw_interface()
{
    if (openness <= 0) return;
    // A guide's bubble would cover it.
    if (exists<gui_mg_result>() || std::ranges::any_of(listeners<GuideBubble>(), &GuideBubble::bubble_is_open)) return;
    // Lets the ribbon travel with the window: at the screen's centre the shift is 0, and with the
    // window 200 to the right of it the ribbon is drawn 200 further right.
    const Placed moving({.x = x - screen_centre.x, .alpha = openness});
    draw_title_ribbon(Rect::centred(screen_centre.x, 48, 420, 72), localizedString("game_3"), tone::purple);
}

} // namespace wb
