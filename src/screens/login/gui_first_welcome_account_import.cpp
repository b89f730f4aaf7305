/*
 * Signs a learner in to an account she already has, from a form with e-mail and password or
 * through a service. Each way in checks that the server can be reached, and the e-mail, Facebook
 * and Google ways then hide the form, mark the player and the login controller as importing, and
 * name this panel as the one to return to before the sign-in starts. The phone way ends the set
 * and opens the sign-in terminal instead. When no account is found, a small question box replaces
 * the form and leads either to registration or back to a new form. Each replacement receives
 * _parent, which keeps the chain tied to the greeting beneath.
 */
#include "screens/login/gui_first_welcome_account_import.hpp"

#include "accounts/_Google.hpp"
#include "accounts/_facebook.hpp"
#include "accounts/_login.hpp"
#include "accounts/credentials.hpp"
#include "accounts/sign_in_services.hpp"
#include "art/kit.hpp"
#include "core/layers.hpp"
#include "core/text.hpp"
#include "data/localisation/localisation.hpp"
#include "platform/platform.hpp"
#include "player/_player.hpp"
#include "runtime/draw_text.hpp"
#include "runtime/services.hpp"
#include "screens/login/first_welcome_buttons.hpp"
#include "screens/login/gui_first_welcome_register_account.hpp"
#include "screens/login/welcome.hpp"
#include "server/http/requests.hpp"
#include "ui/buttons/links.hpp"
#include "ui/buttons/plain_buttons.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/text_input/p_btn_text_box.hpp"

namespace wb {
namespace {

constexpr double first_row = -190;
// This comes to -100, one row of 90 below the e-mail box at -190; the forgotten-password link at
// -52 then sits 48 below the password row.
constexpr double password_row = first_row + 90;
constexpr Vec2 forgot_place{200, -52}; ///< Under the password box, at its right.
constexpr double login_y = 10;
constexpr double no_account_y = 70;
constexpr double register_y = 122;
constexpr Vec2 register_size{220, 58};
constexpr Vec2 not_found_size{500, 300};
constexpr Vec2 yes_no_offset{100, 80};

constexpr TextStyle caption_style{.size = 24, .colour = colour::faded_ink, .halign = HAlign::left, .max_width = 205};
constexpr TextStyle small_style{.size = 22, .colour = colour::faded_ink};
constexpr TextStyle not_found_style{.size = 28, .wrap_width = 420, .max_height = 130};

} // namespace

void gui_first_welcome_account_import::on_opened()
{
    add_email_and_password(first_row);
    // The box exists only after add_email_and_password, so the text must follow it. The register
    // panel fills pending_email after creating this panel, which is why it is read on opening; it
    // is empty when nothing was carried over.
    t_pname->text = pending_email;
    add_close_button(open_or_close);
    hideable.add(widgets.add(
        createButtonTargeted<btn_login_large>(x, y + login_y, elements_layer(), {this, log_in_by_email}, {})));
    hideable.add(widgets.add(createButtonTargeted<btn_simple_rect>(
        x, y + register_y, elements_layer(), {this, to_register},
        {.text = localizedString("register"), .frame = tone::blue, .size = register_size})));
    hideable.add(widgets.add(scp_create_text_only_button(x + forgot_place.x, y + forgot_place.y, elements_layer(),
                                                         localizedString("forgot_password"), {},
                                                         {.colour = colour::blue,
                                                          .max_width = 300,
                                                          .underline = true,
                                                          .url = localizedString("forgot_password_link")})));
    add_service_row(log_in_with_google, log_in_with_facebook, use_phone);
}

void gui_first_welcome_account_import::on_user_event(int event)
{
    switch (event) {
    case open_or_close: return end_set();
    case to_register: return go_to_register();
    case log_in_by_email: return log_in_now();
    case account_not_found: return show_not_found();
    case show_again: return show_panel(true);
    case log_in_with_facebook: return sign_in_with_facebook();
    case log_in_with_google: return sign_in_with_google();
    case use_phone:
        // The server test comes before end_set, so without a connection the form stays and only
        // the error is shown.
        if (!is_server_reachable()) return explain("error", "no_net");
        end_set();
        return open_welcome_terminal(TerminalState::register_guest);
    default: return Super::on_user_event(event);
    }
}

void gui_first_welcome_account_import::log_in_now()
{
    // While the form is hidden a sign-in is already under way, so a further press is dropped. The
    // other ways in that hide the form begin with the same test.
    if (!draw) return;
    if (!is_server_reachable()) return explain("error", "no_net");
    const std::string email = typed_email();
    if (email.empty() || !scr_string_is_email(email)) return explain("error", "bad_email", show_again);
    // The length is tested on the typed text, because after hashing it could no longer be judged.
    if (!password_long_enough(typed_password())) return explain("error", "password_wrong", show_again);
    show_panel(false);
    the<_player>().importing_account = true;
    _login& login = the<_login>();
    // The reset must come before the fields below are filled, so that it cannot undo them, and
    // email_login must come last, when all of them are in place.
    login.user_event(_login::reset);
    login.return_to_first_welcome_panel = FirstWelcome::account_import;
    login.email = login.backup_email = email;
    // The login controller gets the hash in both the working and the backup field, not the typed
    // password.
    login.password = login.backup_password = scp_hash_password(typed_password());
    login.make_offline_account = false;
    login.importing_account = login.login_existing = true;
    login.user_event(_login::email_login);
}

void gui_first_welcome_account_import::go_to_register()
{
    const auto panel = create<gui_first_welcome_register_account>(position(), depth);
    panel->_parent = _parent;
    const std::string email = typed_email();
    // The new panel's own timer carries the e-mail over two frames later. The address is copied
    // into the callback because this panel, with its text box, is destroyed straight away, and the
    // reference is tested in case the new panel has gone too.
    panel->after(Frames{2}, [panel, email] {
        if (panel) panel->carry_email(email);
    });
    destroy();
}

void gui_first_welcome_account_import::show_not_found()
{
    // The question box takes this panel's place, position and depth. It is reached both by the
    // account_not_found event and through on_account_not_found.
    const auto panel = create<gui_first_welcome_account_doesnt_exist>(position(), depth);
    panel->_parent = _parent;
    destroy();
}

void gui_first_welcome_account_import::start_service_login()
{
    // Shared by Facebook and Google. The return panel and both importing flags are set before
    // either controller is asked to sign in, so they already hold when an answer comes.
    the<_login>().importing_account = true;
    the<_login>().return_to_first_welcome_panel = FirstWelcome::account_import;
    the<_player>().importing_account = true;
    show_panel(false);
}

void gui_first_welcome_account_import::sign_in_with_facebook()
{
    if (!draw) return;
    if (!is_server_reachable()) return explain("error", "no_net");
    start_service_login();
    _facebook& facebook = the<_facebook>();
    // Both the stored state and the controller must say she is signed in to Facebook. Then the ID
    // and token at hand go straight to the login controller; otherwise Facebook's own sign-in has
    // to run first.
    if (state<SignInServices>().fb_isAuth && facebook.isAuth) {
        _login& login = the<_login>();
        login.facebook_id = login.backup_fb_id = facebook.fb_id;
        login.service_token = platform().social.facebook->token();
        // An ID left from an earlier Google attempt is cleared, so that this service login carries
        // Facebook's alone.
        login.google_id.clear();
        login.login_existing = true;
        return login.user_event(_login::service_login);
    }
    facebook.user_event(facebook_event::sign_in);
}

void gui_first_welcome_account_import::sign_in_with_google()
{
    if (!draw) return;
    if (!is_server_reachable()) return explain("error", "no_net");
    start_service_login();
    login_google = true;
    _Google& google = the<_Google>();
    google.trying_first_welcome = FirstWelcome::account_import;
    google.login_type = _Google::sign_in_to_account;
    google.upgrade_account = false;
    // The controller is told the panel's type, place and layer rather than given a reference to
    // it. All of this must be set before the sign_in event.
    google.caller_obj_name = &type_of<gui_first_welcome_account_import>();
    google.caller_pos = position();
    google.caller_layer = layer_gui_elements;
    google.user_event(_Google::sign_in);
}

void gui_first_welcome_account_import::draw_content() const
{
    // Captions are placed relative to the panel's centre, without x and y, whereas the buttons
    // made in on_opened are separate objects and need the panel's position added.
    draw_text(caption_x, first_row, localizedString("email1"), caption_style);
    draw_text(caption_x, password_row, localizedString("password_caption"), caption_style);
    draw_text(0, no_account_y, localizedString("dont_have_account"), small_style);
}

void gui_first_welcome_account_doesnt_exist::on_create()
{
    btn_yes = createButtonTargeted<btn_yes_no>(x - yes_no_offset.x, y + yes_no_offset.y, layer_gui_elements,
                                               {this, register_instead});
    const auto no = createButtonTargeted<btn_yes_no>(x + yes_no_offset.x, y + yes_no_offset.y, layer_gui_elements,
                                                     {this, try_again});
    // The choice is set first and then applied by the event. The button is held in a local of its
    // own type until this is done, since btn_no is only a reference to btn_parent.
    no->btn_yes = false;
    no->user_event(btn_yes_no::apply_choice);
    btn_no = no;
}

void gui_first_welcome_account_doesnt_exist::on_destroy()
{
    destroy_instance(btn_yes);
    destroy_instance(btn_no);
}

void gui_first_welcome_account_doesnt_exist::on_user_event(int event)
{
    switch (event) {
    case register_instead: return replace_by(type_of<gui_first_welcome_register_account>());
    case try_again: return replace_by(type_of<gui_first_welcome_account_import>());
    }
}

void gui_first_welcome_account_doesnt_exist::replace_by(const Type& panel)
{
    // Creating by type gives a general object, so its id is turned into a p_first_welcome
    // reference to reach _parent. Both types passed here derive from that class.
    if (const auto next = Ref<p_first_welcome>(create(panel, x, y, depth).id())) next->_parent = _parent;
    destroy();
}

void gui_first_welcome_account_doesnt_exist::on_draw_interface()
{
    const Placed local(placement());
    draw_titled_panel(Rect::centred(0, 0, not_found_size.x, not_found_size.y), localizedString("sorry"));
    draw_text(0, -20, localizedString("account_doesnt_exist"), not_found_style);
}

} // namespace wb
