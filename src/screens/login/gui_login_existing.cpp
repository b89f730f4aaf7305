/*
 * Slides in a panel that takes an e-mail and a password and passes them to the _login controller.
 * on_create sets two timers, one to open the panel and a later one to add the boxes, links and
 * buttons; sign_in_by_email then checks the input, fills the controller's fields and closes.
 * global().show_login tells two settings apart: before the town the timers are slower and
 * cancelling reopens the welcome terminal, while in the town the panel dims the view and takes
 * away the row of buttons until it is destroyed.
 */
#include "screens/login/gui_login_existing.hpp"

#include "accounts/_login.hpp"
#include "accounts/credentials.hpp"
#include "art/kit.hpp"
#include "core/globals.hpp"
#include "core/text.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "runtime/keyboard.hpp"
#include "runtime/time.hpp"
#include "screens/login/welcome.hpp"
#include "server/http/requests.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/interaction/fwd.hpp"
#include "town/screens_above.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/buttons/links.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/dialogs/dialog_guard.hpp"
#include "ui/dialogs/loading.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/text_input/text_boxes.hpp"

namespace wb {

namespace {
const plays<gui_login_existing> plays_row_holding_screens{row_holding_screens};
} // namespace
namespace {

constexpr Seconds slide_time = 0.65s;
constexpr double dimming = 0.75;

// Round the panel's centre.
// It keeps above the town's row of buttons.
constexpr Rect panel_area = Rect::centred(0, -20, 700, 500);
constexpr double email_y = -112;
constexpr double password_y = 6;
constexpr double caption_gap = 56;
constexpr Vec2 box_size{520, 75};
constexpr double links_y = 78;
constexpr double link_x = 140;
constexpr double buttons_y = 158;
constexpr double button_x = 150;
constexpr Vec2 button_size{240, 76};

constexpr TextStyle caption_style{.size = 24, .colour = colour::faded_ink, .halign = HAlign::left};

/// Slower before the town, where it follows the welcome screens.
Seconds slide_in_at()
{
    return global().show_login ? 2.5s : 0.3s;
}

// Late enough for the slide to have ended: 2.5 s + 0.65 s = 3.15 s against 4 s before the town,
// and 0.3 s + 0.65 s = 0.95 s against 1 s in it. A longer slide_time needs later boxes.
Seconds boxes_at()
{
    return global().show_login ? 4s : 1s;
}

} // namespace

void gui_login_existing::on_create()
{
    // The count includes this panel, so a second one removes itself. nuke is set before destroy so
    // that on_destroy skips the exit event and leaves the row of buttons to the first panel.
    if (count<gui_login_existing>() > 1) {
        nuke = true;
        return destroy();
    }
    // The e-mail of an earlier try may still be in the controller; add_boxes puts it in the box,
    // so that only the password has to be typed again.
    if (const _login& login = the<_login>(); !login.email.empty()) entered_mail = login.email;
    Super::on_create();
    open_time = slide_time;
    set_transition({.closed_at = Vec2{x, -panel_area.height}, .ease = Ease::out_sine, .linger = 0.05s});
    Analytics_SendEvent("ShowAddExisting", as_screen_view);
    Analytics_SendEvent("WelcomeLoginOpen");
    after(slide_in_at(), [this] {
        open_window();
        if (!global().show_login) perform_event<gui_context_box>(context_box_event::remove_row);
    });
    event_after(boxes_at(), build_boxes);
}

void gui_login_existing::on_destroy()
{
    if (nuke) return Super::on_destroy();
    Analytics_SendEvent("WelcomeLoginExit");
    // on_closing has emptied both refs if the panel closed first; these calls are for a panel
    // destroyed while still open.
    destroy_instance(t_pname);
    destroy_instance(t_ppass);
    if (!global().show_login) perform_event<gui_context_box>(context_box_event::default_row);
    Super::on_destroy();
}

void gui_login_existing::on_user_event(int event)
{
    switch (event) {
    case open_or_close: return toggle_window();
    case build_boxes: return add_boxes();
    case build_buttons: return add_buttons();
    case cancel: return give_up();
    case sign_in: return sign_in_by_email();
    case leave: return close_window();
    case link_pressed: return follow_link();
    }
}

void gui_login_existing::add_boxes()
{
    // The timer may fire after the panel has closed, when t_pname is empty again, so both tests
    // are needed: closed for that case, t_pname against a second set of boxes.
    if (closed || t_pname) return;
    // The town's row comes back when the question that led here closes; the panel needs the room.
    if (!global().show_login) perform_event<gui_context_box>(context_box_event::remove_row);
    const auto add_box = [this](const Type& type, double at_y) {
        const auto box = Ref<p_btn_text_box>(create(type, x, y + at_y, elements_layer() - 1).id());
        box->inset_w = box_size.x;
        box->inset_h = box_size.y;
        return widgets.add(box);
    };
    t_pname = add_box(type_of<tb_player_name>(), email_y);
    t_pname->placeholder = localizedString("enter_email");
    t_pname->text = entered_mail;
    t_ppass = add_box(type_of<tb_password>(), password_y);
    t_ppass->placeholder = localizedString("enter_password");
    const auto add_link = [this](double at_x, Action action, std::string_view label) {
        widgets.add(scp_create_text_only_button(
            x + at_x, y + links_y, elements_layer(), localizedString(label), {this, link_pressed},
            {.action = action, .colour = colour::blue, .max_width = 300, .underline = true}));
    };
    // Both links send link_pressed; the action is what follow_link tells them apart by.
    add_link(link_x, forgot, "forgot_password");
    add_link(-link_x, help, "login_help_text");
    add_buttons();
}

/// Of the ways in, this desktop has e-mail: its social services answer "not available".
void gui_login_existing::add_buttons()
{
    const auto add = [this](double at_x, Event event, std::string_view label, int tone) {
        return widgets.add(createButtonTargeted(x + at_x, y + buttons_y, elements_layer(), {this, event},
                                                {.text = localizedString(label), .frame = tone, .size = button_size}));
    };
    if (!b_cancel) b_cancel = add(-button_x, cancel, "cancel", tone::red);
    if (!b_login) b_login = add(button_x, sign_in, "login", tone::green);
}

void gui_login_existing::show_error(std::string_view body) const
{
    scpGetUserConfirm({.title = "error", .body = std::string(body), .isAcknowledge = true});
}

void gui_login_existing::sign_in_by_email()
{
    if (closed || !t_pname || !t_ppass) return;
    // A refusal returns before the controller is touched and leaves the panel open with its text;
    // the first check that fails is the one reported.
    if (!is_online()) return show_error("no_net");
    const std::string email = trimmed(t_pname->text);
    const std::string digest = scp_hash_password(t_ppass->text); // Only the digest leaves the panel.
    if (email.empty() || !scr_string_is_email(email)) return show_error("bad_email");
    if (!password_long_enough(t_ppass->text)) return show_error("password_wrong");

    the<_player>().importing_account = true;
    // The fields are in place before email_login is sent, since the controller works from them and
    // not from the boxes, which on_closing drops.
    _login& login = the<_login>();
    login.return_after_failure_to(ReturnTo::login_existing);
    login.email = login.backup_email = email;
    login.password = login.backup_password = digest;
    login.make_offline_account = false;
    login.importing_account = true;
    login.login_existing = login_existing;
    login.user_event(_login::email_login);
    close_window();
}

void gui_login_existing::give_up()
{
    if (closed) return;
    close_window();
    scp_destroy_loading_gui(1s);
    if (global().show_login) open_welcome_terminal();
    // An earlier try through sign_in_by_email may have left this flag set; giving up ends the
    // import.
    the<_player>().importing_account = false;
}

void gui_login_existing::follow_link() const
{
    open_web_address_or_tell(localizedString(action_id == forgot ? "forgot_password_link" : "login_help_link"));
}

void gui_login_existing::on_step()
{
    if (dialog_is_open()) dialog_seen = frame_count();
}

void gui_login_existing::on_key_release(Key key)
{
    // A back key that closes a dialog must not cancel the panel too. With a dialog last seen in
    // frame 100, a release in frame 101 is ignored and one in frame 102 counts; the initial -2
    // lets even frame 0 pass.
    if (frame_count() - dialog_seen <= 1) return;
    // Without b_cancel, that is before the buttons are built and after closing, the key does
    // nothing.
    if (key == Key::back && !closed && b_cancel && !keyboard().is_visible()) give_up();
}

void gui_login_existing::on_closing()
{
    destroy_instance(std::exchange(t_pname, {}));
    destroy_instance(std::exchange(t_ppass, {}));
    b_cancel = b_login = {};
}

void gui_login_existing::on_draw_interface()
{
    if (!global().show_login) scp_fade_back(dimming * image_alpha);
    const Placed local(placement());
    draw_titled_panel(panel_area, localizedString("welcome"));
    draw_text(-box_size.x / 2, email_y - caption_gap, localizedString("email_caption"), caption_style);
    draw_text(-box_size.x / 2, password_y - caption_gap, localizedString("password_caption"), caption_style);
}

void scp_create_login_existing(double x, double y, int layer, bool login_existing)
{
    // login_existing is set once create has returned, so on_create cannot rely on it;
    // sign_in_by_email passes it on to the controller.
    if (const auto panel = create<gui_login_existing>(x, y, layer)) panel->login_existing = login_existing;
}

} // namespace wb
