/*
 * Registers the current guest by e-mail and password, or links her to Facebook or Google. The
 * e-mail form is checked locally, hidden, and passed to register_current_guest; on_registered,
 * on_refused and on_handed_to_login deal with the possible outcomes. The service ways record this
 * panel in the login controller before raising their event, so that it knows where to return. The
 * remaining buttons leave the panel, for the import form or for the phone terminal.
 */
#include "screens/login/gui_first_welcome_register_account.hpp"

#include "accounts/_Google.hpp"
#include "accounts/_facebook.hpp"
#include "accounts/_login.hpp"
#include "accounts/credentials.hpp"
#include "accounts/registry.hpp"
#include "art/kit.hpp"
#include "art/welcome.hpp"
#include "core/layers.hpp"
#include "core/text.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "runtime/draw_text.hpp"
#include "screens/login/first_welcome_buttons.hpp"
#include "screens/login/gui_first_welcome_account_import.hpp"
#include "screens/login/welcome.hpp"
#include "server/http/requests.hpp"
#include "server/telemetry/analytics.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/text_input/p_btn_text_box.hpp"
#include "ui/text_input/text_boxes.hpp"

namespace wb {
namespace {

constexpr double first_row = -190;
constexpr double row_step = 90;
constexpr double button_y = 85;
// The two buttons stand at -175 and 175, so their centres are 350 apart; with the gap of 70
// between them, each is 280 wide.
constexpr double button_x = 175;
constexpr Seconds end_after = 1s;

constexpr TextStyle caption_style{.size = 24, .colour = colour::faded_ink, .halign = HAlign::left, .max_width = 205};
// The "or" shrinks to the gap that the two buttons leave between them, 70 wide, and keeps clear of their edges.
constexpr TextStyle or_style{.size = 26, .colour = colour::faded_ink, .max_width = 58};

} // namespace

void gui_first_welcome_register_account::on_opened()
{
    add_email_and_password(first_row);
    // The third box stands at -190 + 2 * 90 = -10, the row where draw_content puts its third
    // caption.
    t_conf_ppass = add_box(type_of<tb_password_2>(), first_row + 2 * row_step, "confirm_password_hint");
    add_close_button(open_or_close);
    const auto add = [this](double place, Event event, std::string_view label, const Sprite& icon) {
        auto button = widgets.add(createButtonTargeted<btn_register_account>(
            x + place, y + button_y, elements_layer(), {this, event}, {.text = localizedString(label), .icon = icon}));
        button->text = localizedString(label);
        hideable.add(button);
    };
    add(-button_x, register_by_email, "register", spr::welcome_email);
    add(button_x, to_import, "add_new", spr::icon_people);
    add_service_row(link_google, link_facebook, use_phone);
}

void gui_first_welcome_register_account::on_user_event(int event)
{
    switch (event) {
    case open_or_close: return end_set();
    case register_by_email: return register_now();
    case to_import: return go_to_import();
    case show_again: return show_panel(true);
    case link_facebook: return sign_in_with_facebook();
    case link_google: return sign_in_with_google();
    case use_phone: return register_by_phone();
    default: return Super::on_user_event(event);
    }
}

void gui_first_welcome_register_account::register_now()
{
    // A hidden form means that an attempt is running, so a second press must not register the
    // guest twice.
    if (!draw) return;
    if (!is_server_reachable()) return explain("error", "no_net");
    const std::string email = typed_email();
    const std::string password = typed_password();
    // A missing confirmation box counts as an empty entry instead of being read through an empty
    // reference.
    const std::string again = t_conf_ppass ? t_conf_ppass->text : "";
    if (email.empty() || !scr_string_is_email(email)) return explain("error", "bad_email");
    // Length is tested before equality, so two matching entries that are both too short bring up
    // password_wrong, not password_mismatch.
    if (!password_long_enough(password) || !password_long_enough(again)) return explain("error", "password_wrong");
    if (password != again) return explain("error", "password_mismatch");
    show_panel(false);
    register_current_guest(email, password);
}

void gui_first_welcome_register_account::on_registered()
{
    Analytics_SendEvent("RegisterUNAPOK");
    // The set stays for one more second after success. The form is already hidden by then, so its
    // buttons' handlers that test draw do nothing in the meantime.
    after(end_after, [this] { end_set(); });
}

void gui_first_welcome_register_account::on_refused(std::string_view body)
{
    // The form was hidden when the request went out; passing show_again lets it come back with
    // what she typed once the reason has been given.
    explain("error", body, show_again);
}

/// The controller ends the set on success and shows this panel again on a failure.
void gui_first_welcome_register_account::on_handed_to_login()
{
    the<_login>().return_to_first_welcome_panel = FirstWelcome::register_account;
}

void gui_first_welcome_register_account::go_to_import()
{
    if (!draw) return;
    const auto panel = create<gui_first_welcome_account_import>(position(), depth);
    panel->_parent = _parent;
    // The typed address is handed over before destroy, while the text box can still be read; the
    // import panel puts it into its own box on opening.
    panel->pending_email = typed_email();
    destroy();
}

void gui_first_welcome_register_account::sign_in_with_facebook()
{
    if (!draw) return;
    if (!is_server_reachable()) return explain("error", "no_net");
    show_panel(false);
    the<_login>().return_to_first_welcome_panel = FirstWelcome::register_account;
    // The event is link, not the sign_in that the import panel raises, because here Facebook is to
    // be joined to the present guest.
    perform_event<_facebook>(facebook_event::link);
}

void gui_first_welcome_register_account::sign_in_with_google()
{
    if (!draw) return;
    if (!is_server_reachable()) return explain("error", "no_net");
    show_panel(false);
    _login& login = the<_login>();
    // These flags tell the login controller to upgrade the account at the current index and log in
    // afterwards, rather than make a new guest. They differ from the import panel's, which asks
    // for an existing account, and must be set before the sign_in event below.
    login.upgrading_account = login.login_after_create = true;
    login.make_guest_account = false;
    login.iCurrentAccountIndex = current_account_index();
    login.return_to_first_welcome_panel = FirstWelcome::register_account;
    _Google& google = the<_Google>();
    google.trying_first_welcome = FirstWelcome::register_account;
    google.login_type = _Google::register_account;
    google.upgrade_account = true;
    google.caller_obj_name = &type_of<gui_first_welcome_register_account>();
    google.caller_pos = position();
    google.caller_layer = layer_gui_elements;
    google.user_event(_Google::sign_in);
}

/// The sign-in panel registers a guest by phone, with the number and then the code the server sends.
void gui_first_welcome_register_account::register_by_phone()
{
    if (!draw) return;
    if (!is_server_reachable()) return explain("error", "no_net");
    // The set ends before the terminal opens, so the two are not up together; the server test
    // above keeps the panel in place when there is no connection.
    end_set();
    open_welcome_terminal(TerminalState::register_guest);
}

void gui_first_welcome_register_account::draw_content() const
{
    const std::string_view captions[] = {"email1", "password_caption", "confirm_password_caption"};
    // Rows fall at -190, -100 and -10, so the order of the captions has to match the order of the
    // boxes made in on_opened.
    for (int row = 0; row < 3; ++row)
        draw_text(caption_x, first_row + row * row_step, localizedString(captions[row]), caption_style);
    draw_text(0, button_y, to_upper(localizedString("or")), or_style);
}

} // namespace wb
