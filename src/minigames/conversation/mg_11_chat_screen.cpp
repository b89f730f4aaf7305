/*
 * Runs a talk as a small event loop: open builds the portrait, the Back button and the balloons,
 * the learner's balloon raises judged, and take_reply shows the partner's line before answer moves
 * on, spends an attempt or ends the talk. round_index picks the exchange in play and, once it
 * reaches the number of exchanges, means the talk is won. The fields that describe the talk must
 * be filled in before open_chat, because open copies them into the balloons. Won, failed and
 * abandoned talks all finish in destroy, so the shared cleanup sits in on_destroy.
 */
#include "minigames/conversation/mg_11_chat_screen.hpp"

#include "art/conversation.hpp"
#include "art/kit.hpp"
#include "core/audio.hpp"
#include "minigames/conversation/conversation_buttons.hpp"
#include "minigames/conversation/conversation_game.hpp"
#include "minigames/conversation/mg_11_convo_baloon.hpp"
#include "minigames/conversation/townspeople.hpp"
#include "player/_player.hpp"
#include "runtime/log.hpp"
#include "runtime/random.hpp"
#include "ui/dialogs/confirm_request.hpp"

namespace wb {

namespace {

constexpr Vec2 back_at{175, 245};      // x on the screen, y below the chat's centre
constexpr Vec2 back_at_build{92, 328}; // on the screen
constexpr Vec2 portrait_rest{-390, 90};
constexpr double portrait_scale = 0.8;
constexpr Vec2 reply_at{0, 110};
constexpr Vec2 partner_at{170, -145};
constexpr Seconds outcome_delay = 1s;
constexpr Seconds outcome_shown = 2.5s;
constexpr Seconds restore_delay = 1.2s;

} // namespace

void set_attemps_for_convo_ballon(int count)
{
    // Balloons keep only a copy for drawing; the count that decides the talk is the chat's own
    // attemps.
    for (mg_11_convo_baloon* balloon : all<mg_11_convo_baloon>()) balloon->attemps = count;
}

void mg_11_chat_screen::on_user_event(int event)
{
    switch (event) {
    case open_chat: return open();
    case close_chat: return close();
    case judged: return take_reply();
    case out_of_attempts: return fail();
    case ask_back:
        scpGetUserConfirm({.owner = this, .title = "alert", .body = "mg_11_back_from_convo", .on_yes = [this] {
                               if (_parent) _parent->user_event(p_conversation_game::recount);
                               fxPlay(snd::mg11_back, {.pitch = random_real(0.9, 1.2)});
                               back_button_confirmed = true;
                               close();
                           }});
        return;
    case restore_line:
        if (!npc_baloon) return;
        // show_line uses up text_array, so the earlier line has to be put back from previous_text
        // before the balloon can show it again.
        if (previous_text.empty()) {
            npc_baloon->text_array.clear();
            return;
        }
        npc_baloon->text_array = previous_text;
        npc_baloon->user_event(mg_11_convo_baloon::show_line);
        return;
    }
}

void mg_11_chat_screen::open()
{
    const bool builds = game_type == ReplyMode::build;
    // In build mode the button has a fixed place on the screen; otherwise its height follows the
    // chat, so a chat at y 300 puts it at 545.
    const Vec2 back = builds ? back_at_build : Vec2{back_at.x, y + back_at.y};
    b_convo_back = createButtonTargeted<btn_convo_back>(back.x, back.y, figures_layer(), {this, ask_back});
    scp_mg11_show_hide_all_characters(false);
    chat_character = scp_mg_11_create_chat_character({.at = {x + portrait_rest.x, y + portrait_rest.y},
                                                      .layer = figures_layer(),
                                                      .from = Entry::left,
                                                      .look = char_id_for_convo,
                                                      .scale = portrait_scale,
                                                      .parent = self(),
                                                      .trim = true,
                                                      .ignore_chat_screen = true});
    npc_name = scp_mg_11_get_char_name_by_id(char_id_for_convo);
    const std::string player_name = exists<_player>() ? the<_player>().s_curent_acc_chat : "";
    // Placeholders are replaced before the balloons exist, because the learner's balloon copies
    // the first exchange when it is created.
    scp_mg_11_update_string_placeholders_in_arrays(exchanges, player_name, npc_name);
    // Without exchanges player_baloon stays empty, which is why later uses test it first.
    if (!exchanges.empty()) {
        player_baloon = scp_mg_11_create_chat_baloon(*this, {x + reply_at.x, y + reply_at.y}, balloons_layer(), true);
    } else {
        log_info("a talk without a first turn: the learner can only go back");
    }
    npc_baloon = scp_mg_11_create_chat_baloon(*this, {x + partner_at.x, y + partner_at.y}, balloons_layer(), false);
}

void mg_11_chat_screen::take_reply()
{
    const bool right = player_chose_correct;
    const std::string line = right && round_index < std::ssize(exchanges) ? exchanges[round_index].npc_line : "";
    if (npc_baloon && round_index <= std::ssize(exchanges)) {
        // Remembered before the flag changes below: an empty answer still gets a sound if some
        // line was shown earlier, but not if it is the first.
        const bool had_line = has_shown_line;
        // The apology replaces the partner's last line, so that line is scheduled to return after
        // 1.2 s. A wrong reply at round_index 2 restores the line of exchange 1; at round_index 0
        // there is no earlier line, and the apology stays.
        if (!right && has_shown_line && round_index > 0) {
            previous_text = exchanges[round_index - 1].npc_line;
            change_text_schedule.cancel();
            change_text_schedule = event_after(restore_delay, restore_line);
        }
        const std::string shown = right ? line : std::string(wrong_choice_text);
        npc_baloon->text_array = shown;
        if (!shown.empty()) has_shown_line = true;
        if (had_line || !shown.empty())
            after(0.7s, [question = shown.find('?') != std::string::npos && right] {
                fxPlay(question ? snd::mg11_question : snd::mg11_reply);
            });
        npc_baloon->user_event(mg_11_convo_baloon::show_line);
    }
    // Comes last because it advances round_index, which the code above still needs for the turn
    // just judged.
    answer(right);
}

void mg_11_chat_screen::answer(bool right)
{
    if (right) {
        // A right reply given within 1.2 s of a wrong one would otherwise have its new line
        // overwritten by the pending restore.
        change_text_schedule.cancel();
        if (round_index != 0 && _parent) _parent->mark_played();
        // With three exchanges, a right reply at index 2 makes this 3, which is no longer below
        // the size, so the talk ends in make_friend.
        ++round_index;
        if (round_index < std::ssize(exchanges)) {
            if (player_baloon) {
                // The balloon holds its own copy of the exchange, so it must be replaced before
                // the delayed build reads it.
                player_baloon->exchange = exchanges[round_index];
                player_baloon->round_index = round_index;
                player_baloon->event_after(1s, mg_11_convo_baloon::build);
            }
            attemps = attempts_per_exchange;
            show_attempts_after(1s);
            return;
        }
        return make_friend();
    }
    // Only a wrong reply that leaves attempts unlocks the same choices again; the one that brings
    // the count to 0 goes to fail instead.
    --attemps;
    show_attempts_after(0.5s);
    if (attemps <= 0) return user_event(out_of_attempts);
    if (player_baloon) player_baloon->event_after(0.5s, mg_11_convo_baloon::unlock);
}

void mg_11_chat_screen::show_attempts_after(Seconds delay)
{
    // The count is captured now, so the balloons get the value as it stood at this call.
    after(delay, [count = attemps] { set_attemps_for_convo_ballon(count); });
}

void mg_11_chat_screen::make_friend()
{
    if (!_parent) return destroy();
    p_conversation_game& game = *_parent;
    const Vec2 at = position();
    // The delay runs on the game, not on this chat, which is destroyed below before the second is
    // up. Everything the callback needs is therefore copied into it.
    game.after(outcome_delay, [game = &game, at, layer = figures_layer(), name = npc_name, look = char_id_for_convo] {
        scp_mg_11_create_acquired_new_friend(at, layer, name, look, outcome_shown, true, game->self(),
                                             p_conversation_game::recount);
    });
    ++game.people_talked_to;
    ++game.total_made_friend;
    // People are matched by avatar and the loop doesn't stop at the first, so each match is marked
    // and added to the talked list. A convo_id of 0 gets no entry in results_map.
    for (const auto& person : game.people_obj_array) {
        if (!person || person->avatar != char_id_for_convo) continue;
        person->already_clicked = true;
        scp_mg_11_add_to_talked_array(game, 1);
        if (person->convo_id != 0) game.results_map[person->convo_id] = {true, true, true};
    }
    destroy();
}

void mg_11_chat_screen::fail()
{
    if (_parent) {
        p_conversation_game& game = *_parent;
        // A failed talk counts towards people talked to but not towards friends made, and leaves
        // results_map alone.
        ++game.people_talked_to;
        for (const auto& person : game.people_obj_array) {
            if (!person || person->avatar != char_id_for_convo) continue;
            person->failed = true;
            scp_mg_11_add_to_talked_array(game, 0);
        }
        const Vec2 at = position();
        game.after(outcome_delay,
                   [game = &game, at, layer = figures_layer(), name = npc_name, look = char_id_for_convo] {
                       scp_mg_11_create_acquired_new_friend(at, layer, name, look, outcome_shown, false, game->self(),
                                                            p_conversation_game::recount);
                   });
    }
    back_button_confirmed = true;
    close();
}

void mg_11_chat_screen::close()
{
    destroy_instance(b_convo_back);
    send_portrait_off();
    // Here the balloons are destroyed at once, whereas a won talk skips close and lets on_destroy
    // fade them out.
    destroy_instance(player_baloon);
    destroy_instance(npc_baloon);
    destroy();
}

void mg_11_chat_screen::send_portrait_off()
{
    // Both close and on_destroy come through here; the flag makes sure the portrait gets its event
    // no more than once.
    if (std::exchange(portrait_gone, true) || !chat_character) return;
    chat_character->user_event(mg_11_character::appear_or_leave);
}

void mg_11_chat_screen::on_destroy()
{
    for (const auto& balloon : {player_baloon, npc_baloon})
        if (balloon) balloon->user_event(mg_11_convo_baloon::fade_out);
    destroy_instance(b_convo_back);
    send_portrait_off();
    // Undoes the hiding done in open, whichever way the talk ended.
    scp_mg11_show_hide_all_characters(true);
}

} // namespace wb
