#include "screens/login/gui_new_unap_account.hpp"

#include "accounts/_Google.hpp"
#include "accounts/_facebook.hpp"
#include "accounts/_login.hpp"
#include "accounts/credentials.hpp"
#include "art/kit.hpp"
#include "art/welcome.hpp"
#include "core/_mgc.hpp"
#include "core/layers.hpp"
#include "core/text.hpp"
#include "data/localisation/localisation.hpp"
#include "platform/platform.hpp"
#include "player/_player.hpp"
#include "runtime/keyboard.hpp"
#include "runtime/log.hpp"
#include "runtime/services.hpp"
#include "screens/login/fwd.hpp"
#include "screens/login/sign_up_parts.hpp"
#include "screens/login/welcome_style.hpp"
#include "screens/tutorial/guides/guides.hpp"
#include "server/http/requests.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/screens_above.hpp"
#include "ui/buttons/plain_buttons.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/dialogs/dialog_guard.hpp"
#include "ui/text_input/text_boxes.hpp"

#include <algorithm>

namespace wb {

namespace {
const plays<gui_new_unap_account> plays_row_holding_screens{row_holding_screens};
} // namespace
namespace {

constexpr Seconds slide_time = 0.65s;
constexpr Seconds slide_in_at = 1.25s;
constexpr Seconds widgets_at = 2s;
constexpr Seconds next_panel_after = 1.25s;

/// The key that refuses what was typed, or "" when it will do; checked in this order.
std::string_view entry_refusal(std::string_view email, std::string_view password, std::string_view again)
{
    if (email.empty() || !scr_string_is_email(email)) return "bad_email";
    if (!password_long_enough(password) || !password_long_enough(again)) return "password_wrong";
    if (password != again) return "password_mismatch";
    return "";
}

} // namespace

void gui_new_unap_account::on_create()
{
    if (count<gui_new_unap_account>() > 1) return destroy();
    Super::on_create();
    upgrade = the<_login>().upgrading_account;
    open_time = slide_time;
    move_to(account_panel_place);
    set_transition({.closed_at = Vec2{x, -y}, .ease = Ease::out_sine, .linger = 0.05s});
    Analytics_SendEvent("ShowCreateOnlineAccount", true);
    event_after(slide_in_at, open_or_close);
    event_after(widgets_at, build_widgets);
}

void gui_new_unap_account::on_destroy()
{
    on_closing();
    Super::on_destroy();
}

void gui_new_unap_account::on_user_event(int event)
{
    switch (event) {
    case open_or_close: return open_window();
    case build_widgets: return add_boxes();
    case build_buttons: return add_buttons();
    case create_account: return create_now();
    case link_google: return sign_in_with_google();
    case cancel: return give_up();
    case leave: return close_window();
    case link_facebook: return sign_in_with_facebook();
    }
}

void gui_new_unap_account::add_buttons()
{
    const _player& player = the<_player>();
    i_curent_acc_online = player.i_curent_acc_online;
    const bool services = upgrade && is_server_reachable();
    const SocialSignIn& social = platform().social;
    const PanelChoice choices[] = {
        {true, cancel, "cancel", tone::red, {}},
        {true, create_account, "create_unap", tone::green, {}},
        {services && social.facebook->available(), link_facebook, "create_fb", tone::blue, spr::welcome_facebook},
        {services && social.google->available(), link_google, "", tone::red, spr::welcome_google},
    };
    b_cancel = add_choice_row(*this, widgets, choices, {}, cancel);
}

void gui_new_unap_account::create_now()
{
    if (closed || is_waiting()) return;
    const Typed entry = typed();
    email1 = entry.email;
    pass1 = entry.password;
    if (const std::string_view refusal = entry_refusal(email1, pass1, entry.again); !refusal.empty())
        return explain(refusal);
    if (upgrade) return register_current_guest(email1, pass1);
    make_with_login_controller();
}

/// The names and the avatar of the new profile are in the controller already. A taken address brings this panel
/// back.
void gui_new_unap_account::make_with_login_controller()
{
    _login& login = the<_login>();
    login.email = login.backup_email = email1;
    login.password = login.backup_password = pass1; // The controller digests it before it is sent.
    login.make_guest_account = false;
    login.login_after_create = login.give_starting_funds = true;
    login.return_after_failure_to(ReturnTo::new_unap_account);
    log_info("The e-mail account panel hands a new account to the login controller");
    login.user_event(_login::create_account);
    close_window();
}

void gui_new_unap_account::on_registered()
{
    Analytics_SendEvent("RegisterUNAPOK");
    send_guides_away();
    close_window();
}

void gui_new_unap_account::on_refused(std::string_view body)
{
    explain(body);
}

void gui_new_unap_account::on_handed_to_login()
{
    close_window();
}

void gui_new_unap_account::explain(std::string_view body)
{
    scpGetUserConfirm({.title = "error", .body = std::string(body), .isAcknowledge = true});
}

void gui_new_unap_account::sign_in_with_google()
{
    if (closed) return;
    _login& login = the<_login>();
    login.upgrading_account = login.login_after_create = true;
    login.make_guest_account = false;
    login.iCurrentAccountIndex = the<_player>().iCurrentAccountIndex;
    login_google = true;
    _Google& google = the<_Google>();
    google.login_type = _Google::register_account;
    google.upgrade_account = true;
    google.caller_obj_name = &type_of<gui_new_unap_account>();
    google.caller_pos = position();
    google.caller_layer = layer_gui_elements;
    google.user_event(_Google::sign_in);
    close_window();
}

/// A guest known only to the device gets her server account first, which Facebook is then linked to.
void gui_new_unap_account::sign_in_with_facebook()
{
    if (closed) return;
    if (!i_curent_acc_online) {
        _login& login = the<_login>();
        login.upgrading_account = login.make_guest_account = true;
        login.make_offline_account = false;
        login.user_event(_login::create_account);
    }
    send_guides_away();
    close_window();
    perform_event<_facebook>(facebook_event::link);
}

void gui_new_unap_account::give_up()
{
    if (closed) return;
    send_guides_away();
    close_window();
    const Vec2 place = position();
    if (upgrade && is_server_reachable()) {
        the<_login>().upgrading_account = false;
        the<_mgc>().after(next_panel_after,
                          [] { create<gui_welcome>(hosted_panel_centre.x, screen_centre.y + 10, layer_gui_elements); });
        return;
    }
    the<_mgc>().after(next_panel_after,
                      [place] { create<gui_new_local_account>(place.x, place.y, layer_gui_elements); });
}

void gui_new_unap_account::on_key_release(Key key)
{
    if (key != Key::back || closed || login_google || keyboard().is_visible() || dialog_is_open()) return;
    if (b_cancel) give_up();
}

void gui_new_unap_account::on_closing()
{
    drop_boxes();
    b_cancel = {};
}

void gui_new_unap_account::on_draw_interface()
{
    draw_backdrop();
    const Placed local(placement());
    draw_account_panel();
}

} // namespace wb
