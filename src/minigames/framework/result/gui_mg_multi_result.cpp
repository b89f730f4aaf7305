/*
 * Runs the result screen of a duel, from the scores and badges to the answer pages and the
 * rematch. The read_results event loads the DuelResult once, settles the outcome and schedules
 * badges and medal; build_buttons adds the controls. Button presses come back as the action event,
 * with action_id telling them apart. Rematch messages arrive in async_rematch_responder, while the
 * close button, the timer and a lost link all end the wait in stop_waiting_for_rematch. The flags
 * rematch_requested, rematch_opponent_requested, rematch_accepted and rematch_over decide which of
 * these steps still apply.
 */
#include "minigames/framework/result/gui_mg_multi_result.hpp"
#include "minigames/framework/traits.hpp"

#include "art/duels.hpp"
#include "art/kit.hpp"
#include "core/globals.hpp"
#include "core/layers.hpp"
#include "core/text.hpp"
#include "core/word_wrap.hpp"
#include "minigames/framework/catalogue.hpp"
#include "minigames/framework/progress/unlocks.hpp"
#include "minigames/framework/result/duel_badges.hpp"
#include "minigames/framework/result/summaries.hpp"
#include "minigames/framework/stars.hpp"
#include "minigames/framework/window/p_gui_mg_parent.hpp"
#include "multiplayer/_async_TCP.hpp"
#include "multiplayer/enemy_player.hpp"
#include "multiplayer/pieces/duel_emotes.hpp"
#include "multiplayer/rematch.hpp"
#include "player/_player.hpp"
#include "runtime/log.hpp"
#include "runtime/values.hpp"
#include "town/town.hpp"
#include "ui/buttons/answer_buttons.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/buttons/close_buttons.hpp"
#include "ui/dialogs/confirm_request.hpp"

#include <algorithm>
#include <cmath>

namespace wb {

class result_banner;

namespace {

constexpr double badge_above = 100;
constexpr double loser_badge_above = 55;
constexpr Seconds badges_after = 1s;
// The badges come after 1 s and live for 6 s, so the medal appears just as they go.
constexpr Seconds medal_after = 7s;
constexpr double arrows_above = 100;
// Distances from the screen centre, mirrored for the two columns. The learner's arrows stand at
// -455 and -145 and the opponent's at 145 and 455, with the next page at the right in both.
constexpr double arrow_near = 145;
constexpr double arrow_far = 455;
constexpr double arrow_scale = 0.7;
constexpr double rematch_above = 100;
constexpr Vec2 rematch_close_at{screen_centre.x + 380, 120};
// Bounds the stored lines, the arrows and the page numbers alike; a longer duel shows its first
// six rounds.
constexpr int most_pages = 6;
/// The rematch button stands in the "VS" column, a little narrower than it.
constexpr double rematch_diameter = gui_mg_multi_result::vs_area.width - 12;

} // namespace

double gui_mg_multi_result::full_score(int mg)
{
    // read_duel divides by this, so a game that uses this screen needs a full score above 0 in its
    // traits.
    return minigame_traits(mg).duel_result.full_score;
}

std::string gui_mg_multi_result::round_line(const std::vector<std::string>& row, int round)
{
    // Only what was recalled is joined: a round left short ("Too slow!" in round 5) showed a dash for each word
    // never given, "Too slow! - - - -". The dots above the line tell how many were missed.
    std::vector<std::string> recalled;
    // Round 0 has one word and each later round one more, so the line for round 2 looks at no more
    // than three places. A shorter row ends it sooner.
    for (int place = 0; place <= round && place < std::ssize(row); ++place)
        if (!trimmed(row[place]).empty()) recalled.push_back(summary::shown_answer(row[place]));
    return join_wrapped(recalled, " - ", page_wrap, page_style);
}

void gui_mg_multi_result::on_create()
{
    // When singleton() returns true, the base set-up is skipped and this object builds nothing.
    if (singleton()) return;
    Super::on_create();
}

void gui_mg_multi_result::on_destroy()
{
    // An accepted rematch gets here straight from destroy(), so these objects are removed here and
    // not left to the closing steps.
    opponent_arrows.destroy();
    destroy_instance(medal);
    destroy_instance(btn_rematch);
    destroy_instance(btn_rematch_cancel);
    destroy_instance(old_opponent); // A live opponent's object leaves the duel server as it goes.
    Super::on_destroy();
}

void gui_mg_multi_result::on_user_event(int event)
{
    switch (event) {
    case read_results: return read_duel();
    case build_buttons: return add_duel_buttons();
    case action: return do_duel_action();
    case end_rematch_wait: return stop_waiting_for_rematch();
    default: return Super::on_user_event(event);
    }
}

void gui_mg_multi_result::read_duel()
{
    // Both the event and add_duel_buttons can lead here. A second pass would append the lines
    // again and schedule a second set of badges and a second medal.
    if (start_draw) return;
    duel = result.details_as<DuelResult>();
    destroy_all<result_banner>();
    // Against a live opponent the session poll stops and the link gets the rematch responder, so
    // that an offer can arrive while the result is still being read. Without an enemy_player the
    // reference stays empty and later uses skip it.
    if ((old_opponent = first<enemy_player>())) {
        old_opponent->alarm[enemy_player::session_poll_alarm] = alarm_off;
        async_set_responder(old_opponent, wb::async_rematch_responder);
    }
    for (obj_emoji_container* emotes : all<obj_emoji_container>()) emotes->bring_to(elements_layer());
    for (int round = 0; round < most_pages; ++round) {
        choices.push_back(round_line(summary::entry(duel.player.rounds, round), round));
        e_choices.push_back(round_line(summary::entry(duel.opponent.rounds, round), round));
    }
    // A score of 180 out of 240 gives 75.
    score_in_percentage = std::round(duel.player.score * 100 / full_score(mg_index));
    e_score_in_percentage = std::round(duel.opponent.score * 100 / full_score(mg_index));
    // Compares the raw scores, not the rounded percentages: 100 and 101 out of 240 both show 42,
    // yet the second wins.
    outcome = duel.opponent.score > duel.player.score   ? learner_lost
              : duel.opponent.score < duel.player.score ? learner_won
                                                        : draw;
    after(badges_after, [this] { place_badges(); });
    // A draw has no winner's plate to carry a medal.
    if (outcome != draw)
        after(medal_after, [this] {
            // On the plate itself, at its right end, where the name leaves room for it.
            const Rect plate = name_plate(outcome == learner_won);
            const Vec2 at{plate.right() - medal_room / 2 - 4, plate.centre().y};
            medal = create<obj_winner_popup>(at, elements_layer());
            // A rematch panel may already be up after seven seconds. The call that hid the
            // controls could not reach a medal that did not exist yet, so it takes over the
            // current state here.
            medal->visible = controls_visible;
        });
    scp_upload_times_finished(mg_index);
    tween(image_alpha_0).to(1).over(global().g_ui_time * 0.5).ease(Ease::in_out_expo);
    tween(entrance).to(1).over(global().g_ui_time * 1.8);
    start_draw = true;
}

void gui_mg_multi_result::place_badges()
{
    // The badges would otherwise appear over the rematch panel or a closing screen. They are not
    // scheduled again afterwards.
    if (is_closing || rematch_requested) return;
    for (const bool is_learner : {true, false}) {
        const double x_at = column_x(is_learner);
        if (outcome == draw) {
            create<obj_reward_screen_drawer>({x_at, screen_centre.y - badge_above}, elements_layer());
            continue;
        }
        // True for the learner's column after a win and for the opponent's after a loss: with
        // learner_lost and is_learner false, false equals false.
        const bool won = (outcome == learner_won) == is_learner;
        if (won)
            create<obj_reward_screen_winner>({x_at, screen_centre.y - badge_above}, elements_layer());
        else
            create<obj_reward_screen_looser>({x_at, screen_centre.y - loser_badge_above}, elements_layer());
    }
}

// Runs for build_buttons and again after each page turn, so its steps have to bear repeating: the
// arrows are rebuilt, and the rematch button is left alone while it stands.
void gui_mg_multi_result::add_duel_buttons()
{
    if (is_closing) return;
    // The arrows need the number of rounds and the rematch button the session id, and both come
    // from the duel being read.
    if (!start_draw) user_event(read_results);
    has_buttons = true;
    unlocked_mg = game_to_announce(mg_index);
    add_play_buttons(screen_centre.x, true, board_button_scale);
    if (minigame_traits(mg_index).duel_result.recalls_sequences) add_page_arrows();
    add_rematch_button();
    // Gives the new buttons the current state, so that they stay hidden if they are built behind
    // the rematch panel.
    scp_mg_multi_result_buttons_visible(controls_visible);
}

void gui_mg_multi_result::add_page_arrows()
{
    // A turn takes the arrows away at once and puts back those that still apply: an arrow left to shrink away stood
    // for a moment as a dot where the last page has none.
    arrows.destroy();
    opponent_arrows.destroy();
    // Pages count from 0. Three rounds make the last page 2: page 0 gets only the next arrow, page
    // 1 both and page 2 only the previous one. With no rounds it is -1 and no arrow appears.
    const int last = std::min(duel.iRound, most_pages) - 1;
    const auto add_arrow = [this](Widgets& to, double x_at, int turn, const Sprite& sign) {
        to.add(createButtonTargeted(x_at, screen_centre.y - arrows_above, elements_layer(), {this, action},
                                    {.action = turn, .sprite = spr::button_round, .icon = sign, .scale = arrow_scale}));
    };
    if (curr_page < last) add_arrow(arrows, screen_centre.x - arrow_near, next_page, spr::glyph_right);
    if (curr_page > 0) add_arrow(arrows, screen_centre.x - arrow_far, previous_page, spr::glyph_left);
    if (e_curr_page < last)
        add_arrow(opponent_arrows, screen_centre.x + arrow_far, opponent_next_page, spr::glyph_right);
    if (e_curr_page > 0)
        add_arrow(opponent_arrows, screen_centre.x + arrow_near, opponent_previous_page, spr::glyph_left);
}

void gui_mg_multi_result::add_rematch_button()
{
    // A session id of -1 means the bot played, which cannot be asked. Once a wait has ended,
    // rematch_over keeps the button away for as long as this screen lives.
    if (duel.old_session_id == -1 || btn_rematch || rematch_requested || rematch_over) return;
    // An offer may arrive before the button exists, and then it is built as an accepting one. An
    // offer that comes later changes the action of the standing button in async_rematch_responder.
    btn_rematch = widgets.add(createButtonTargeted(
        screen_centre.x, screen_centre.y - rematch_above, layer_reward_gui_elements, {this, action},
        {.action = rematch_opponent_requested ? accept_rematch : ask_for_rematch,
         .sprite = spr::duel_rematch,
         .scale = rematch_diameter / spr::duel_rematch.width}));
}

void gui_mg_multi_result::do_duel_action()
{
    switch (action_id) {
    case close: return user_event(open_or_close);
    case next_page: return turn_page(curr_page, 1);
    case previous_page: return turn_page(curr_page, -1);
    case opponent_next_page: return turn_page(e_curr_page, 1);
    case opponent_previous_page: return turn_page(e_curr_page, -1);
    case ask_for_rematch: return ask_rematch();
    case accept_rematch: return accept_offer();
    }
}

// Takes the page by reference, so that one method serves both columns, each with its own page.
void gui_mg_multi_result::turn_page(int& page, int step)
{
    // The inner max keeps the upper bound at 0 when there are no rounds, because std::clamp needs
    // bounds in order. Nine rounds give an upper bound of 5.
    page = std::clamp(page + step, 0, std::max(std::min(duel.iRound, most_pages) - 1, 0));
    add_duel_buttons();
}

void gui_mg_multi_result::scp_mg_multi_result_buttons_visible(bool shown)
{
    // Remembered for controls that are created later, such as the medal and rebuilt arrows.
    controls_visible = shown;
    // The rematch panel takes the result's place, badges included.
    if (!shown) destroy_all<obj_reward_screen_winner, obj_reward_screen_looser>();
    arrows.set_visible(shown);
    opponent_arrows.set_visible(shown);
    // Either button may be missing, and an empty reference is skipped.
    for (const Ref<btn_parent> button : {Ref<btn_parent>(b_again), Ref<btn_parent>(b_finish)})
        if (button) {
            button->visible = shown;
            button->can_click = shown;
        }
    if (medal) medal->visible = shown;
}

void gui_mg_multi_result::add_rematch_close_button()
{
    // Raises the same event as the timer, so giving up by hand and running out of time take one
    // path.
    btn_rematch_cancel = createButtonTargeted<btn_game_gui_close>(rematch_close_at.x, rematch_close_at.y,
                                                                  layer_reward_gui_elements, {this, end_rematch_wait});
}

void gui_mg_multi_result::ask_rematch()
{
    add_rematch_close_button();
    // Kept in a member, because the wait can end earlier and the timer must then be cancelled.
    rematch_timer = event_after(rematch_wait, end_rematch_wait);
    destroy_instance(std::exchange(btn_rematch, {}));
    if (duel.old_session_id == -1) {
        log_info("Challenge from result screen failed - Opponent's id is missing.");
        return;
    }
    current_mg_shot_for_rematch = minigame_picture(mg_index);
    // Set before the request goes out, since on_session_link_lost and a rejection end the wait
    // only while this is true.
    rematch_requested = true;
    scp_mg_multi_result_buttons_visible(false);
    async_rematch_request(duel.old_session_id, wb::async_rematch_responder);
}

void gui_mg_multi_result::accept_offer()
{
    add_rematch_close_button();
    // Keeps on_closing from sending a refusal after the offer has been accepted.
    rematch_accepted = true;
    scp_mg_multi_result_buttons_visible(false);
    rematch_requested = true;
    destroy_instance(std::exchange(btn_rematch, {}));
    async_rematch_respond(new_session_id, true, wb::async_rematch_responder);
}

void gui_mg_multi_result::stop_waiting_for_rematch()
{
    log_info("Rematch timeout.");
    destroy_instance(old_opponent); // Later rematch messages find no target and are dropped.
    // The close button, a rejection or a lost link can end the wait before the timer does; left
    // running, it would raise end_rematch_wait a second time.
    rematch_timer.cancel();
    destroy_instance(std::exchange(btn_rematch_cancel, {}));
    rematch_requested = false;
    // Bars another request from this screen, while the result itself comes back into view below.
    rematch_over = true;
    if (const auto town = first<_town>()) town->end_rematch();
    scp_mg_multi_result_buttons_visible(true);
}

// Before a rematch is asked for, a lost link changes nothing here, and on_session_link_back can
// still set the responder again.
void gui_mg_multi_result::on_session_link_lost()
{
    // Nobody hears the rematch now: the wait ends at once, and says why, rather than when its clock runs out.
    if (!rematch_requested || rematch_over) return;
    stop_waiting_for_rematch();
    scpGetUserConfirm({.owner = this, .title = "async_error", .body = "async_connection_broke", .isAcknowledge = true});
}

void gui_mg_multi_result::on_session_link_back()
{
    // After a wait has ended there is no rematch left to listen for, so the responder is not set
    // again.
    if (old_opponent && !rematch_over) async_set_responder(old_opponent, wb::async_rematch_responder);
}

void gui_mg_multi_result::async_rematch_responder(const RematchAnswer& answer)
{
    switch (answer.kind) {
    case RematchAnswer::request:
        if (answer.opponent_offline) return user_event(end_rematch_wait);
        // With is_valid set, a request message changes nothing. Without it, the message is taken
        // as the opponent's offer, and its session id is kept for the answer, be it yes from
        // accept_offer or no from on_closing.
        if (answer.is_valid) return;
        rematch_opponent_requested = true;
        new_session_id = answer.session_id;
        if (btn_rematch) btn_rematch->action_id = accept_rematch;
        return;
    case RematchAnswer::accept: {
        // The town gets the new session first, and only then is the game told to restart. This
        // side is the host when its own user id matches host_user_id.
        if (const auto town = first<_town>())
            town->start_rematch({.session_id = answer.session_id,
                                 .opponent_id = duel.opponent_UID,
                                 .opponent_name = duel.opponent.name,
                                 .opponent_icon = duel.opponent.icon,
                                 .is_host = the<_player>().iUID == answer.host_user_id});
        const Ref<p_gui_mg_parent> game(result.parent);
        // The game may be gone by now or have no restart event; the screen goes in either case.
        if (game && result.restart_event != no_event) {
            game->reset_rematch_mode = false;
            game->user_event(result.restart_event);
        }
        return destroy();
    }
    case RematchAnswer::reject:
        if (const auto town = first<_town>()) town->end_rematch();
        // A rejection ends the wait only if it is not valid and a rematch was asked for; otherwise
        // just the town's side ends.
        if (!answer.is_valid && rematch_requested) user_event(end_rematch_wait);
        return;
    }
}

void gui_mg_multi_result::on_closing()
{
    Super::on_closing();
    opponent_arrows.dismiss();
    // The medal is an object of its own, so it has to be faded out separately.
    if (medal) medal->image_alpha = 0;
    // An offer still open when the screen closes is refused, so that the opponent gets an answer.
    if (rematch_opponent_requested && !rematch_accepted) {
        async_rematch_respond(new_session_id, false, wb::async_rematch_responder);
    }
}

} // namespace wb
