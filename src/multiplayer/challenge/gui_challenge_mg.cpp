#include "multiplayer/challenge/gui_challenge_mg.hpp"

#include "art/challenge.hpp"
#include "art/kit.hpp"
#include "core/globals.hpp"
#include "core/layers.hpp"
#include "core/numbers.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/actions.hpp"
#include "minigames/framework/catalogue.hpp"
#include "minigames/fwd.hpp"
#include "multiplayer/challenge/challenge_link.hpp"
#include "multiplayer/challenge/challenge_listener.hpp"
#include "player/_player.hpp"
#include "player/avatars.hpp"
#include "player/player_cache.hpp"
#include "rewards/inbox/_ping.hpp"
#include "runtime/json.hpp"
#include "runtime/log.hpp"
#include "screens/social/chat/chat.hpp"
#include "server/fwd.hpp"
#include "server/http/requests.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/screens_above.hpp"
#include "town/town.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/buttons/close_buttons.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/dialogs/loading.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace wb {

namespace {
const plays<gui_challenge_mg> plays_friend_challenge_dialog{friend_challenge_dialog};
} // namespace
namespace {

constexpr double wait_for_answer = 180;
constexpr Seconds first_count = 1.5s;
constexpr Seconds detail_wait = 7s;
constexpr Seconds time_up_shown = 2.5s;
constexpr Seconds switch_delay = 0.5s;
constexpr Seconds game_delay = 0.5s;
constexpr Seconds row_delay = 0.3s;
constexpr Seconds fade_time = 0.5s;

// Round the dialog's centre.
constexpr Rect board_area = Rect::centred(0, 0, 730, 450);
constexpr Vec2 close_place{350, -210};
constexpr double avatar_y = -60;
constexpr double avatar_x = 230;
constexpr double apart_x = 60; ///< How much further apart they stand while waiting.
constexpr double avatar_size = 130;
constexpr Vec2 big_icon{0, -70};
constexpr Vec2 small_icon{0, -170};
constexpr double carousel_y = 85; ///< High enough that the chosen game stands clear above Play.
constexpr double carousel_step = 112;
constexpr Vec2 carousel_picture{90, 55};
constexpr double selected_scale = 1.7;
constexpr double arrow_x = 322;
constexpr Vec2 button_place{0, 180}; ///< Inside the board, above its lower lip.
constexpr Rect screenshot = Rect::centred(0, -14, 230, 140);
constexpr Vec2 clock_place{-40, 94};
constexpr Rect expired_text = Rect::centred(0, -20, 730 * 0.75, 200);

/// A number of the session server's answer, given as a number or as its text; 0 for anything else.
std::int64_t number_of(const Json& record, const char* key)
{
    if (!record.is_object()) return 0;
    const auto value = record.find(key);
    if (value == record.end()) return 0;
    if (value->is_number()) return value->get<std::int64_t>();
    return value->is_string() ? static_cast<std::int64_t>(zero_or_value(value->get<std::string>())) : 0;
}

std::string text_of(const Json& record, const char* key)
{
    if (!record.is_object()) return "";
    const auto value = record.find(key);
    return value != record.end() && value->is_string() ? value->get<std::string>() : "";
}

std::string origin_of_challenge()
{
    if (player_profile_screen.exists()) return "PlayerProfile";
    if (exists<gui_leader_board>()) return "LeaderBoard";
    if (social_hub.exists()) return "Social";
    return "ChatAction";
}

std::string origin_of_dialog()
{
    if (player_profile_screen.exists()) return "PlayerProfile";
    if (social_hub.exists()) return "Social";
    if (exists<gui_leader_board>()) return "LeaderBoard";
    return "ChatAction";
}

} // namespace

bool challenge_window_open()
{
    return exists<gui_challenge_mg>();
}

void gui_challenge_mg::on_create()
{
    Super::on_create();
    if (count<gui_challenge_mg>() > 1) return destroy();
    // The board comes in by its own tweens.
    set_transition({.sound = false});
    const _player& player = the<_player>();
    challenger_name = player.s_curent_acc_chat;
    challenger_av = player.i_curent_acc_avatar;
    if (const auto town = first<_town>()) {
        challengee_id = town->challengee_id;
        challengee_name = town->challengee_name;
        challengee_av = town->challengee_av;
    }
    match_making_timer = wait_for_answer;
    played_mg_index = -1;
    for (const int mg : available_mg_indexes) picture_of(mg);
    own_online = is_online() && player.i_curent_acc_online;
    after(Frames{1}, [this] { ask_cache_for_challengee(); });
}

void gui_challenge_mg::ask_cache_for_challengee()
{
    if (!challengee_name.empty() || challengee_id == 0 || ui_state == incoming) return;
    // The cache is looked in again whether its answer came or not.
    const auto look_again = [this](const std::optional<PlayerCacheAnswer>& /*answer*/) { take_cached_challengee(); };
    if (scp_get_player_cache(challengee_id, on_answer<PlayerCacheAnswer>(self(), look_again))) take_cached_challengee();
}

void gui_challenge_mg::take_cached_challengee()
{
    if (!challengee_name.empty() || challengee_id == 0) return;
    if (const player_cache_entry* player = scp_get_player_cache_nr(challengee_id)) {
        challengee_name = player->sChatName;
        challengee_av = player->iLocalIconIndex;
    }
}

void gui_challenge_mg::on_destroy()
{
    Super::on_destroy();
    if (const auto town = first<_town>()) town->clear_challengee();
}

void gui_challenge_mg::on_user_event(int event)
{
    switch (event) {
    case open_or_close: return is_closed ? open_board() : leave();
    case show_buttons: return add_buttons();
    case hide_buttons: return remove_buttons();
    case build: return enter_state();
    case act: return run_action();
    case switch_to:
        prev_state = ui_state;
        ui_state = next_state;
        return enter_state();
    case ask_challengee: return ask_for_challengee();
    }
}

void gui_challenge_mg::on_alarm(int number)
{
    switch (number) {
    case error: return show_error();
    case end_of_time_up: return end_time_up();
    case countdown: return count_down();
    }
}

void gui_challenge_mg::on_back()
{
    user_event(open_or_close);
}

void gui_challenge_mg::open_board()
{
    is_closed = false;
    // Stands open as a window, so that the window it was opened from leaves the back key to it.
    open_window();
    const auto button = createButtonTargeted<btn_gui_confirm_no>(x + close_place.x, y + close_place.y, elements_layer(),
                                                                 {this, open_or_close});
    button->skip_confirm = true;
    close_button = button;
    tween(board_alpha).to(1).over(fade_time).ease(Ease::out_quart);
    tween(board_scale).to(1).over(fade_time).ease(Ease::out_sine);
    Analytics_SendEvent(origin_of_dialog() + "ChallengeOpen");
    if (global().high_latency)
        scpGetUserConfirm({.owner = this,
                           .title = "alert",
                           .body = "poor_connection_try",
                           .on_yes = [this] { user_event(open_or_close); },
                           .on_no = [this] { user_event(open_or_close); },
                           .isAcknowledge = true});
}

void gui_challenge_mg::leave()
{
    remove_buttons();
    if (start_game) {
        close_chat_window();
        Analytics_SendEvent("ChatActionChallengeAccepted");
        _town& town = the<_town>();
        town.start_friend_challenge(std::move(agreed));
        const ContextAction<> game = scp_get_mg_action_id(played_mg_index);
        town.after(game_delay, [game] { scp_delayed_context(game); });
    } else {
        Analytics_SendEvent(origin_of_dialog() == "LeaderBoard" ? "ChatActionChallengeClose"
                                                                : origin_of_dialog() + "ChallengeClose");
        challenge_logout(self());
        the<_town>().after(row_delay, [] { perform_event<gui_context_box>(context_box_event::default_row); });
    }
    destroy_instance(close_button);
    destroy();
}

void gui_challenge_mg::add_buttons()
{
    if (!is_closed && !exists<gui_challenge_mg>()) return;
    const auto add = [this](Vec2 place, int action, ButtonOptions options) {
        options.action = action;
        const auto button =
            widgets.add(createButtonTargeted(x + place.x, y + place.y, elements_layer(), {this, act}, options));
        button->ignore_click_arr = {Target::all<gui_poor_internet_warning>()};
        return button;
    };
    if (ui_state == game_choice && !mg_index_injected) {
        add({-arrow_x, carousel_y}, previous_game,
            {.sprite = spr::button_round, .frame = tone::blue, .size = {72, 72}, .icon = spr::glyph_left});
        add({arrow_x, carousel_y}, next_game,
            {.sprite = spr::button_round, .frame = tone::blue, .size = {72, 72}, .icon = spr::glyph_right});
    }
    if (ui_state == game_choice || ui_state == incoming)
        add(button_place, ui_state == incoming ? accept : send_challenge,
            {.text = localizedString("play"),
             .sprite = spr::button,
             .frame = tone::green,
             .size = {240, 72},
             .icon = spr::glyph_play});
    if (ui_state == expired)
        add(button_place, -1,
            {.text = localizedString("ok"),
             .sprite = spr::button,
             .frame = tone::green,
             .size = {200, 76},
             .icon = spr::glyph_check});
    stop_tweens(image_alpha_0);
    tween(image_alpha_0).to(1).over(fade_time).ease(Ease::out_quart);
    stop_tweens(image_scale_1);
    tween(image_scale_1).to(1).over(fade_time).ease(Ease::in_sine);
}

void gui_challenge_mg::remove_buttons()
{
    widgets.dismiss();
    stop_tweens(image_alpha_0);
    tween(image_alpha_0).to(0).over(fade_time).ease(Ease::out_quart);
    stop_tweens(image_scale_1);
    tween(image_scale_1).to(0.6).over(fade_time).ease(Ease::in_sine);
}

void gui_challenge_mg::switch_state(State state, Seconds delay)
{
    next_state = state;
    switch_due.cancel();
    switch_due = event_after(delay, switch_to);
}

void gui_challenge_mg::enter_state()
{
    switch (ui_state) {
    case game_choice:
        if (is_closed) user_event(open_or_close);
        event_after(switch_delay, show_buttons);
        if (!bIsOnline) user_event(ask_challengee);
        return;
    case waiting:
        tween(spread).to(apart_x).over(fade_time).ease(Ease::out_cubic);
        match_making_timer = wait_for_answer;
        own_online = is_online() && the<_player>().i_curent_acc_online;
        alarm[countdown] = frames_in(first_count);
        event_after(switch_delay, show_buttons);
        player_type = 0;
        user_event(ask_challengee);
        challenge_login(self(), true);
        return;
    case incoming: {
        const _player& player = the<_player>();
        challengee_id = player.iUID;
        challengee_av = player.i_curent_acc_avatar;
        challengee_name = player.s_curent_acc_chat;
        own_online = is_online() && player.i_curent_acc_online;
        bIsOnline = own_online;
        spread = apart_x;
        alarm[error] = frames_in(detail_wait);
        http_callback_id = message_detail;
        const auto take_answer = [this](const std::optional<MessageDetailAnswer>& answer) { take_detail(answer); };
        scp_http_request(on_answer<MessageDetailAnswer>(self(), take_answer), "getMessageDetail.php",
                         {{"id", std::to_string(player.iUID)}, {"message_id", std::to_string(message_id)}});
        return;
    }
    case expired: {
        const Seconds delay = is_closed ? 1s : switch_delay;
        if (is_closed) user_event(open_or_close);
        event_after(delay, show_buttons);
        return;
    }
    case time_up:
        event_after(switch_delay, show_buttons);
        alarm[end_of_time_up] = frames_in(time_up_shown);
        return;
    }
}

void gui_challenge_mg::end_time_up()
{
    if (prev_state == incoming) return user_event(open_or_close);
    remove_buttons();
    switch_state(game_choice, switch_delay);
}

void gui_challenge_mg::run_action()
{
    if (exists<gui_poor_internet_warning>()) return;
    switch (action_id) {
    case next_game: return turn_carousel(1);
    case previous_game: return turn_carousel(-1);
    case send_challenge: return send();
    case accept: return accept_challenge();
    default: return user_event(open_or_close);
    }
}

void gui_challenge_mg::turn_carousel(int step)
{
    if (step > 0)
        std::ranges::rotate(displayed_mg, displayed_mg.begin() + 1);
    else
        std::ranges::rotate(displayed_mg, displayed_mg.end() - 1);
}

void gui_challenge_mg::send()
{
    if (!mg_index_injected) played_mg_index = selected_game();
    Analytics_SendEvent(fmt::format("{}ChallengeNow_MG{}", origin_of_challenge(), played_mg_index));
    http_callback_id = challenge_sent;
    const auto take_answer = [this](const std::optional<DoneAcknowledgement>& answer) { take_challenge_reply(answer); };
    scp_http_request(on_answer<DoneAcknowledgement>(self(), take_answer), "setChallengeMultiplayer.php",
                     {{"id", std::to_string(the<_player>().iUID)},
                      {"oid", std::to_string(challengee_id)},
                      {"mg", std::to_string(played_mg_index)}});
    if (exists<gui_mg_select>()) {
        perform_event<gui_mg_select>(2);
        destroy_all<gui_mg_select>();
    }
    for (ChallengeListener* opener : listeners<ChallengeListener>()) opener->on_challenge_sent();
}

/// A challenge that the server refused leaves the choice as it is; one whose answer did not come is waited for all the
/// same.
void gui_challenge_mg::take_challenge_reply(const std::optional<DoneAcknowledgement>& answer)
{
    if (answer && answer->done != 1) return;
    if (ui_state != game_choice) return;
    remove_buttons();
    switch_state(waiting, switch_delay);
}

void gui_challenge_mg::ask_for_challengee()
{
    if (challengee_id == 0) return;
    // Data that did not come leave her as she was.
    const auto take_answer = [this](const std::optional<PlayerDataAnswer>& answer) {
        if (answer) bIsOnline = answer->bIsOnline;
    };
    scp_http_request(on_answer<PlayerDataAnswer>(self(), take_answer), "getPlayerData.php",
                     {{"id", std::to_string(challengee_id)}});
}

/// A server that knows no such message has the error shown at once, and the message skipped from then on; one that
/// failed on it has the error shown when the wait is over. A detail that did not come, or that is no challenge, shows
/// the error.
void gui_challenge_mg::take_detail(const std::optional<MessageDetailAnswer>& answer)
{
    if (answer && answer->server_failed) return;
    if (answer && !answer->known) {
        message_unknown = true;
        alarm[error] = 1;
        return;
    }
    alarm[error] = alarm_off;
    if (answer && answer->is_challenge) {
        match_making_timer = answer->match_making_timer;
        challenge_id = answer->challenge_id;
        played_mg_index = answer->played_mg_index;
    }
    const Json challenger = parse_json(answer ? answer->s_detail : "");
    if (!answer || !answer->found || !challenger.is_object() || challenge_id == 0) return show_error();
    const auto read = [&](const char* key) {
        const auto value = challenger.find(key);
        return value == challenger.end() ? Json() : *value;
    };
    if (read("Local_Icon_Index").is_number()) challenger_av = read("Local_Icon_Index").get<int>();
    if (read("Chat_Name").is_string()) challenger_name = read("Chat_Name").get<std::string>();
    own_online = is_online() && the<_player>().i_curent_acc_online;

    if (seconds_left() > 0) {
        const Seconds delay = is_closed ? 1s : switch_delay;
        if (is_closed) user_event(open_or_close);
        after(delay + Frames{1}, [this] { count_down(); });
        event_after(delay, show_buttons);
        player_type = 1;
        challenge_login(self(), false);
    } else {
        switch_state(expired, 0s);
    }
    scp_http_request(
        {}, "setMessageStatus.php",
        {{"id", std::to_string(the<_player>().iUID)}, {"message_id", std::to_string(message_id)}, {"status", "2"}});
}

void gui_challenge_mg::accept_challenge()
{
    if (challenge_answer == 1) return;
    challenge_answer = 1;
    challenge_accept(self(), challenge_id);
    close_chat_window();
}

void gui_challenge_mg::count_down()
{
    if (match_making_timer > 0) {
        match_making_timer -= 1;
        alarm[countdown] = frames_in(1s);
        return;
    }
    remove_buttons();
    switch_state(time_up, switch_delay);
}

void gui_challenge_mg::show_error()
{
    scp_destroy_loading_gui();
    is_closed = false;
    scpGetUserConfirm({.owner = this,
                       .title = "error_short",
                       .body = "server_error",
                       .on_yes = [this] { user_event(open_or_close); },
                       .on_no = [this] { user_event(open_or_close); },
                       .isAcknowledge = true});
    if (!message_unknown) return;
    if (const auto poll = first<_ping>()) {
        const std::string id = std::to_string(message_id);
        if (std::ranges::count(poll->error_message_id, id) == 0) poll->error_message_id.push_back(id);
    }
}

void gui_challenge_mg::take_answer(const Json& answer)
{
    if (text_of(answer, "module") != "challenge" || text_of(answer, "type") != "request")
        return log_debug("The challenge heard another answer");
    start_game = number_of(answer, "status") == 1;
    if (start_game) {
        challenge_id = number_of(answer, "challengeID");
        agreed = {.session_id = number_of(answer, "sessionID")};
        const auto users = answer.find("users");
        if (users != answer.end() && users->is_array())
            for (const Json& user : *users)
                agreed.challenge_data.push_back({.User_ID = number_of(user, "User_ID"),
                                                 .Chat_Name = text_of(user, "Chat_Name"),
                                                 .Icon_Index = static_cast<int>(number_of(user, "Icon_Index")),
                                                 .Is_Host = number_of(user, "Is_Host") == 1});
    }
    user_event(open_or_close);
}

void gui_challenge_mg::on_draw_interface()
{
    scp_fade_back(0.7);
    if (is_closed) return;
    const Placed local(placement());
    {
        const Placed board({.xscale = board_scale, .alpha = board_alpha});
        draw_nine_slice(spr::panel, board_area);
    }
    const Placed content({.xscale = image_scale_1, .yscale = image_scale_1, .alpha = image_alpha_0});
    const bool full = image_scale_1 >= 1;
    switch (ui_state) {
    case game_choice:
        draw_players(full);
        draw_sprite(spr::challenge_swords, big_icon.x, big_icon.y);
        return draw_carousel();
    case waiting:
    case incoming:
        draw_players(full);
        draw_sprite(spr::challenge_swords, small_icon.x, small_icon.y, {.scale = 0.5});
        return draw_wait(full);
    case expired:
        draw_paragraph(expired_text, localizedString("challenge_expired"), {.font = Font::reading, .size = 30});
        return;
    case time_up:
        if (player_type != 1)
            draw_player({-avatar_x - spread, avatar_y}, challenger_av, challenger_name, own_online, false);
        if (player_type == 1) draw_players(false);
        draw_sprite(spr::challenge_swords, small_icon.x, small_icon.y, {.scale = 0.5});
        draw_sprite(spr::challenge_time_up, 0, screenshot.centre().y);
        return;
    }
}

void gui_challenge_mg::draw_players(bool with_marks) const
{
    // The learner stands on the left: the challenger on her own device, the challenged one on hers.
    const bool receiving = player_type == 1 || ui_state == incoming;
    const Vec2 left{-avatar_x - spread, avatar_y};
    const Vec2 right{avatar_x + spread, avatar_y};
    if (receiving) {
        draw_player(left, challengee_av, challengee_name, own_online, with_marks);
        draw_player(right, challenger_av, challenger_name, own_online, with_marks);
    } else {
        draw_player(left, challenger_av, challenger_name, own_online, with_marks);
        draw_player(right, challengee_av, challengee_name, bIsOnline, with_marks && ui_state != game_choice);
    }
}

void gui_challenge_mg::draw_player(Vec2 centre, int avatar, const std::string& name, bool online, bool with_mark) const
{
    draw_circle(centre, avatar_size / 2 + 6, colour::white);
    draw_avatar(avatar, centre, avatar_size);
    const TextStyle style{.size = 24, .max_width = 200, .literal = true};
    const Vec2 label = measure_text(name, style);
    const Rect tag = Rect::centred(centre.x, centre.y + avatar_size / 2 + 26, std::max(label.x + 32, 90.0), 40);
    draw_rounded_rectangle(tag, 20, colour::ink, 0.85);
    draw_text(tag.centre().x, tag.centre().y, name,
              {.size = 24, .colour = colour::white, .max_width = 200, .literal = true});
    if (with_mark)
        draw_sprite(spr::challenge_online, centre.x + avatar_size * 0.36, centre.y - avatar_size * 0.36,
                    {.frame = online ? online_mark::online : online_mark::offline});
}

const Sprite& gui_challenge_mg::picture_of(int mg) const
{
    const auto [held, is_new] = pictures.try_emplace(mg);
    if (is_new) held->second = minigame_picture(mg);
    return held->second;
}

Rect gui_challenge_mg::chosen_picture() const
{
    return Rect::centred(x, y + carousel_y, carousel_picture.x * selected_scale, carousel_picture.y * selected_scale);
}

void gui_challenge_mg::draw_carousel() const
{
    const Rect chosen =
        Rect::centred(0, carousel_y, carousel_picture.x * selected_scale, carousel_picture.y * selected_scale);
    if (mg_index_injected) return draw_sprite_stretched(picture_of(played_mg_index), chosen);
    for (std::size_t slot = 0; slot < displayed_mg.size(); ++slot) {
        const bool middle = slot == selected_mg_arr_index;
        const double scale = middle ? selected_scale : 1;
        const Rect area = Rect::centred((static_cast<double>(slot) - selected_mg_arr_index) * carousel_step, carousel_y,
                                        carousel_picture.x * scale, carousel_picture.y * scale);
        if (middle) continue;
        draw_sprite_stretched(picture_of(displayed_mg[slot]), area, {.alpha = 0.4});
    }
    draw_rounded_rectangle(chosen.grown(6), 14, colour::white);
    draw_sprite_stretched(picture_of(selected_game()), chosen);
}

void gui_challenge_mg::draw_wait(bool with_clock) const
{
    if (played_mg_index > 0) {
        draw_rounded_rectangle(screenshot.grown(6), 16, colour::white);
        draw_sprite_stretched(picture_of(played_mg_index), screenshot);
    }
    if (!with_clock) return;
    // The challenger has no button to press: where the challenged player's Play stands, she reads that she waits.
    if (ui_state == waiting)
        draw_paragraph(Rect::centred(button_place.x, button_place.y, board_area.width - 120, 70),
                       localizedString("cards_waiting_for_opponent"), {.font = Font::reading, .size = 30});
    draw_sprite(spr::challenge_clock, clock_place.x, clock_place.y, {.scale = 0.6});
    // The seconds left, with their unit, beside the clock.
    draw_text(clock_place.x + 34, clock_place.y, localized_seconds(std::max(0, seconds_left())),
              {.size = 40, .halign = HAlign::left});
}

Ref<gui_challenge_mg> open_incoming_challenge(const MessageId& message)
{
    if (exists<gui_challenge_mg>()) return {};
    const auto dialog = create<gui_challenge_mg>(screen_centre, layer_challenge_dialog);
    dialog->message_id = static_cast<std::int64_t>(zero_or_value(message.id));
    dialog->ui_state = gui_challenge_mg::incoming;
    dialog->event_after(Frames{1}, challenge_event::build);
    return dialog;
}

Ref<gui_challenge_mg> scp_challenge_player_to_minigame(int layer, UserId challengee_id, std::string challengee_name,
                                                       int challengee_av, int game)
{
    const auto dialog = create<gui_challenge_mg>(screen_centre, layer);
    if (!dialog) return {};
    dialog->challengee_id = challengee_id;
    dialog->challengee_name = std::move(challengee_name);
    dialog->challengee_av = challengee_av;
    dialog->mg_index_injected = true;
    dialog->played_mg_index = game;
    dialog->action_id = gui_challenge_mg::send_challenge;
    dialog->user_event(gui_challenge_mg::open_or_close);
    dialog->user_event(gui_challenge_mg::act);
    return dialog;
}

} // namespace wb
