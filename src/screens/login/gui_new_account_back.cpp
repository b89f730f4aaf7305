/*
 * Takes an e-mail and a password typed twice, and has the base class register the current guest
 * with them. on_create opens the panel and later sends build_widgets, whose add_boxes comes from
 * p_guest_registration. create_now checks the input and calls register_current_guest; the
 * overrides on_registered, on_refused and on_handed_to_login deal with the outcome. The panel can
 * also be left by cancelling or by handing over to the Facebook controller.
 */
#include "screens/login/gui_new_account_back.hpp"

#include "accounts/_facebook.hpp"
#include "accounts/credentials.hpp"
#include "art/kit.hpp"
#include "art/welcome.hpp"
#include "core/globals.hpp"
#include "core/text.hpp"
#include "data/localisation/localisation.hpp"
#include "platform/platform.hpp"
#include "player/_player.hpp"
#include "runtime/keyboard.hpp"
#include "runtime/services.hpp"
#include "screens/login/sign_up_parts.hpp"
#include "screens/tutorial/guides/guides.hpp"
#include "server/http/requests.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/interaction/fwd.hpp"
#include "ui/buttons/plain_buttons.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/dialogs/dialog_guard.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/text_input/text_boxes.hpp"

namespace wb {
namespace {

constexpr Seconds widgets_at = 0.8s;
constexpr double dimming = 0.65;

// bad_email is added to bad_password, so 1 + 2 has to stay equal to bad_both.
enum Refusal { none = 0, bad_password = 1, bad_email = 2, bad_both = 3, passwords_differ = 4, cannot = 5 };

} // namespace

void gui_new_account_back::on_create()
{
    if (count<gui_new_account_back>() > 1) return destroy();
    Super::on_create();
    open_time = global().g_ui_time;
    // The panel is moved first because closed_at is worked out from x and y: it slides away to the
    // same x and the mirrored height -y.
    move_to(account_panel_place);
    set_transition({.closed_at = Vec2{x, -y}, .ease = Ease::out_sine, .linger = 0.05s});
    after(Frames{1}, [this] { open_window(); });
    event_after(widgets_at, build_widgets);
    if (!global().show_login) perform_event<gui_context_box>(context_box_event::remove_row);
}

void gui_new_account_back::on_destroy()
{
    // Called by hand so that the boxes go even when the panel is destroyed without closing;
    // drop_boxes may therefore run twice.
    on_closing();
    if (!global().show_login) perform_event<gui_context_box>(context_box_event::default_row);
    Super::on_destroy();
}

void gui_new_account_back::on_user_event(int event)
{
    switch (event) {
    case open_or_close: return open_window();
    case build_widgets: return add_boxes();
    case build_buttons: return add_buttons();
    case create_account: return create_now();
    case cancel_before_town: return leave_town_unchanged();
    case leave: return close_window();
    case link_facebook: return sign_in_with_facebook();
    }
}

/// Facebook is offered only to an online account, where the device has it.
void gui_new_account_back::add_buttons()
{
    i_curent_acc_online = the<_player>().i_curent_acc_online;
    const bool facebook = i_curent_acc_online && is_server_reachable() && platform().social.facebook->available();
    const std::string_view create_label = global().show_login ? "create_unap" : "create_unap1";
    // The first field says whether the choice is offered. Cancel sends cancel_before_town before
    // the town and a plain leave in it, which touches neither Facebook nor the guides.
    const PanelChoice choices[] = {
        {true, global().show_login ? cancel_before_town : leave, "cancel", tone::red, {}},
        {true, create_account, create_label, tone::green, {}},
        {facebook, link_facebook, "create_fb", tone::blue, spr::welcome_facebook},
    };
    add_choice_row(*this, widgets, choices);
}

/// The boxes that hold what was wrong are emptied; the rest keep what was typed.
void gui_new_account_back::create_now()
{
    // While is_waiting() holds, further presses are dropped, so one registration is not started on
    // top of another.
    if (closed || is_waiting()) return;
    const auto [email, password, again] = typed();
    int refusal = none;
    if (!the<_player>().i_curent_acc_is_guest || !is_server_reachable()) {
        refusal = cannot;
    } else {
        // A short password and a bad e-mail give 1 + 2 = 3, bad_both. The two passwords are
        // compared only when nothing else is wrong, so passwords_differ never joins the sum.
        if (!password_long_enough(password) || !password_long_enough(again)) refusal = bad_password;
        if (email.empty() || !scr_string_is_email(email)) refusal += bad_email;
        if (refusal == none && password != again) refusal = passwords_differ;
    }
    const auto empty = [](Ref<p_btn_text_box>& box) {
        if (box) box->text.clear();
    };
    switch (refusal) {
    case none: return register_current_guest(email, password);
    case bad_password:
    case passwords_differ:
        empty(boxes.pww);
        empty(boxes.pwww);
        return on_refused(refusal == bad_password ? "password_wrong" : "password_mismatch");
    case bad_email: empty(boxes.pname); return on_refused("bad_email");
    case bad_both:
        empty(boxes.pname);
        empty(boxes.pww);
        empty(boxes.pwww);
        return on_refused("bad_email_and_password");
    // Only cannot arrives here: no other input would help, so acknowledging the message closes the
    // panel.
    default:
        scpGetUserConfirm({.owner = this,
                           .title = "error",
                           .body = "no_net",
                           .on_yes = [this] { user_event(leave); },
                           .isAcknowledge = true});
    }
}

void gui_new_account_back::on_registered()
{
    Analytics_SendEvent("RegisterUNAPOK");
    send_guides_away();
    close_window();
}

// create_now uses this for its own checks as well; the panel stays open for another try.
void gui_new_account_back::on_refused(std::string_view body)
{
    scpGetUserConfirm({.title = "error", .body = std::string(body), .isAcknowledge = true});
}

void gui_new_account_back::on_handed_to_login()
{
    close_window();
}

void gui_new_account_back::sign_in_with_facebook()
{
    if (closed) return;
    close_window();
    send_guides_away();
    perform_event<_facebook>(facebook_event::link);
}

void gui_new_account_back::leave_town_unchanged()
{
    if (closed) return;
    close_window();
    if (!the<_player>().b_fb_enabled) perform_event<_facebook>(facebook_event::sign_out);
    send_guides_away();
}

void gui_new_account_back::on_key_release(Key key)
{
    // An open dialog or a visible keyboard keeps the back key from cancelling the panel, and with
    // it what was typed.
    if (key != Key::back || closed || keyboard().is_visible() || dialog_is_open()) return;
    leave_town_unchanged();
}

void gui_new_account_back::on_closing()
{
    drop_boxes();
}

void gui_new_account_back::on_draw_interface()
{
    scp_fade_back(dimming * openness);
    const Placed local(placement());
    draw_account_panel();
}

} // namespace wb
