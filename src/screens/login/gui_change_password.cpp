/*
 * Prompts for a password and repeats a sign-in with it. on_create settles which account is meant,
 * then timers slide the panel in and afterwards add the box and buttons, which report back as
 * events. Confirming fills the shared _login object and starts its email login; cancelling closes
 * the panel and, while show_login is set, leads back to the stored profiles.
 */
#include "screens/login/gui_change_password.hpp"

#include "accounts/_login.hpp"
#include "accounts/account_record.hpp"
#include "accounts/credentials.hpp"
#include "accounts/registry.hpp"
#include "art/kit.hpp"
#include "core/globals.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "runtime/input.hpp"
#include "runtime/keyboard.hpp"
#include "runtime/log.hpp"
#include "runtime/time.hpp"
#include "screens/login/welcome.hpp"
#include "town/interaction/fwd.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/dialogs/dialog_guard.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/text_input/text_boxes.hpp"

namespace wb {
namespace {

constexpr Seconds slide_time = 0.65s;
constexpr Seconds slide_in_at = 2.5s;
constexpr Seconds box_at = 4s;
constexpr Seconds back_to_profiles_after = 1s;
constexpr double dimming = 0.65;

// Round the panel's centre.
constexpr Rect panel_area = Rect::centred(0, 0, 720, 440);
constexpr double prompt_y = -70;
constexpr double caption_y = 18;
constexpr double box_y = 70;
constexpr Vec2 box_size{520, 75};
constexpr Vec2 login_place{150, 190};
constexpr Vec2 cancel_place{-150, 190};
constexpr Vec2 button_size{240, 76};

constexpr TextStyle prompt_style{.size = 30, .wrap_width = 600, .max_height = 120};
constexpr TextStyle caption_style{.size = 24, .colour = colour::faded_ink, .halign = HAlign::left};

/// A second refusal comes back without the user id.
UserId uid_with_email(std::string_view email)
{
    // Accounts count from 1, so three of them are read as 1, 2 and 3, and the first match wins. An
    // empty email is kept from matching a record that has none; it falls through to the current
    // player's id.
    for (int index = 1; index <= scp_get_number_of_accounts(); ++index)
        if (!email.empty() && account_record(index).identity.email == email) return account_uid(index);
    return the<_player>().iUID;
}

} // namespace

void gui_change_password::on_create()
{
    // The count includes this instance. A second prompt leaves before any timer is set, so it
    // never opens.
    if (count<gui_change_password>() > 1) return destroy();
    const _login& login = the<_login>();
    const _player& player = the<_player>();
    account_email = !login.email.empty() ? login.email : player.s_curent_acc_email;
    // The refused sign-in's own id comes first; the search by email is for when that id is zero or
    // less.
    account_uid = login.iUID > 0 ? login.iUID : uid_with_email(account_email);
    welcome = localizedString("error");
    enter_new_password = localizedString("enter_new_password");
    Super::on_create();
    open_time = slide_time;
    set_transition({.closed_at = Vec2{x, -panel_area.height}, .ease = Ease::out_sine, .linger = 0.05s});
    // The slide starts at 2.5 s and takes 0.65 s, so the panel rests at 3.15 s, well before the
    // box arrives at 4 s.
    after(slide_in_at, [this] {
        open_window();
        if (!global().show_login) perform_event<gui_context_box>(context_box_event::remove_row);
    });
    event_after(box_at, build_box);
}

void gui_change_password::on_destroy()
{
    destroy_instance(t_ppass);
    if (!global().show_login) perform_event<gui_context_box>(context_box_event::default_row);
    Super::on_destroy();
}

void gui_change_password::on_user_event(int event)
{
    switch (event) {
    case open_or_close: return toggle_window();
    case build_box: return build_password_box();
    case build_buttons: return add_buttons();
    case cancel: return give_up();
    case log_in: return sign_in_again();
    case leave: return close_window();
    }
}

void gui_change_password::build_password_box()
{
    // The box is built by a timer, which may fire after the panel was closed; a box that already
    // exists is kept.
    if (closed || t_ppass) return;
    t_ppass = Ref<p_btn_text_box>(create<tb_password>(x, y + box_y, elements_layer() - 1).id());
    t_ppass->inset_w = box_size.x;
    t_ppass->inset_h = box_size.y;
    widgets.add(t_ppass);
    add_buttons();
}

void gui_change_password::add_buttons()
{
    const auto add = [this](Vec2 place, Event event, std::string_view label, int tone) {
        return widgets.add(createButtonTargeted(x + place.x, y + place.y, elements_layer(), {this, event},
                                                {.text = localizedString(label), .frame = tone, .size = button_size}));
    };
    // Each button is made only if its reference is empty, so the event may come again without
    // doubling them.
    if (!b_login) b_login = add(login_place, log_in, "login", tone::green);
    if (!b_cancel) b_cancel = add(cancel_place, cancel, "cancel", tone::red);
}

void gui_change_password::sign_in_again()
{
    if (closed) return;
    // Only the digest goes on from here; the typed text stays in the box.
    const std::string digest = scp_hash_password(t_ppass ? t_ppass->text : "");
    _login& login = the<_login>();
    // The reset has to precede the assignments, or it would wipe them. The id and email come from
    // this panel's own copies, taken in on_create.
    login.user_event(_login::reset);
    login.iUID = account_uid;
    login.email = login.backup_email = account_email;
    login.password = login.new_password = login.backup_password = digest;
    login.changing_password = login.login_existing = true;
    log_info("The password prompt signs in again");
    // Sent last, since the login starts from the fields filled in above.
    login.user_event(_login::email_login);
    close_window();
}

void gui_change_password::give_up()
{
    if (closed) return;
    close_window();
    if (global().show_login) open_welcome_terminal(TerminalState::stored_profiles, back_to_profiles_after);
}

void gui_change_password::on_step()
{
    // Noted on each frame a dialog is up, so that on_key_release can tell a back key meant for the
    // dialog even just after it has gone.
    if (dialog_is_open()) dialog_seen = frame_count();
}

void gui_change_password::on_key_release(Key key)
{
    // With a dialog last seen in frame 100, a release in frame 101 is ignored and one in frame 102
    // counts. Starting dialog_seen at -2 lets a release through even in frame 0.
    if (frame_count() - dialog_seen <= 1) return;
    // While the on-screen keyboard is up, the back key is left to it. The check on b_cancel keeps
    // the key idle until the buttons exist.
    if (key == Key::back && b_cancel && !keyboard().is_visible()) give_up();
}

void gui_change_password::on_closing()
{
    // The member is emptied before the box is destroyed, so on_destroy finds nothing left to
    // destroy.
    destroy_instance(std::exchange(t_ppass, {}));
    b_login = b_cancel = {};
}

void gui_change_password::on_draw_interface()
{
    if (!global().show_login) scp_fade_back(dimming * image_alpha);
    // From here on the coordinates are relative to the panel, as the constants above are.
    const Placed local(placement());
    draw_titled_panel(panel_area, welcome);
    draw_text(0, prompt_y, enter_new_password, prompt_style);
    draw_text(-box_size.x / 2, caption_y, localizedString("password_caption"), caption_style);
}

} // namespace wb
