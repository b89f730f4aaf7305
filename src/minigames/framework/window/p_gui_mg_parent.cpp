/*
 * Carries a minigame window through its life, from loading to the hand-over to the next screen.
 * set_up_game takes the game's number and events and, for games on the question recycler, loads
 * their data; take_questions and start_game then bring the window up, and end_game records the
 * outcome, shows the result and offers cards. Restarting, finishing and giving up pass through
 * leave_for, which stores the next action in context and closes. on_closing shuts services down,
 * and on_destroy sends that action on through forward. did_shutdown_game and has_ended keep late
 * events and second endings out.
 */
#include "minigames/framework/window/p_gui_mg_parent.hpp"

#include "accounts/logout.hpp"
#include "minigames/framework/traits.hpp"

#include "art/kit.hpp"
#include "core/globals.hpp"
#include "core/timers.hpp"
#include "learning/_QR_system.hpp"
#include "minigames/actions.hpp"
#include "minigames/framework/catalogue.hpp"
#include "minigames/framework/layers.hpp"
#include "minigames/framework/progress/cefr.hpp"
#include "minigames/framework/progress/scores.hpp"
#include "minigames/framework/result/gui_mg_result.hpp"
#include "player/currencies.hpp"
#include "player/mission_progress.hpp"
#include "rewards/fwd.hpp"
#include "rewards/rewards.hpp"
#include "screens/social/social_actions.hpp"
#include "server/telemetry/analytics.hpp"
#include "speech/fwd.hpp"
#include "speech/voice.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/gui_context_box.hpp"
#include "town/interaction/hud/hud.hpp"
#include "town/screens_above.hpp"
#include "town/town.hpp"
#include "town/town_scene.hpp"
#include "ui/buttons/answer_buttons.hpp"
#include "ui/buttons/close_buttons.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/dialogs/dialog_guard.hpp"
#include "ui/dialogs/loading.hpp"

#include <algorithm>

#include <fmt/format.h>

namespace wb {

namespace {
const plays<gui_mg_background> plays_minigame_backdrop{minigame_backdrop};
} // namespace

namespace {

constexpr Vec2 quit_button_at{screen_width - 60, 56};
constexpr int scorecard_view = 5;

// Shared by offer_cards and on_game_end, so both order the same cards; game 4 with 3 stars asks
// for 3 flips from "mg4".
CardOrder cards_of(int mg_index, int flips, bool nothing_right)
{
    return {.round = {.flips = flips}, .source = fmt::format("mg{}", mg_index), .nothing_right = nothing_right};
}

} // namespace

void p_gui_mg_parent::on_create()
{
    Super::on_create();
    depth = std::min(depth, layer_minigames);
    review_window = self();
    game_time = uptime();
    prol_skip = global().prol_skip ? "ProlSkip" : "";
    tut_skip = global().tutor_skipped ? "TutSkip" : "";
    set_transition(x < 0 ? Transition{.closed_at = position(), .open_at = screen_centre} : Transition{.fade = true});
    set_hud_buttons_disabled(true);
}

// Whatever transition a game asks for, stays is set, so closing alone does not remove the object;
// on_closing arranges its end.
void p_gui_mg_parent::set_transition(Transition way)
{
    way.stays = true; // Until its uploads are done.
    Super::set_transition(way);
}

void p_gui_mg_parent::set_up_game(const GameSetup& setup)
{
    mg_index = setup.mg_index;
    restart_event = setup.restart_event;
    finish_event = setup.finish_event;
    const MinigameTraits& traits = minigame_traits(mg_index);
    qr_module_number = traits.question_module;
    scp_prepare_mg_for_analytics(mg_index, traits.data_file != 0 ? traits.data_file : traits.question_module);
    // Games without the recycler stop here and keep the context they already have, which
    // finish_minigame later uses.
    if (!asks_recycler()) return;

    context = context_action::minigame(mg_index);
    show_minigame_background();
    scp_prepare_mg_for_question_recycler(*this);
    granular = scp_translate_granular(current_step());
    scp_mg_analytics_question_recycler_load_data();
}

void p_gui_mg_parent::on_user_event(int event)
{
    if (event == open_or_close && !did_shutdown_game) return toggle_window();
    // finish_event can itself be no_event, so an event of that value must not reach the
    // comparisons below.
    if (event == no_event) return;
    if (event == finish_event) return finish_minigame();
    if (event == restart_event) return restart_minigame();
}

void p_gui_mg_parent::on_alarm(int number)
{
    if (number != questions_ready_alarm || did_shutdown_game) return;
    granular = scp_translate_granular(current_step());
    on_questions_ready();
}

// Asks for wanted questions and accepts at_least, or wanted itself when that is absent: with 6
// found, (10, 4) goes on and (10) gives up. On false the window is leaving or gone, so the caller
// must stop.
bool p_gui_mg_parent::take_questions(int wanted, std::optional<int> at_least)
{
    scp_mg_analytics_question_recycler_get_questions_scheduled_for_now(wanted);
    if (!alive()) return false;
    granular = scp_translate_granular(current_step());
    if (std::ssize(scheduled_words_list) >= at_least.value_or(wanted)) return true;
    give_up();
    return false;
}

void p_gui_mg_parent::give_up()
{
    scp_destroy_loading_gui();
    leave_for(context_action::learn);
}

void p_gui_mg_parent::start_game()
{
    // The loading popup goes even if the game was shut down meanwhile, as no window will open to
    // replace it.
    scp_destroy_loading_gui();
    if (!did_shutdown_game) open_window();
}

void p_gui_mg_parent::on_opening()
{
    scp_mg_funnel(mg_index, prol_skip, tut_skip, granular);
}

void p_gui_mg_parent::on_opened()
{
    if (finish_event == no_event || has_ended) return;
    quit_button = widgets.add(createButtonTargeted<btn_gui_confirm_no>(quit_button_at.x, quit_button_at.y,
                                                                       result_layer() + 1, {this, finish_event}));
    quit_button->game_mode = mg_index;
    quit_button->message = granular;
    quit_button->game_time = game_time;
    quit_button->round_count = mg_progress;
}

void p_gui_mg_parent::on_end_step()
{
    if (!closed && is_running()) scp_mg_analytics_step(*this);
}

void p_gui_mg_parent::on_key_release(Key key)
{
    if (key != Key::back || closed || finish_event == no_event) return;
    if (owes_cards() || dialog_is_open()) return;
    if (has_ended) return step_back_after_end();
    if (quit_button) return quit_button->tap();
    // finish_event is copied into the callback; it goes through user_event and so ends in
    // finish_minigame.
    scpGetUserConfirm(
        {.owner = this, .title = "confirm", .body = "confirm_exit", .on_yes = [this, event = finish_event] {
             user_event(event);
         }});
}

// Tries the review's screens before the result: the word's close button, then the review's back
// button, then the result's finish button. A review without its back button swallows the key, so
// the result is not finished from under it.
void p_gui_mg_parent::step_back_after_end()
{
    // The game is over, so there is nothing left to ask: the key goes back as the buttons on screen do.
    if (b_close_review_word) return b_close_review_word->tap();
    if (review) {
        if (b_review_back) b_review_back->tap();
        return;
    }
    for (gui_mg_result* screen : all<gui_mg_result>())
        if (screen->b_finish && !screen->closed) return screen->b_finish->tap();
}

void p_gui_mg_parent::record_answer(int question_id, bool is_right, const std::string& word)
{
    ++(is_right ? iCorrect : iWrong);
    if (is_right) {
        scp_mg_analytics_question_recycler_answer_correct(question_id);
        scp_mg_review_add_word_to_review_list(word);
    } else {
        scp_mg_analytics_question_recycler_answer_wrong(question_id);
        scp_mg_review_add_incorrect_word(word);
    }
}

void p_gui_mg_parent::report_play(std::string_view what) const
{
    Analytics_SendEvent(fmt::format("MG{}{}_{}", mg_index, what, granular));
}

// The ending is recorded first because has_ended bars a second call, and the result is up before
// cards are offered, since their callback builds its buttons.
void p_gui_mg_parent::end_game(const MinigameResult& result, const GameEnding& ending)
{
    if (has_ended || did_shutdown_game) return;
    record_ending(result.stars_won, ending);
    // The wave that stood for the last word heard has nothing more to say, and would stand over the result.
    destroy_all<obj_sound_wave>();
    show_result(result, ending.duel)->offers_review = ending.has_review;
    GameEnding paid = ending;
    paid.nothing_right = paid.nothing_right || !anything_right(result);
    offer_cards(result.stars_won, paid);
}

void p_gui_mg_parent::record_ending(int stars, const GameEnding& ending)
{
    has_ended = true;
    report_play(ending.mode + "Complete");
    if (ending.sends_result_view)
        Analytics_SendEvent(fmt::format("ShowMG{}{}Result", mg_index, ending.mode), as_screen_view);
    perform_event(std::exchange(quit_button, {}), btn_parent::dismiss);
    scp_finish_mg_achievement_tracking(mg_index, ending.achievement_stars.value_or(stars));

    // Game 4 reports "mg_4_play" and "mg_play" when not a duel; as a duel it reports
    // "mg_4_mpplay", and "mg_4_mpwin" as well if won.
    report_mission_progress_after(1s, fmt::format("mg_{}_{}", mg_index, ending.duel ? "mpplay" : "play"), 1);
    if (!ending.duel) report_mission_progress_after(1.2s, "mg_play", 1);
    if (ending.won_duel) report_mission_progress_after(1s, fmt::format("mg_{}_mpwin", mg_index), 1);

    scp_player_save();
    post_mg_score(mg_index, ending.score.value_or(std::min(stars, most_stars)));
    scp_mg_analytics_game_completed();
}

Ref<gui_mg_result> p_gui_mg_parent::show_result(MinigameResult result, bool duel)
{
    result.parent = id;
    result.restart_event = restart_event;
    result.finish_event = finish_event;
    return scp_create_gui_mg_result(mg_index, result_layer(), result, duel);
}

void p_gui_mg_parent::offer_cards(int stars, const GameEnding& ending)
{
    Callback then;
    // The callback builds the result's buttons once the cards are closed; it stays empty when the
    // ending has its own.
    if (!ending.has_own_buttons) then = {Target::all<gui_mg_result>(), gui_mg_result::build_buttons};
    // Bars restart, finish and the back key through owes_cards during the delay.
    awaits_cards = true;
    cards_due = stars;
    cards_for_nothing_right = ending.nothing_right;
    after(ending.cards_after, [this, then] {
        awaits_cards = false;
        // However little was won, the round has a card: a duel lost without a point, too, deals one.
        if (!global().award_cards || !is_defined<gui_card_reward>()) return then.run();
        CardOrder order = cards_of(mg_index, cards_due, cards_for_nothing_right);
        order.closed = then;
        scp_delayed_context(context_action::reward_cards, order);
    });
}

bool p_gui_mg_parent::owes_cards() const
{
    return awaits_cards || exists<gui_card_reward>();
}

/// A card screen that opens now pays its cards unseen.
void p_gui_mg_parent::on_game_end()
{
    // Once the delayed call has run, awaits_cards is false, so cards already handed to a card
    // screen are not paid again here.
    if (awaits_cards && global().award_cards) open_card_reward(cards_of(mg_index, cards_due, cards_for_nothing_right));
}

void p_gui_mg_parent::restart_minigame()
{
    if (did_shutdown_game || owes_cards()) return;
    // play_again keeps forward from turning to the scorecard, and keep_qr_warm is passed on when
    // the recycler saves.
    keep_qr_warm = play_again = true;
    leave_for(context_action::minigame(mg_index));
}

void p_gui_mg_parent::finish_minigame()
{
    if (did_shutdown_game || owes_cards()) return;
    leave_for(asks_recycler() ? context_action::learn : context);
}

void p_gui_mg_parent::replay_after_speech_failure()
{
    forget_score_card_return();
    keep_qr_warm = true;
    leave_for(scp_get_mg_action_id(mg_index));
}

void p_gui_mg_parent::leave_for(ActionRequest action)
{
    // The first action to arrive wins; a later one cannot replace context once the shutdown has
    // begun.
    if (did_shutdown_game) return;
    context = std::move(action);
    // A window that is not open has nothing to close, so its shutdown is run directly. The
    // qualified name calls this class's version even where a derived game overrides it.
    if (closed)
        p_gui_mg_parent::on_closing();
    else
        close_window();
}

void p_gui_mg_parent::on_closing()
{
    // Set first, so that events raised by the steps below find the game already shut.
    did_shutdown_game = true;
    cancel_calls();
    scp_dismiss_timers_by_object_id(this);
    stt_close();
    tts_stop_speaking();
    scp_mg_review_destroy();
    perform_event<gui_mg_result>(gui_mg_result::open_or_close);
    perform_event<gui_load_screen_speech>(open_or_close);
    scp_mg_analytics_stop_and_save();
    // Without the recycler the window removes itself after open_time; otherwise the data is saved
    // first and _QR_system is told to close the minigame.
    if (!asks_recycler()) {
        destroy_after(open_time);
        return;
    }
    scp_mg_analytics_question_recycler_save_data_to_xml(true, keep_qr_warm);
    perform_event<_QR_system>(_QR_system::close_minigame);
}

void p_gui_mg_parent::on_destroy()
{
    Super::on_destroy();
    // Repeated from on_closing for a window destroyed without being closed.
    scp_mg_review_destroy();
    perform_event<gui_mg_result>(gui_mg_result::open_or_close);
    // Opening it again would only fail again.
    if (qr_infinite_loop_shut_down_QR) context = context_action::learn;
    forward();
    // The start flags are spent once a game ends, except after the placement game or while
    // gui_mg_0 exists.
    if (mg_index != placement_game && !exists<gui_mg_0>())
        global().mg_first = global().prol_skip = global().tutor_skipped = false;
}

void p_gui_mg_parent::forward()
{
    const auto town = first<_town>();
    // A replay outranks the scorecard, and the town's request is cleared once honoured so that it
    // works for one game.
    const bool to_scorecard = town && town->go_to_scorecard_on_finish && !play_again;
    if (to_scorecard) {
        town->go_to_scorecard_on_finish = false;
        context = {context_action::profile, {scorecard_view}};
        should_forward = true;
    }
    if (to_scorecard || mg_index == placement_game) destroy_all<gui_mg_background>();
    set_hud_buttons_disabled(to_scorecard);
    // The delay hangs on the context box because this window is being destroyed; the action is
    // captured as a copy for the same reason.
    if (const auto box = first<gui_context_box>(); box && should_forward)
        box->after(open_time * 2, [action = context] { scp_delayed_context(action); });
}

void gui_mg_background::on_draw_interface()
{
    draw_sprite(spr::landscape, 0, 0, {.alpha = image_alpha});
}

void show_minigame_background(double already_shown)
{
    if (exists<gui_mg_background>()) return;
    const Ref<gui_mg_background> backdrop =
        create<gui_mg_background>(screen_centre.x, screen_centre.y, layer_minigame_background);
    // Fading in behind a screen that fades out with the same picture, it would let the town show through the two.
    backdrop->image_alpha = std::clamp(already_shown, 0.0, 1.0);
    // A start of 0.4 fades up to 1 from there; a start of 1 or more is whole at once and needs no
    // tween.
    if (backdrop->image_alpha < 1) backdrop->tween(backdrop->image_alpha).to(1).over(0.2s);
}

void forget_minigame_start(int action)
{
    // Game numbers start at 1: first_minigame + 6 is game 7, while actions before first_minigame
    // give 0 or less and are ignored.
    const int mg = action - context_action::first_minigame + 1;
    if (mg > 0 && minigame_window(mg)) forget_any_minigame_start();
}

void forget_any_minigame_start()
{
    // A game still loading takes its popup and backdrop down itself as it opens.
    const auto games = all<p_gui_mg_parent>();
    if (std::ranges::any_of(games,
                            [](const p_gui_mg_parent* game) { return game->closed && !game->did_shutdown_game; }))
        return;
    // One already open has put its popup away: this one came with a second way in, and would cover the game for good.
    scp_destroy_loading_gui();
    // A game still present keeps its backdrop; with none left it goes too, and the context row
    // returns.
    if (!games.empty()) return;
    destroy_all<gui_mg_background>();
    restore_context_row();
}

namespace {

// Ties the same clean-up to the logout's minigame_start step.
const LogoutSteps minigame_start_forgotten{{LogoutStep::minigame_start, forget_any_minigame_start}};

} // namespace

} // namespace wb
