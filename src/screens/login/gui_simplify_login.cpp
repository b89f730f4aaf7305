/*
 * Leads a player through the account panel's pages, from phone number, code, e-mail or school seat
 * to a signed-in or registered account. go_to sets ui_state, enter_state starts the fades and
 * build replaces the widgets; presses come back through run_action. Server waits share a popup, an
 * alarm and a counter that rejects outdated answers. Flags set at creation (from_setting,
 * registering_guest, guest_link, phone_setting) choose the variant, while is_new_login,
 * first_welcome and login_type gather the outcome. Closing turns that outcome into the next step:
 * prologue, tutorial, town or settings.
 */
#include "screens/login/gui_simplify_login.hpp"

#include "accounts/_Google.hpp"
#include "accounts/_facebook.hpp"
#include "accounts/_login.hpp"
#include "accounts/account_record.hpp"
#include "accounts/credentials.hpp"
#include "accounts/registry.hpp"
#include "accounts/session.hpp"
#include "accounts/sign_in_services.hpp"
#include "art/kit.hpp"
#include "art/welcome.hpp"
#include "core/_mgc.hpp"
#include "core/globals.hpp"
#include "core/layers.hpp"
#include "core/text.hpp"
#include "data/config.hpp"
#include "data/localisation/localisation.hpp"
#include "platform/platform.hpp"
#include "player/_player.hpp"
#include "player/avatars.hpp"
#include "player/player_answers.hpp"
#include "runtime/values.hpp"
#include "screens/login/account_editor.hpp"
#include "screens/login/gui_profile_terminal.hpp"
#include "screens/login/welcome_style.hpp"
#include "screens/settings/settings.hpp"
#include "screens/tutorial/gui_prologue.hpp"
#include "server/http/requests.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/neighbours.hpp"
#include "ui/buttons/links.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/dialogs/loading.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/text_input/phone_boxes.hpp"
#include "ui/text_input/text_boxes.hpp"
#include "ui/text_input/ui_country_drop_list.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace wb {
namespace {

constexpr Vec2 panel_size{635, 629};
constexpr Vec2 phone_change_size{811, 478};
constexpr double veil = 0.6;
constexpr Seconds fade_time = 0.5s;
constexpr Seconds reply_patience = 5s;
constexpr Seconds town_row_delay = 0.35s;
constexpr int most_email_tries = 3;
constexpr int most_school_tries = 3;
constexpr Seconds upload_patience = 20s;

// From the panel's centre.
constexpr double title_y = -250;
constexpr double first_box_y = -175;
constexpr double box_spacing = 88;
constexpr double guest_box_drop = 40;    ///< The account card stands above the boxes instead of the title.
constexpr double guest_number_drop = 20; ///< And above the phone number, which has the more room below.
constexpr double hint_y = 140;
constexpr double link_y = 176;
constexpr double number_y = -150;
constexpr double dial_x = -170;
constexpr double number_x = 90;
constexpr double number_width = 330;
constexpr double divider_y = 25;
constexpr double divider_half_width = 200;
constexpr Vec2 wide_button_size{403, 71};
/// A guest's e-mail button says more ("Registrarse con correo") beside its envelope, so it takes more of the panel.
constexpr Vec2 register_email_size{480, 71};
constexpr Vec2 leave_size{350, 60}; ///< Room for "Jugar como invitado" at the buttons' own size, clear of the ends.
constexpr double leave_y = 258;
constexpr double card_y = -242;
constexpr double card_avatar_x = -190;
constexpr double social_row_drop = 82;
constexpr double social_spacing = 76;
constexpr double code_social_row_y = 185; ///< Between the code's countdown and the leave button.

std::string_view title_of(gui_simplify_login::UiState state)
{
    return state == gui_simplify_login::email_register ? "register"
           : state == gui_simplify_login::school_link  ? "school_link"
                                                       : "login1";
}

bool is_typing()
{
    // While a box collects text, on_key_release leaves the Back key alone.
    for (const p_btn_text_box* box : all<p_btn_text_box>())
        if (box->collect_text) return true;
    return false;
}

} // namespace

void gui_simplify_login::on_create()
{
    if (singleton()) return;
    global().settingstutor = false;
    image_alpha = 0;
    // A negative setting counts as 0.
    otp_time = std::max(0, to_int(config_number("root.R1.otp_time")));
    // The terminal creates its panel without arguments, so the panel looks up the terminal's state
    // to learn why it was opened. With no terminal the settings variant stays off until the
    // creator sets it.
    const auto terminal = first<gui_profile_terminal>();
    const TerminalState opener = terminal ? terminal->state : TerminalState::none;
    if (opener == TerminalState::register_guest || opener == TerminalState::link_school) {
        from_setting = true;
        registering_guest = opener == TerminalState::register_guest;
        guest_link = opener == TerminalState::link_school;
        if (guest_link) ui_state = school_link;
        // Copied once for the guest's card, which on_draw_interface shows in place of a title.
        const _player& player = the<_player>();
        selected_id = player.i_curent_acc_avatar;
        mayor_name = player.s_curent_acc_chat;
        city_name = player.s_curent_acc_city;
        iLvl = player.iLevel;
    }
    // The frame's delay gives the creator time to set fields first, as open_phone_number_editor
    // does with from_setting and ui_state.
    after(Frames{1}, [this] { open(); });
}

void gui_simplify_login::on_destroy()
{
    widgets.destroy();
    scp_destroy_loading_gui();
    // A new account gets the first tutorial, except a Facebook or Google one made without
    // first_welcome, which leaves the flag as it was. A panel opened from the settings, or an
    // upgrade of an offline account, switches the tutorial off.
    if (!offline_upgrade && !from_setting) {
        if (is_new_login && (first_welcome || (login_type != "fb" && login_type != "google")))
            the<_mgc>().play_first_tutorial = true;
    } else {
        the<_mgc>().tutorial_mode = the<_mgc>().play_first_tutorial = false;
    }
    if (exit_early && back_to_welcome) the<_mgc>().tutorial_mode = the<_mgc>().play_first_tutorial = false;
    if (back_to_prologue) {
        const bool as_guest = exit_early;
        // The call belongs to _mgc and copies exit_early, because this panel is gone by the next
        // frame.
        the<_mgc>().after(Frames{1}, [as_guest] {
            const auto prologue = create<gui_prologue>(screen_centre.x, 300, layer_gui_elements);
            if (!as_guest) prologue->use_skip = prologue->unskipable = true;
        });
    }
    // A phone change ends here: it neither closes the terminal nor the town's menu.
    if (phone_setting) return end_settings_overlay();
    if (proceed_to_town && exists<gui_profile_terminal>()) the<gui_profile_terminal>().close();
    if (from_setting) the<_mgc>().after(town_row_delay, [] { run_context_action(context_action::close_menu); });
}

void gui_simplify_login::on_user_event(int event)
{
    switch (event) {
    case open_or_close: return closed ? open() : close();
    case set_up_state: return enter_state();
    case build_widgets: return build();
    case act: return run_action();
    case proceed: return go_on();
    case login_answered: return answer_login();
    case mark_registered: return mark_as_registered();
    case final_confirmation: return confirm_last();
    case remove_widgets: return widgets.destroy();
    case leave: return leave_panel();
    case uploads_answered: return on_uploads_answered();
    // Given to Google as its callback. The results arrive through on_google_identity and the other
    // on_ methods, so nothing is left to do.
    case dialog_answered: return;
    }
}

void gui_simplify_login::on_alarm(int number)
{
    if (number == reply_time_out) return time_out();
    // The server took the link; what the device still had to send may follow later.
    if (number == upload_wait && waiting_for_uploads) close();
}

void gui_simplify_login::on_key_release(Key key)
{
    // The country list over the panel hears it alone.
    if (key != Key::back || closed || is_typing() || country_list_has_pointer()) return;
    // A guest leaves as by the panel's own button. Otherwise the key borrows the terminal's back
    // arrow, so go_back runs with the terminal's checks. The terminal's own key handler ignores
    // Back outside the front-door states, so the key is not answered twice.
    if (registering_guest) return leave_panel();
    if (const auto terminal = first<gui_profile_terminal>()) {
        terminal->action_id = gui_profile_terminal::leave_sign_in;
        terminal->user_event(gui_profile_terminal::act);
    }
}

void gui_simplify_login::open()
{
    if (!closed) return;
    closed = false;
    if (!from_setting)
        Analytics_SendEvent(first_welcome && global().isFirstLaunch ? "ShowFirstWelcome"
                            : global().isFirstLaunch                ? "ShowLogin"
                                                                    : "ShowWelcome",
                            as_screen_view);
    tween(image_alpha).to(1).over(fade_time).ease(Ease::out_cubic);
    // The first page is built only when the frame has faded in.
    event_after(fade_time, set_up_state);
}

void gui_simplify_login::close()
{
    if (closed) return;
    closed = true;
    // Settled here from the flags as they stand now; on_destroy only reads it. Whoever wants no
    // prologue has to clear is_new_login before closing, as go_back in the terminal does.
    back_to_prologue = is_new_login && !registering_guest && !phone_setting && !guest_link;
    widgets.dismiss();
    if (back_to_welcome) Analytics_SendEvent(from_setting ? "PlayerProfileRegisterCancel" : "RegisterLoginUIClose");
    destroy_instance(this);
}

void gui_simplify_login::go_to(UiState state)
{
    ui_state = state;
    user_event(set_up_state);
}

void gui_simplify_login::enter_state()
{
    if (ui_state == pass_through) ui_state = final_line;
    // These two pages are for accounts that exist already, so a flag left over from an earlier try
    // must not start the prologue.
    if (ui_state == email_sign_in || ui_state == school_link) is_new_login = false;
    content_alpha = 0;
    tween(content_alpha).to(1).over(fade_time).ease(Ease::out_cubic);
    // The frame fades out while the line fades in, which is why that line is drawn with
    // content_alpha alone.
    if (ui_state == final_line) tween(image_alpha).to(0).over(fade_time).ease(Ease::out_cubic);
    build();
}

void gui_simplify_login::build()
{
    widgets.destroy();
    // take_boxes and check_credentials test these references, so they must not keep a box of the
    // page before.
    email_box = password_box = confirm_box = {};
    // The code has a back arrow of its own, to the number; a second one in the corner would leave the sign-in. It
    // comes back with whatever follows the code.
    if (const auto terminal = first<gui_profile_terminal>()) terminal->show_leave_arrow(ui_state != code);
    switch (ui_state) {
    case code: return build_code();
    case email_sign_in: return build_sign_in();
    case email_register: return build_register();
    case phone_change: return build_phone_change();
    case school_link: return build_school_link();
    case final_line:
        widgets.add(create_welcome_button(position() + Vec2{0, 0}, depth - 4, {this, final_confirmation},
                                          {.frame = tone::green, .icon = spr::glyph_right}));
        return;
    default: return build_choice();
    }
}

/// The phone number first, and below the divider the other ways in: e-mail, and the social services that the device
/// has. A desktop has none, so it offers e-mail only.
void gui_simplify_login::build_choice()
{
    add_leave_button();
    const Vec2 centre = position();
    // The rows run down from here: number at -150, its button at -55, divider at 25, e-mail at
    // 100, services at 182, leave button at 258. For a guest the first two move down by 20 and the
    // rest stay.
    const double row = number_y + (registering_guest ? guest_number_drop : 0);
    dial_box = widgets.add(create<tb_country_phone_num>(centre + Vec2{dial_x, row}, depth - 4));
    number_box = widgets.add(create<tb_phone_number>(centre + Vec2{number_x, row}, depth - 4));
    number_box->inset_w = number_width;
    number_box->placeholder = localizedString("enter_phone");
    widgets.add(create_welcome_button(
        centre + Vec2{0, row + 95}, depth - 4, {this, act},
        {.action = send_number, .text = localizedString("mg3_next"), .frame = tone::green, .size = wide_button_size}));
    add_other_ways(divider_y + 75);
}

/// Beside the form: e-mail under the phone number, and the phone as a round button by the e-mail forms.
void gui_simplify_login::add_other_ways(double top)
{
    // Only this page uses top. The e-mail forms put their round buttons in the leave button's row
    // instead, services from -240 and the phone at 240.
    if (ui_state == phone_first) {
        widgets.add(
            create_welcome_button(position() + Vec2{0, top}, depth - 4, {this, act},
                                  {.action = choose_email,
                                   .text = localizedString(registering_guest ? "register_email" : "sign_in_email"),
                                   .frame = tone::blue,
                                   .size = registering_guest ? register_email_size : wide_button_size,
                                   .icon = spr::welcome_email}));
        add_social_buttons(top + social_row_drop, -social_spacing / 2, social_spacing);
        return;
    }
    add_social_buttons(leave_y, -240, social_spacing);
    widgets.add(create_welcome_button(position() + Vec2{240, leave_y}, depth - 4, {this, act},
                                      {.action = choose_phone,
                                       .sprite = spr::button_round,
                                       .frame = tone::blue,
                                       .icon = spr::welcome_phone,
                                       .scale = 0.7}));
}

/// Facebook and Google, each only where the device has it.
void gui_simplify_login::add_social_buttons(double row_y, double first_x, double spacing)
{
    const SocialSignIn& social = platform().social;
    const std::pair<bool, ButtonOptions> services[] = {
        {social.facebook->available(),
         {.action = choose_facebook,
          .sprite = spr::button_round,
          .frame = tone::blue,
          .icon = spr::welcome_facebook,
          .scale = 0.7}},
        {social.google->available(),
         {.action = choose_google,
          .sprite = spr::button_round,
          .frame = tone::red,
          .icon = spr::welcome_google,
          .scale = 0.7}},
    };
    const int offered =
        static_cast<int>(std::ranges::count_if(services, [](const auto& service) { return service.first; }));
    // From -38 with spacing 76, two services stand at -38 and 38, and a single one moves to 0, the
    // middle.
    double place = first_x + (offered == 1 ? spacing / 2 : 0);
    for (const auto& [available, options] : services) {
        if (!available) continue;
        widgets.add(create_welcome_button(position() + Vec2{place, row_y}, depth - 4, {this, act}, options));
        place += spacing;
    }
}

Vec2 gui_simplify_login::size() const
{
    return phone_setting ? phone_change_size : panel_size;
}

/// From the settings: the new number, and a close button that stays through the code.
void gui_simplify_login::build_phone_change()
{
    add_close_button();
    const Vec2 centre = position();
    dial_box = widgets.add(create<tb_country_phone_num>(centre + Vec2{dial_x, -20}, depth - 4));
    number_box = widgets.add(create<tb_phone_number>(centre + Vec2{number_x, -20}, depth - 4));
    number_box->inset_w = number_width;
    number_box->placeholder = localizedString("enter_phone");
    widgets.add(create_welcome_button(
        centre + Vec2{0, 120}, depth - 4, {this, act},
        {.action = send_number, .text = localizedString("mg3_next"), .frame = tone::green, .size = wide_button_size}));
}

void gui_simplify_login::add_close_button()
{
    // On the 811 by 478 panel the button stands 385.5 right of the centre and 219 above it.
    // open_or_close closes here, because the panel is open whenever its widgets stand.
    widgets.add(create_welcome_button(position() + Vec2{size().x / 2 - 20, -size().y / 2 + 20}, depth - 4,
                                      {this, open_or_close}, {.sprite = spr::button_close}));
}

void gui_simplify_login::build_code()
{
    // Clearing here as well lets a second run replace a standing code page instead of doubling it;
    // coming from build it finds nothing left to clear.
    widgets.destroy();
    if (phone_setting) {
        add_close_button();
        const Vec2 centre = position();
        otp_box = widgets.add(create<tb_otp>(centre + Vec2{0, -10}, depth - 4));
        otp_box->text = pl_otp;
        widgets.add(create_welcome_button(centre + Vec2{0, 100}, depth - 4, {this, act},
                                          {.action = confirm_code,
                                           .text = localizedString("confirm"),
                                           .frame = tone::green,
                                           .size = wide_button_size}));
        // The button and the countdown share one place, 180 below the centre here and 110 on the
        // other layout. on_draw_interface draws the time while waiting_otp is set.
        if (!waiting_otp)
            resend_button = widgets.add(scp_create_text_only_button(
                centre.x, centre.y + 180, depth - 4, localizedString("resend_code"), {this, act},
                {.action = resend_code, .colour = colour::blue, .max_width = 400, .underline = true}));
        return;
    }
    add_leave_button(false);
    const Vec2 centre = position();
    otp_box = widgets.add(create<tb_otp>(centre + Vec2{0, -95}, depth - 4));
    otp_box->text = pl_otp;
    widgets.add(create_welcome_button(
        centre + Vec2{0, 15}, depth - 4, {this, act},
        {.action = confirm_code, .text = localizedString("mg3_next"), .frame = tone::green, .size = wide_button_size}));
    widgets.add(create_welcome_button(centre + Vec2{-240, leave_y}, depth - 4, {this, act},
                                      {.action = back_from_code,
                                       .sprite = spr::button_round,
                                       .frame = tone::blue,
                                       .icon = spr::glyph_back,
                                       .scale = 0.7}));
    // While the code is awaited, the other ways in stay at hand: e-mail opposite the arrow, the services between.
    widgets.add(create_welcome_button(centre + Vec2{240, leave_y}, depth - 4, {this, act},
                                      {.action = choose_email,
                                       .sprite = spr::button_round,
                                       .frame = tone::blue,
                                       .icon = spr::welcome_email,
                                       .scale = 0.7}));
    add_social_buttons(code_social_row_y, -social_spacing / 2, social_spacing);
    if (!waiting_otp)
        resend_button = widgets.add(scp_create_text_only_button(
            centre.x, centre.y + 110, depth - 4, localizedString("resend_code"), {this, act},
            {.action = resend_code, .colour = colour::blue, .max_width = 400, .underline = true}));
}

void gui_simplify_login::build_sign_in()
{
    add_leave_button();
    add_other_ways(0);
    const Vec2 centre = position();
    email_box = widgets.add(create<tb_player_name>(centre + Vec2{0, first_box_y}, depth - 4));
    email_box->placeholder = localizedString("enter_email");
    // Keeps the address when the player moves between sign-in and registration; the password has
    // to be typed again.
    email_box->text = user_email;
    password_box = widgets.add(create<tb_password>(centre + Vec2{0, first_box_y + box_spacing}, depth - 4));
    password_box->placeholder = localizedString("enter_password");
    widgets.add(create_welcome_button(
        centre + Vec2{0, first_box_y + 2 * box_spacing}, depth - 4, {this, act},
        {.action = sign_in, .text = localizedString("login1"), .frame = tone::green, .size = wide_button_size}));
    widgets.add(scp_create_text_only_button(
        centre.x, centre.y + 70, depth - 4, localizedString("forgot_password"), {this, act},
        {.action = forgot_password, .colour = colour::blue, .max_width = 400, .underline = true}));
    widgets.add(scp_create_text_only_button(
        centre.x, centre.y + link_y, depth - 4, localizedString("register"), {this, act},
        {.action = to_register, .colour = colour::blue, .max_width = 400, .underline = true}));
}

void gui_simplify_login::build_register()
{
    add_leave_button();
    add_other_ways(0);
    const Vec2 centre = position();
    // A guest's boxes start at -135 instead of -175, below her card, and the button follows from
    // 85 to 125.
    const double top = registering_guest ? first_box_y + guest_box_drop : first_box_y;
    email_box = widgets.add(create<tb_player_name>(centre + Vec2{0, top}, depth - 4));
    email_box->placeholder = localizedString("enter_email");
    // From the settings the box starts empty.
    if (!from_setting) email_box->text = user_email;
    password_box = widgets.add(create<tb_password>(centre + Vec2{0, top + box_spacing}, depth - 4));
    password_box->placeholder = localizedString("enter_password");
    confirm_box = widgets.add(create<tb_password_2>(centre + Vec2{0, top + 2 * box_spacing}, depth - 4));
    confirm_box->placeholder = localizedString("retypepassword");
    widgets.add(create_welcome_button(centre + Vec2{0, top + 3 * box_spacing - 4}, depth - 4, {this, act},
                                      {.action = register_account,
                                       .text = localizedString("register"),
                                       .frame = tone::green,
                                       .size = wide_button_size}));
    // Signing in would mean another account, and this guest is here to keep hers, so the link is
    // left out, as is its hint in on_draw_interface.
    if (!registering_guest)
        widgets.add(scp_create_text_only_button(
            centre.x, centre.y + link_y, depth - 4, localizedString("login1"), {this, act},
            {.action = to_sign_in, .colour = colour::blue, .max_width = 400, .underline = true}));
}

/// "guest" from the start; from the town a back arrow, for the learner is a guest already, except beside the code's
/// own back arrow.
void gui_simplify_login::add_leave_button(bool arrow_for_a_guest)
{
    ButtonOptions options{.frame = tone::yellow, .size = leave_size};
    if ((registering_guest || guest_link) && arrow_for_a_guest)
        options.icon = spr::glyph_back;
    else
        options.text = localizedString("guest");
    widgets.add(create_welcome_button(position() + Vec2{0, leave_y}, depth - 4, {this, leave}, options));
}

bool gui_simplify_login::is_blocked() const
{
    // An open question counts as blocking too, which is why the answer to the school link's
    // question needs the pass in run_action.
    return closed || overlay_active() || exists<p_loading_gui>() || exists<p_gui_user_confirm>();
}

void gui_simplify_login::run_action()
{
    // ui_can_through is good for one action: whatever comes next uses it up, and only link_school
    // profits. It gets past the question that may still be on screen, but not past a closed panel
    // or a loading popup.
    const bool through = std::exchange(ui_can_through, false) && action_id == link_school;
    if (is_blocked() && !(through && !closed && !exists<p_loading_gui>())) return;
    switch (action_id) {
    case choose_facebook: return sign_in_by_facebook();
    case choose_google: return sign_in_by_google();
    case choose_phone:
        Analytics_SendEvent("RegisterLoginPhoneNumber");
        // Chosen before the page changes, since login_type later decides the account's type, the
        // events sent and whether a tutorial follows.
        login_type = "phone";
        sms_link_type = "add";
        return go_to(phone_first);
    case choose_email:
        // Leaving the code page by e-mail ends the wait for the code, just as its back arrow does.
        if (ui_state == code) {
            waiting_otp = false;
            countdown.cancel();
        }
        Analytics_SendEvent("RegisterLoginUNAP");
        login_type = "email";
        return go_to(registering_guest ? email_register : email_sign_in);
    case send_number: return send_phone_number();
    case confirm_code: return send_code();
    case back_from_code:
        waiting_otp = false;
        countdown.cancel();
        Analytics_SendEvent("PhoneNumberOTPCancel");
        return go_to(phone_first);
    case resend_code:
        // A code already on its way keeps its page: without a connection nothing changes but the
        // message.
        if (!is_server_reachable()) return show_error("error", "no_net");
        Analytics_SendEvent("PhoneNumberOTPResend");
        return ask_for_code();
    case sign_in: return sign_in_by_email();
    case register_account: return register_by_email();
    case forgot_password: open_web_address_or_tell(localizedString("forgot_password_link")); return;
    // The boxes are read first, for go_to leads to a build that destroys them.
    case to_register: take_boxes(); return go_to(email_register);
    case to_sign_in: take_boxes(); return go_to(email_sign_in);
    case ask_school_link: return ask_before_school_link();
    case link_school: return link_to_school();
    }
}

void gui_simplify_login::take_boxes()
{
    // Without a box the last known value stays, so the method can be called on pages that have
    // none.
    if (email_box) user_email = email_box->text;
    if (password_box) user_password = password_box->text;
}

bool gui_simplify_login::check_credentials(bool with_confirmation)
{
    take_boxes();
    // The first check that fails shows its message and ends the test, so the player sees one error
    // at a time; the connection is tried only for input that could be sent.
    if (user_email.empty() || !scr_string_is_email(user_email)) return show_error("error", "bad_email"), false;
    if (!password_long_enough(user_password)) return show_error("error", "password_wrong"), false;
    if (!is_server_reachable()) return show_error("error", "no_net"), false;
    // A missing confirmation box counts as a mismatch.
    if (with_confirmation && (!confirm_box || confirm_box->text != user_password))
        return show_error("error", "password_mismatch"), false;
    return true;
}

void gui_simplify_login::show_error(std::string_view title, std::string_view body)
{
    // The school link's question may still be on its way out when its answer is known.
    scpGetUserConfirm(
        {.title = std::string(title), .body = std::string(body), .isAcknowledge = true, .must_show = guest_link});
}

/// The loading popup blocks the buttons while the panel waits.
int gui_simplify_login::begin_wait(Request request)
{
    http_callback = request;
    scp_create_loading_gui();
    alarm[reply_time_out] = frames_in(reply_patience);
    // The number identifies this request; its answer must bring it back to end_wait.
    return ++requests_sent;
}

/// An answer that comes after its time-out is still taken; an answer to a request sent before the last one is not.
bool gui_simplify_login::end_wait(int sent)
{
    // Say request 1 timed out and request 2 is under way: the late answer to 1 compares 1 with 2
    // and is dropped here, before it can take down the popup and alarm that belong to 2.
    if (sent != requests_sent) return false;
    scp_destroy_loading_gui();
    alarm[reply_time_out] = alarm_off;
    is_busy = false;
    return true;
}

void gui_simplify_login::time_out()
{
    // requests_sent is left alone, and that is how end_wait can still accept the late answer.
    // Unlocking is_busy lets the player try again at once.
    scp_destroy_loading_gui();
    is_busy = false;
    show_error("error_short", "server_error");
}

void gui_simplify_login::sign_in_by_facebook()
{
    Analytics_SendEvent("RegisterLoginFacebook");
    login_type = "fb";
    _facebook& facebook = the<_facebook>();
    // With both flags set, Facebook has already vouched for the player, so _login can sign in
    // directly. From the settings this path is barred, because there the guest is to be linked and
    // not exchanged for another account.
    if (state<SignInServices>().fb_isAuth && facebook.isAuth && !from_setting) {
        _login& login = the<_login>();
        login.facebook_id = login.backup_fb_id = facebook.fb_id;
        // An id left from a try with Google must not travel with a Facebook login.
        login.google_id.clear();
        login.service_token = platform().social.facebook->token();
        login.login_existing = login.simplify_login = true;
        login.user_event(_login::service_login);
        return;
    }
    // Assumed until an answer says otherwise; on_facebook_failed takes it back.
    is_new_login = true;
    facebook.simplify_login = true;
    facebook.do_link = from_setting;
    facebook.user_event(_facebook::create_account);
}

/// From the front door Google signs in to the account that has it; from the town it registers the guest under it.
void gui_simplify_login::sign_in_by_google()
{
    Analytics_SendEvent("RegisterLoginGoogle");
    login_type = "google";
    the<_player>().importing_account = true;
    _login& login = the<_login>();
    login.simplify_login = true;
    if (first_welcome) login.importing_account = true;
    // _login is set to upgrade the account at the current index instead of making a guest. is_busy
    // keeps register_this_guest from starting alongside, until on_google_refused, end_wait or
    // time_out clears it.
    if (registering_guest) {
        login.upgrading_account = login.login_after_create = true;
        login.make_guest_account = false;
        login.iCurrentAccountIndex = current_account_index();
        is_busy = true;
    }
    _Google& google = the<_Google>();
    google.simplify_login = true;
    google.login_type = registering_guest ? _Google::register_account : _Google::sign_in_to_account;
    google.upgrade_account = false;
    google.caller_obj_name = &type_of<gui_simplify_login>();
    google.callback = {this, dialog_answered};
    google.user_event(_Google::sign_in);
}

/// Google vouched for an address that has no account here yet: it gets a new one.
void gui_simplify_login::continue_with_google()
{
    // Relies on on_google_identity having stored the address, id and token; answer_login comes
    // here when the Google account is new.
    _Google& google = the<_Google>();
    google.simplify_login = true;
    google.GA_ID = user_gaid;
    google.GA_email = user_email;
    google.GA_token = user_token;
    google.callback = {this, dialog_answered};
    google.upgrade_account = false;
    the<_login>().simplify_login = true;
    Analytics_SendEvent(from_setting ? "SettingsSaveProgressGoogle" : "RegisterGoogleOK");
    google.user_event(_Google::create_account);
}

void gui_simplify_login::sign_in_by_email()
{
    if (exists<p_loading_gui>()) return;
    login_type = "unap";
    if (!check_credentials(false)) return;
    _login& login = the<_login>();
    login.simplify_login = true;
    login.email = login.backup_email = user_email;
    // The digest goes in here, while register_by_email hands over the plain password for the
    // controller to digest.
    login.password = login.backup_password = scp_hash_password(user_password);
    login.make_offline_account = false;
    login.importing_account = login.login_existing = true;
    login.user_event(_login::email_login);
}

void gui_simplify_login::register_by_email()
{
    login_type = "unap";
    if (!check_credentials(true)) return;
    // Set only once the input has passed. Together they make on_logged_in choose proceed over a
    // plain close, and on_destroy read them again for the tutorial.
    first_welcome = is_new_login = true;
    if (registering_guest) return register_this_guest();

    _login& login = the<_login>();
    // The reset comes before the fields are filled, so it cannot wipe what the new account needs.
    login.user_event(_login::reset);
    login.simplify_login = true;
    login.make_guest_account = false;
    login.email = user_email;
    login.password = user_password; // The controller digests it before it is sent.
    login.login_after_create = true;
    login.user_event(_login::create_account);
}

/// The guest keeps its account, town and id: only its e-mail and then its password change on the server.
void gui_simplify_login::register_this_guest()
{
    // A second press while a change is under way would send the old address again.
    if (is_busy) return;
    is_busy = true;
    email_tries = 0;
    send_email_change();
}

void gui_simplify_login::send_email_change()
{
    scp_http_request(awaiting(email_change, &gui_simplify_login::take_email_change), "setReplaceEmail.php",
                     {{"id", std::to_string(the<_player>().iUID)},
                      {"o_email", current_account().identity.email},
                      {"n_email", user_email}});
}

/// An answer that did not come is asked again a few times, as one that the server failed on.
void gui_simplify_login::take_email_change(const std::optional<Acknowledgement>& answer)
{
    // A missing answer is treated like the server's own -1.
    const int done = answer ? answer->bDone : -1;
    // Three requests at most: the first two failures raise email_tries to 1 and 2 and ask again,
    // the third makes it 3 and shows the error. is_busy is set anew because end_wait clears it.
    if (done == -1 && ++email_tries < most_email_tries) {
        is_busy = true;
        return send_email_change();
    }
    if (done == -1) return show_error("error_short", "server_error");
    // Any answer but 1 and -1 is shown as an address that is taken, and it is not asked again.
    if (done != 1) return show_error("alert", "account_exists");

    change_current_account([this](AccountRecord& record) { record.identity.email = user_email; });
    the<_player>().s_curent_acc_email = user_email;
    // The password waits until the address is accepted. o_pwd can be read from the record because
    // take_password_change writes the new digest there only after the server's yes.
    scp_http_request(awaiting(password_change, &gui_simplify_login::take_password_change), "setReplacePassword.php",
                     {{"id", std::to_string(the<_player>().iUID)},
                      {"o_pwd", current_account().identity.pass},
                      {"n_pwd", scp_hash_password(user_password)}});
}

void gui_simplify_login::take_password_change(const std::optional<Acknowledgement>& answer)
{
    const int done = answer ? answer->bDone : -1;
    // Unlike the address, the password is not asked again after a failure.
    if (done != 1) return show_error("alert", done == -1 ? "server_error" : "account_exists");
    const std::string digest = scp_hash_password(user_password);
    change_current_account([&](AccountRecord& record) { record.identity.pass = digest; });
    the<_player>().s_curent_acc_pass = digest;
    // Marking comes before proceeding: go_on then no longer finds a guest and does not mark the
    // account a second time.
    user_event(mark_registered);
    user_event(proceed);
}

void gui_simplify_login::answer_login()
{
    // Until on_login_answered has set the flag, a login_answered event does nothing.
    if (!is_login_good) return;
    if (is_new_login) {
        // No account has this address yet, so the player moves to the registration form and finds
        // the typed address there. The boxes are read before go_to replaces them.
        if (login_type == "unap") {
            Analytics_SendEvent("RegisterUNAPOK");
            is_new_login = false;
            take_boxes();
            go_to(email_register);
        }
        if (login_type == "google") continue_with_google();
        return;
    }
    if (login_type == "fb" || login_type == "google") {
        Analytics_SendEvent(login_type == "fb" ? "LoginFacebookOK" : "LoginGoogleOK");
        user_event(proceed);
    }
    if (login_type == "unap" && !from_setting) Analytics_SendEvent("LoginUNAPOK");
    // Reached with an existing account only, whose player needs neither the first-launch welcome
    // nor the tutorial.
    global().isFirstLaunch = false;
    the<_mgc>().play_first_tutorial = false;
}

void gui_simplify_login::on_login_answered(SignInAnswer answer)
{
    is_login_good = true;
    is_new_login = answer == SignInAnswer::account_to_make;
    if (is_new_login) first_welcome = true;
    answer_login();
}

void gui_simplify_login::on_uploads_answered()
{
    if (waiting_for_uploads) close();
}

void gui_simplify_login::on_logged_in()
{
    // A new account goes through go_on, which may still have to mark it registered; an existing
    // one just closes the panel. The open panel takes open_or_close as a close.
    const bool goes_on = is_new_login && (first_welcome || login_type == "fb" || login_type == "google");
    user_event(goes_on ? proceed : open_or_close);
}

void gui_simplify_login::on_service_linked()
{
    go_on();
}

void gui_simplify_login::on_google_identity(std::string_view email, std::string_view google_id, std::string_view token)
{
    user_email = email;
    user_gaid = google_id;
    user_token = token;
}

void gui_simplify_login::on_google_refused()
{
    is_busy = false;
}

void gui_simplify_login::on_facebook_failed()
{
    is_new_login = false;
}

void gui_simplify_login::go_on()
{
    if (is_new_login) {
        // The player is looked at only if there is one. The guest flag also tells whether
        // mark_as_registered has already run, since that clears it.
        const bool still_guest = exists<_player>() && the<_player>().i_curent_acc_is_guest;
        if ((first_welcome && still_guest) || login_type == "fb") mark_as_registered();
        close();
    } else if (login_type == "google" && registering_guest) {
        close();
    }
    // At the front door the record's account type is left to the login itself; what follows is for
    // a guest registered from the town.
    if (!from_setting) return;
    const std::string_view kind = login_type == "unap"     ? account_kind::email
                                  : login_type == "fb"     ? account_kind::facebook
                                  : login_type == "google" ? account_kind::google
                                  : login_type == "phone"  ? account_kind::phone
                                                           : std::string_view();
    // A login_type outside these four leaves the record's type as it was.
    if (!kind.empty())
        change_current_account([&](AccountRecord& record) { record.identity.account_type = std::string(kind); });
}

void gui_simplify_login::mark_as_registered()
{
    _player& player = the<_player>();
    // Must come before the online flag is set below, or an offline account would no longer be
    // recognised. on_destroy uses it to keep the tutorial away.
    if (!player.i_curent_acc_online) offline_upgrade = true;
    // The standing is held twice, in the stored record and in the running _player, and both have
    // to change together.
    change_current_account([](AccountRecord& record) {
        record.standing.is_online = true;
        record.standing.is_local = record.standing.isGuest = false;
    });
    player.i_curent_acc_online = true;
    player.i_curent_acc_local = player.i_curent_acc_is_guest = player.iGuestNotif = false;
    set_notification_available("guestaccess", false);
    // The player hears the answer and not this panel, which callers may close straight afterwards.
    scp_http_request(heard_by_player<Acknowledgement>(player), "setPlayerIsGuest.php",
                     {{"id", std::to_string(player.iUID)}, {"isGuest", "0"}});
    if (from_setting && login_type == "unap") Analytics_SendEvent("SettingsSaveProgressUNAP");
    if (from_setting && login_type == "phone") Analytics_SendEvent("SettingsSaveProgressPN");
    // These names differ from the account_kind values that go_on writes to the record; the two are
    // not interchangeable.
    player.account_type = login_type == "phone"    ? "phone number"
                          : login_type == "google" ? "Google"
                          : login_type == "fb"     ? "Facebook"
                                                   : "Email";
    widgets.destroy();
    // With the buttons of the panel gone as well, the player cannot step back out of a finished
    // registration.
    if (const auto terminal = first<gui_profile_terminal>()) terminal->remove_corner_buttons();
}

void gui_simplify_login::confirm_last()
{
    // A second tap on the last button sends no second event.
    if (std::exchange(last_confirm, true)) return;
    Analytics_SendEvent(login_type == "unap"     ? "RegisterUNAPSuccess"
                        : login_type == "phone"  ? "RegisterPhoneNumberSuccess"
                        : login_type == "google" ? "RegisterGoogleSuccess"
                        : login_type == "fb"     ? "RegisterFacebookSuccess"
                                                 : "RegisterGuestSuccess");
    close();
}

void gui_simplify_login::leave_panel()
{
    if (is_blocked()) return;
    exit_early = true;
    // Traced for a player at the front door without first_welcome: a guest account is made,
    // is_new_login becomes true, close chooses the prologue, and on_destroy drops the tutorial
    // because both exit flags are set. From the settings is_new_login becomes false instead, so no
    // prologue follows.
    if (!first_welcome) back_to_welcome = true;
    if (!from_setting) scp_create_default_guest_account();
    if (from_setting || !first_welcome || offline_upgrade || registering_guest) {
        is_new_login = !from_setting;
        return close();
    }
    Analytics_SendEvent("FirstWelcomeUseGuest");
    // On the first welcome the guest is treated as a new player and sees the closing line:
    // pass_through becomes final_line in enter_state, and its button leads to confirm_last.
    is_new_login = true;
    the<_player>().account_type = "guest";
    go_to(pass_through);
}

/// A guest whose school made her a seat: the seat's e-mail and password, under the guest's own card.
void gui_simplify_login::build_school_link()
{
    add_leave_button();
    const Vec2 centre = position();
    const double top = first_box_y + guest_box_drop;
    email_box = widgets.add(create<tb_player_name>(centre + Vec2{0, top}, depth - 4));
    email_box->placeholder = localizedString("enter_email");
    email_box->text = user_email;
    password_box = widgets.add(create<tb_password>(centre + Vec2{0, top + box_spacing}, depth - 4));
    password_box->placeholder = localizedString("enter_password");
    widgets.add(create_welcome_button(centre + Vec2{0, top + 2 * box_spacing + 10}, depth - 4, {this, act},
                                      {.action = ask_school_link,
                                       .text = localizedString("login1"),
                                       .frame = tone::green,
                                       .size = wide_button_size}));
}

void gui_simplify_login::ask_before_school_link()
{
    take_boxes();
    // The answer runs run_action, which goes by action_id; left at ask_school_link it would put
    // the question again. The pass lets that run through while the question is still on screen.
    action_id = link_school;
    ui_can_through = true;
    scpGetUserConfirm(
        {.owner = this, .title = "alert", .body = "account_overwrite_warning", .on_yes = [this] { run_action(); }});
}

/// The seat's password goes as the school's server wants it, plain, but only in the body of a POST: never in an
/// address, which servers and proxies write down.
void gui_simplify_login::link_to_school()
{
    login_type = "unap";
    // The boxes are read again once the question is answered. The checks are those of
    // check_credentials without a confirmation, in the same order.
    if (email_box) user_email = email_box->text;
    if (password_box) user_password = password_box->text;
    if (user_email.empty() || !scr_string_is_email(user_email)) return show_error("error", "bad_email");
    if (!password_long_enough(user_password)) return show_error("error", "password_wrong");
    if (!is_server_reachable()) return show_error("error", "no_net");
    // Counts per press and not per panel, so a new attempt gets its full number of tries.
    school_tries = 0;
    send_school_link();
}

void gui_simplify_login::send_school_link()
{
    scp_http_request_post(awaiting(school, &gui_simplify_login::take_school_link), "setAccountSchool.php",
                          {{"e", user_email}, {"p", user_password}});
}

/// Only the school's yes makes the guest one of its learners; an answer that never came is asked again a few times.
void gui_simplify_login::take_school_link(const std::optional<Acknowledgement>& answer)
{
    const int done = answer ? answer->bDone : -1;
    // Two failures are followed by a new request; the third ends with the error, so at most three
    // are sent.
    if (done == -1 && ++school_tries < most_school_tries) return send_school_link();
    if (done == -1) return show_error("error_short", "server_error");
    if (done != 1) return show_error("error", "school_link_refused");
    // The seat goes into the record first because its digest is made from user_password, which the
    // next line empties. Marking then tells the server that the guest is one no longer.
    take_seat_in_record();
    user_password.clear();
    mark_as_registered();
    wait_for_uploads();
}

/// The guest is now the seat's learner: her record signs in with the seat, here and on any other device.
void gui_simplify_login::take_seat_in_record()
{
    const std::string digest = scp_hash_password(user_password);
    change_current_account([&](AccountRecord& record) {
        record.identity.email = user_email;
        record.identity.pass = digest;
        record.identity.account_type = std::string(account_kind::email);
    });
    // The running player carries copies of the record's address and digest, so they are brought up
    // to date too.
    _player& player = the<_player>();
    player.s_curent_acc_email = user_email;
    player.s_curent_acc_pass = digest;
}

void gui_simplify_login::wait_for_uploads()
{
    // With nothing left to send the panel closes at once. Otherwise the popup stays until
    // on_uploads_answered closes the panel or 20 seconds have passed; either way the link itself
    // is already made.
    if (the<_login>().upload_response <= 0) return close();
    waiting_for_uploads = true;
    scp_create_loading_gui();
    alarm[upload_wait] = frames_in(upload_patience);
}

void gui_simplify_login::on_draw_interface()
{
    if (phone_setting) scp_fade_back(veil * image_alpha);
    nine_slice_center(spr::panel, x, y, size().x, size().y, {.alpha = image_alpha});
    if (closed) return;
    // The contents fade by page as well as with the frame: at half of each they are drawn at a
    // quarter.
    const double alpha = image_alpha * content_alpha;
    if (phone_setting) {
        const bool is_code = ui_state == code;
        draw_text(x, y - 170, localizedString("change_number"), {.size = 40, .alpha = alpha, .max_width = 640});
        draw_text(x, y - 112,
                  is_code ? localizedString("otp_hint") + " " + pnum_to_draw : localizedString("enter_new_number"),
                  {.size = 26, .colour = colour::faded_ink, .alpha = alpha, .wrap_width = 700, .max_height = 70});
        // 65 seconds are shown as 1:05, the seconds padded to two digits.
        if (is_code && waiting_otp)
            draw_text(x, y + 180, fmt::format("{}:{:02}", otp_count_down / 60, otp_count_down % 60),
                      {.size = 28, .colour = colour::faded_ink, .alpha = alpha});
        return;
    }
    // image_alpha is on its way to 0 here, so multiplying by it would make the line vanish with
    // the frame.
    if (ui_state == final_line) {
        draw_text(x, y - 80, localizedString("new_login_text"),
                  {.size = 34, .alpha = content_alpha, .wrap_width = 560});
        return;
    }
    // A guest who registers from her town sees whose town it is where the title would stand, whichever way she takes.
    const bool shows_card =
        (registering_guest && (ui_state == phone_first || ui_state == email_register)) || ui_state == school_link;
    if (shows_card) {
        draw_avatar(selected_id, {x + card_avatar_x, y + card_y}, 96, alpha);
        draw_text(x + card_avatar_x + 70, y + card_y - 22, mayor_name,
                  {.size = 30, .alpha = alpha, .halign = HAlign::left, .max_width = 330});
        draw_text(x + card_avatar_x + 70, y + card_y + 20,
                  city_name + "   " + localizedString("lvl") + " " + std::to_string(iLvl),
                  {.size = 22, .alpha = alpha, .halign = HAlign::left, .max_width = 330});
        if (ui_state == school_link)
            draw_text(x, y + hint_y, localizedString("school_link_hint"),
                      {.size = 24, .colour = colour::faded_ink, .alpha = alpha, .wrap_width = 500, .max_height = 90});
        // The register and school forms are done once the card stands; the phone page goes on,
        // since it still needs its divider.
        if (ui_state != phone_first) return;
    }
    if (ui_state == code) {
        draw_text(x, y + title_y, localizedString("code_sent_to"), {.size = 32, .alpha = alpha, .max_width = 560});
        draw_text(x, y + title_y + 60, pnum_to_draw, {.size = 36, .colour = colour::blue, .alpha = alpha});
        if (waiting_otp)
            draw_text(x, y + 110, fmt::format("{}:{:02}", otp_count_down / 60, otp_count_down % 60),
                      {.size = 28, .colour = colour::faded_ink, .alpha = alpha});
        return;
    }
    if (!shows_card)
        draw_text(x, y + title_y, localizedString(title_of(ui_state)), {.size = 40, .alpha = alpha, .max_width = 540});
    if (ui_state == phone_first) {
        // The two bars run from -200 to -40 and from 40 to 200, leaving 80 in the middle for the
        // word.
        const double bar_alpha = alpha * 0.25;
        draw_rectangle({x - divider_half_width, y + divider_y - 1.5, divider_half_width - 40, 3}, colour::faded_ink,
                       bar_alpha);
        draw_rectangle({x + 40, y + divider_y - 1.5, divider_half_width - 40, 3}, colour::faded_ink, bar_alpha);
        draw_text(x, y + divider_y, localizedString("or"), {.size = 24, .colour = colour::faded_ink, .alpha = alpha});
    }
    const TextStyle hint{.size = 24, .colour = colour::faded_ink, .alpha = alpha, .max_width = 540};
    if (ui_state == email_sign_in) draw_text(x, y + hint_y, localizedString("dont_have_acc"), hint);
    if (ui_state == email_register && !registering_guest)
        draw_text(x, y + hint_y, localizedString("have_account"), hint);
}

void open_phone_number_editor()
{
    const auto panel = create<gui_simplify_login>(screen_centre, layer_gui_elements - 10);
    if (!panel) return;
    // Set after creation but ahead of the frame when open runs. from_setting keeps the front
    // door's event, tutorial and guest account out of it, while phone_setting picks the larger
    // frame and the settings' own ending.
    panel->phone_setting = panel->from_setting = true;
    panel->proceed_to_town = false;
    panel->ui_state = gui_simplify_login::phone_change;
    // "change" replaces the number of an account; choosing the phone as a way in sets "add"
    // instead.
    panel->sms_link_type = "change";
    panel->user_pnumber = international_phone_number(the<_player>().phone_number);
}

} // namespace wb
