/*
 * Runs the friend code window as a set of views: ui_action_id is the current view and action_id
 * the button pressed. show_view notes the view being left and raises switch_view; change_view then
 * fades the texts, removes the old widgets and schedules the new ones. Checking a code, sending a
 * friend request and reading a reward message each go through the waiting view, with a delayed
 * request and the time_out alarm, which ends in give_up. A code check or friend request answered
 * after the view has moved on is ignored. A usable m_id starts the window in reward mode instead
 * of the main view.
 */
#include "screens/social/friends/gui_friend_code.hpp"

#include "accounts/account_record.hpp"
#include "core/_mgc.hpp"
#include "core/globals.hpp"
#include "core/numbers.hpp"
#include "core/text.hpp"
#include "platform/device.hpp"
#include "player/_player.hpp"
#include "rewards/fwd.hpp"
#include "rewards/inbox/_ping.hpp"
#include "rewards/rewards.hpp"
#include "runtime/keyboard.hpp"
#include "runtime/services.hpp"
#include "screens/social/friends/btn_person.hpp"
#include "screens/social/friends/gui_friend_req_popup.hpp"
#include "screens/social/profile/sharing.hpp"
#include "screens/social/social_state.hpp"
#include "server/http/requests.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/interaction/actions/action_handlers.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/fwd.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/dialogs/dialog_guard.hpp"
#include "ui/dialogs/loading.hpp"
#include "ui/text_input/text_boxes.hpp"

#include <algorithm>

// The window's state and events; its layout and drawing are in gui_friend_code_drawing.cpp.
namespace wb {
namespace {

constexpr Seconds open_delay = 0.3s;
constexpr Seconds first_view_delay = 0.2s;
constexpr Seconds texts_time = 0.3s;
constexpr Seconds camera_again = 1s;
constexpr const char* user_found = "User Found";

QueryFields own_id()
{
    return {{"id", std::to_string(the<_player>().iUID)}};
}

} // namespace

void gui_friend_code::on_create()
{
    // Only one window may stand; a second one goes before it sets anything up.
    if (count<gui_friend_code>() > 1) return destroy();
    Super::on_create();
    set_transition({.closed_at = Vec2{x, y - 720}, .fade = true});
    hide_context_row();
    // The code has three sources in turn: the account record, the server's answer when the record
    // has none, and the player's own s_friend_code, which code() falls back on.
    s_friend_code = current_account().identity.friend_code;
    // A code that did not come leaves the player's; a link that came is kept for sharing.
    const auto take_own_code = [this](const std::optional<FriendCodeAnswer>& answer) {
        if (!answer) return;
        s_friend_code = answer->s_friend_code;
        if (!answer->fc_share_link.empty())
            the<_player>().feature_state<FriendCodeLink>().fc_share_link = answer->fc_share_link;
    };
    if (s_friend_code.empty())
        scp_http_request(on_answer<FriendCodeAnswer>(self(), take_own_code), "getFriendCode.php", own_id());
    // The opener sets the message id in this frame; the mode is read once the window comes in.
    after(open_delay, [this] { begin(); });
}

void gui_friend_code::on_destroy()
{
    if (keyboard().is_visible()) keyboard().hide();
    scp_destroy_loading_gui();
    // leave_view takes the widgets of the current view. btn_close stays through view changes, so
    // it is destroyed separately.
    leave_view(ui_action_id);
    destroy_instance(btn_close);
    Super::on_destroy();
    restore_context_row();
}

void gui_friend_code::on_user_event(int event)
{
    switch (event) {
    case open_or_close:
        // Opens only a window that is fully shut and is not in the closing view. change_view
        // raises this event with ui_action_id at closing, so that path leads to close_window.
        if (closed && openness == 0 && ui_action_id != closing) return open_window();
        return close_window();
    case build_view: return build_widgets();
    case switch_view: return change_view();
    case run_action: return act();
    // draw_id follows ui_action_id only after the fade-out, so the old view's texts are still the
    // ones drawn while they fade.
    case show_texts: draw_id = ui_action_id; return;
    case cards_closed: after(camera_again, [] { perform_event<_room_view_controller>(camera_event::lock); }); return;
    default: return Super::on_user_event(event);
    }
}

void gui_friend_code::begin()
{
    // Both "-1" and an empty id mean that there is no message, and the window starts in code mode.
    const bool reward_mode = m_id != "-1" && !m_id.empty();
    ui_action_id = main_view;
    if (reward_mode) {
        is_reward_only = true;
        ui_action_id = waiting;
        scp_create_loading_gui();
        // The wait is counted from here, so it includes send_delay, before the request has gone
        // out.
        alarm[time_out] = frames_in(waiting_time);
        after(send_delay, [this] {
            // The wait may have been given up or the view changed during send_delay; nothing is
            // sent then.
            if (ui_action_id != waiting) return;
            QueryFields query = own_id();
            query.emplace_back("message_id", m_id);
            const auto take_answer = [this](const std::optional<MessageDetailAnswer>& answer) { take_detail(answer); };
            scp_http_request(on_answer<MessageDetailAnswer>(self(), take_answer), "getMessageDetail.php", query);
        });
    }
    // No view came before this one. With both ids equal, reward mode counts as coming from
    // waiting, and change_view skips the fade-out.
    previous_view = ui_action_id;
    open_window();
    after(first_view_delay, [this] { user_event(switch_view); });
}

void gui_friend_code::on_opened()
{
    texts_in = 0;
}

std::string gui_friend_code::code() const
{
    // Own codes are given in capitals: ab12 is shared and copied as AB12.
    const std::string own = s_friend_code.empty() ? the<_player>().s_friend_code : s_friend_code;
    return to_upper(own);
}

void gui_friend_code::show_view(int view)
{
    // The old view has to be noted before it is overwritten, because change_view uses it to know
    // which widgets to remove.
    previous_view = ui_action_id;
    ui_action_id = view;
    user_event(switch_view);
}

void gui_friend_code::change_view()
{
    // Turns off the back key in on_key_release as soon as a switch begins.
    back_allowed = false;
    if (keyboard().is_visible()) keyboard().hide();
    const bool from_waiting = previous_view == waiting;
    if (!from_waiting) tween(texts_in).to(0).over(texts_time).ease(Ease::in_quad);
    event_after(texts_time, show_texts);
    // The view being left is the one whose widgets stand; the first switch leaves nothing.
    if (!std::exchange(first_switch, false)) leave_view(previous_view);
    // The closing view has no widgets: the close button goes and the window shuts.
    if (ui_action_id == closing) {
        destroy_instance(std::exchange(btn_close, {}));
        return user_event(open_or_close);
    }
    // The waiting view gets no texts faded in and no build_view event.
    if (ui_action_id == waiting) return;
    // Normally the texts fade out until 0.3 s, draw_id changes, they fade in until 0.6 s and the
    // widgets are built then. Coming from waiting to a view whose texts are already selected, the
    // fade-in starts at once and the widgets follow at 0.3 s.
    const Seconds delay = draw_id == ui_action_id && from_waiting ? 0s : texts_time;
    tween(texts_in).to(1).delay(delay).over(texts_time).ease(Ease::out_quad);
    event_after(delay + texts_time, build_view);
}

void gui_friend_code::leave_view(int view)
{
    // The holders are emptied as their contents are destroyed, here and below, so a later call
    // from on_destroy does not meet the same objects again.
    for (const auto& button : std::exchange(view_buttons, {})) destroy_instance(button);
    switch (view) {
    case main_view: destroy_instance(std::exchange(box, {})); return;
    case waiting: scp_destroy_loading_gui(); return;
    case added:
    case reward_view: destroy_instance(std::exchange(tile, {})); return;
    default: return;
    }
}

void gui_friend_code::act()
{
    // Presses are ignored while a reward card is up, so the view under it cannot change.
    if (exists<gui_card_reward>() || closed) return;
    switch (action_id) {
    case close: Analytics_SendEvent("SettingFriendCodeExit"); return show_view(closing);
    case share: return show_view(share_view);
    case confirm: return press_confirm();
    // The five targets share one handler, which reads action_id again to tell them apart.
    case facebook:
    case twitter:
    case email:
    case sms:
    case whatsapp: return share_code();
    case back: return go_back();
    case yes: return press_yes();
    case rewards: return collect_reward();
    case copy: return copy_code();
    }
}

void gui_friend_code::press_confirm()
{
    // Read before any show_view, since leaving the main view destroys the box.
    s_input_code = box ? box->text : "";
    message.clear();
    if (s_input_code.empty()) {
        Analytics_SendEvent("SettingFriendCodeEmpty");
        message = {{localizedString("friend_code_empty")}};
        return show_view(not_found);
    }
    // The player's own code is recognised here, without asking the server.
    if (s_input_code == code()) return show_view(own_code);
    Analytics_SendEvent("SettingFriendCodeConfirm");
    // Scheduled before the view changes but run after send_delay, when show_view below has already
    // made waiting the current view. Any other view by then means that the request is dropped.
    after(send_delay, [this] {
        if (ui_action_id != waiting) return; // Closed, or given up on, before it went.
        // An answer that did not come finds nobody.
        const auto take_answer = [this](const std::optional<FriendCodeCheckAnswer>& answer) {
            take_code_check(answer.value_or(FriendCodeCheckAnswer{}));
        };
        QueryFields query{{"id_req", std::to_string(the<_player>().iUID)}, {"code", s_input_code}};
        scp_http_request(on_answer<FriendCodeCheckAnswer>(self(), take_answer), "checkFriendCode.php", query);
    });
    scp_create_loading_gui();
    alarm[time_out] = frames_in(waiting_time);
    show_view(waiting);
}

void gui_friend_code::press_yes()
{
    const _player& player = the<_player>();
    after(send_delay, [this] {
        if (ui_action_id != waiting) return;
        const _player& learner = the<_player>();
        // An answer that did not come is a refusal without words.
        const auto take_answer = [this](const std::optional<FriendRequestAnswer>& answer) {
            take_request_answer(answer.value_or(FriendRequestAnswer{}));
        };
        scp_http_request(on_answer<FriendRequestAnswer>(self(), take_answer), "setFriendRequest.php",
                         {{"id", std::to_string(learner.iUID)}, {"fc", s_input_code}, {"lang", learner.c_lang}});
    });
    // Goes out at once, while the friend request waits for send_delay; its answer is not looked
    // at. friend_id comes from the code check that led to this view.
    scp_http_request({}, "setFollowing.php", {{"id", std::to_string(player.iUID)}, {"oid", std::to_string(friend_id)}});
    scp_create_loading_gui();
    alarm[time_out] = frames_in(waiting_time);
    Analytics_SendEvent("SettingFriendCodeConfirmYes");
    show_view(waiting);
}

void gui_friend_code::go_back()
{
    if (ui_action_id == confirm_request) Analytics_SendEvent("SettingFriendCodeConfirmNo");
    // Back from the main view closes the window; from any other view it returns to the main one.
    show_view(ui_action_id == main_view ? closing : main_view);
}

void gui_friend_code::collect_reward()
{
    // Has to be read before show_view overwrites ui_action_id.
    const bool from_code = ui_action_id == added;
    show_view(closing);
    scp_delayed_context(context_action::reward_cards,
                        {.round = {1}, .closed = {this, cards_closed}, .source = "friend_code"});
    if (!from_code) return;
    // The learner comes back to a fresh window in code mode while or after the card is turned; the row waits.
    if (const auto game = first<_mgc>()) game->scheduled_UI = true;
    // The timer is set on the player because this window is closing and the new one opens after
    // it.
    the<_player>().after(global().g_ui_time + 0.2s, [] { open_screen<gui_friend_code>(); });
}

void gui_friend_code::copy_code()
{
    device().set_clipboard(code());
    scpGetUserConfirm({.title = "notification", .body = "friend_code_copy_clipboard", .isAcknowledge = true});
}

void gui_friend_code::share_code()
{
    // The default stands for sms, the one target without a case of its own; act lets no other
    // action through to here.
    const ShareTarget target = [this] {
        switch (action_id) {
        case facebook: return ShareTarget::facebook;
        case twitter: return ShareTarget::twitter;
        case email: return ShareTarget::email;
        case whatsapp: return ShareTarget::whatsapp;
        default: return ShareTarget::sms;
        }
    }();
    // The link may be empty if the server has given none; the invitation is then made with the
    // code and an empty link.
    const std::string link = the<_player>().feature_state<FriendCodeLink>().fc_share_link;
    share_and_tell(target, friend_code_invitation(code(), link));
}

void gui_friend_code::take_code_check(const FriendCodeCheckAnswer& check)
{
    // The wait was given up or the window is closing, so a late answer must not bring up another
    // view.
    if (ui_action_id != waiting) return;
    // Disarms the time-out, which would otherwise call give_up over the result.
    alarm[time_out] = -1;
    scp_destroy_loading_gui();
    // The status has to match exactly; anything else, including the default answer used when none
    // came, counts as not found.
    if (check.s_req_status != user_found) {
        lay_out("friend_code_not_found");
        return show_view(not_found);
    }
    s_friend_name = check.s_friend_detail["Chat_Name"].text();
    // Kept for press_yes, which follows this player.
    friend_id = check.s_friend_detail["User_ID"].integer64();
    lay_out(check.is_already_rewarded ? "friend_code_has_rewarded" : "friend_code_conf");
    show_view(check.is_already_rewarded ? already_rewarded : confirm_request);
}

void gui_friend_code::take_request_answer(const FriendRequestAnswer& answer)
{
    if (ui_action_id != waiting) return;
    alarm[time_out] = -1;
    scp_destroy_loading_gui();
    // Only the value 1 leads to the added view, from which collect_reward opens a fresh window;
    // any other value shows the refusal.
    if (answer.instant_reward.integer() == 1) {
        lay_out("friend_code_add_success");
        return show_view(added);
    }
    message = {{friend_request_refusal(answer)}};
    show_view(not_added);
}

/// A message that the server does not know, or failed on, is skipped by the inbox from then on: the first is given up
/// at once, the second when the wait is over. A detail that did not come, or names nobody, is given up at once.
void gui_friend_code::take_detail(const std::optional<MessageDetailAnswer>& answer)
{
    if (answer && (!answer->known || answer->server_failed)) {
        // give_up reads this to put the message on the list that the inbox skips.
        message_failed = true;
        // Lets on_alarm call give_up almost at once. For a server failure the alarm from begin is
        // left to run its course.
        if (!answer->known) alarm[time_out] = 1;
        return;
    }
    if (ui_action_id != waiting) return;
    // The sender's id is the first field: "812-abc" splits into 812 and abc, and friend_id becomes
    // 812. An id of 0 or less counts as nobody.
    const std::vector<std::string> parts = split_fields(answer ? answer->s_detail : "", '-');
    if (!answer || !answer->found || parts.empty() || zero_or_int64(parts.front()) <= 0) {
        alarm[time_out] = 1;
        return;
    }
    alarm[time_out] = -1;
    scp_destroy_loading_gui();
    friend_id = zero_or_int64(parts.front());
    show_view(reward_view);
}

void gui_friend_code::on_alarm(int number)
{
    if (number == time_out) give_up();
}

void gui_friend_code::give_up()
{
    scp_destroy_loading_gui();
    // The waiting view had nothing of its own to take away; the main view is built when the learner has read why.
    previous_view = waiting;
    // Leaving waiting here also stops a request that has not gone out yet and makes late answers
    // to earlier ones be ignored.
    ui_action_id = main_view;
    // Only a message that failed on the server's side is noted, and only once; a mere time-out
    // leaves it for another try.
    if (message_failed && m_id != "-1") {
        if (const auto ping = first<_ping>(); ping && std::ranges::count(ping->error_message_id, m_id) == 0)
            ping->error_message_id.push_back(m_id);
    }
    scpGetUserConfirm({.owner = this,
                       .title = "error_short",
                       .body = "server_error",
                       .on_yes = [this] { change_view(); },
                       .isAcknowledge = true});
}

void gui_friend_code::on_key_release(Key key)
{
    if (key != Key::back || !takes_back_key(*this)) return;
    // Back does nothing during a wait, on the two views that hold a reward, or while a switch has
    // back_allowed off.
    if (ui_action_id == waiting || ui_action_id == added || ui_action_id == reward_view || !back_allowed) return;
    if (dialog_is_open() || keyboard().is_visible()) return;
    // Acts as a press on the back button, so the checks in act apply as well.
    action_id = back;
    act();
}

} // namespace wb
