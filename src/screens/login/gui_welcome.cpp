/*
 * Shows one of the accounts stored on the device and leads on to logging in, removing it, making a
 * new town or starting as a guest. on_create counts the accounts and picks one, the panel slides
 * in, and build adds the buttons that suit the count; their events come back through
 * on_user_event. Accounts are numbered from 1 and 0 stands for none, so a change of the count has
 * to be followed by show, which keeps i_acc_displayed and shown together. Login and new town share
 * mclick_lock, so whichever starts first shuts out the other.
 */
#include "screens/login/gui_welcome.hpp"

#include "accounts/_login.hpp"
#include "accounts/account_removal.hpp"
#include "accounts/auto_login_state.hpp"
#include "accounts/registry.hpp"
#include "accounts/session.hpp"
#include "accounts/sign_in_services.hpp"
#include "art/kit.hpp"
#include "core/_mgc.hpp"
#include "core/audio.hpp"
#include "core/fwd.hpp"
#include "core/globals.hpp"
#include "core/layers.hpp"
#include "core/numbers.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "runtime/input.hpp"
#include "runtime/log.hpp"
#include "runtime/state.hpp"
#include "screens/login/fwd.hpp"
#include "screens/login/sign_up_parts.hpp"
#include "screens/login/welcome.hpp"
#include "screens/login/welcome_style.hpp"
#include "screens/settings/fwd.hpp"
#include "screens/tutorial/fwd.hpp"
#include "server/http/requests.hpp"
#include "server/telemetry/analytics.hpp"
#include "speech/listening.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/dialogs/confirm_request.hpp"

namespace wb {
namespace {

constexpr Seconds slide_time = 0.65s;
constexpr Seconds slide_in_at = 2.5s;
// The slide starts at 2.5 s and takes 0.65 s, so it ends at 3.15 s and the buttons arrive on a
// panel at rest.
constexpr Seconds buttons_at = 4s;
constexpr Seconds create_by_itself_after = 30s;
// Longer than the slide and its linger together, 0.65 + 0.05 = 0.7 s, so the next screen does not
// meet the leaving panel.
constexpr Seconds next_screen_after = 1s;

// Round the panel's centre.
constexpr Vec2 previous_place{-262, -40};
constexpr Vec2 next_place{262, -40};
constexpr Vec2 delete_place{176, -172};
constexpr Vec2 create_place{-122, 162};
constexpr Vec2 create_size{300, 78};
constexpr Vec2 play_place{150, 162};
// Without towns the framed view, the new town's round button and the skip button share the column below the prompt,
// each clear of the next.
constexpr Vec2 empty_create_place{0, 62};
constexpr double empty_create_scale = 1.2;
// The button is 76 high, so its top edge lies at 166 - 38 = 128, which is 66 below the centre of
// the round button.
constexpr Vec2 skip_place{0, 166};
constexpr Vec2 skip_size{300, 76};
// The information button stands in the front door's corner, where the terminal keeps its own: below the panel it
// ran off the screen's lower edge.
constexpr Vec2 about_place{56, 52};
constexpr double about_scale = 0.75;
// on_global_release takes a tap within half of this, 75, of the avatar's centre.
constexpr double avatar_diameter = 150;
constexpr Seconds line_time = 5s;
constexpr int guide_lines = 3;

} // namespace

void gui_welcome::on_create()
{
    // A second panel removes itself before it has set anything up.
    if (count<gui_welcome>() > 1) return destroy();
    Super::on_create();
    open_time = slide_time;
    set_transition({.closed_at = Vec2{x, -panel_size.y}, .ease = Ease::out_sine, .linger = 0.05s, .sound = false});

    count_accounts();
    // A last account below 1 means that none is known. With three accounts, a last of 0 shows the
    // third, 2 shows the second, and 5 is cut to the third.
    show(i_acc_last < 1 ? i_acc_count : std::min(i_acc_last, i_acc_count));
    Analytics_SendEvent("ShowLogin", 1);
    after(slide_in_at, [this] { open_window(); });
    event_after(buttons_at, build_widgets);
}

void gui_welcome::on_user_event(int event)
{
    switch (event) {
    case open_or_close: return open_window();
    case build_widgets: return build();
    case show_previous: return browse(-1);
    case show_next: return browse(1);
    case ask_to_remove: return ask_before_removing();
    case open_about: return open_about_screen();
    case create_new: return start_new_town();
    // One event serves two ends: with the action skip it starts a guest, with any other it just
    // closes the panel.
    case leave: return action_id == skip ? start_as_guest() : close_panel();
    case log_in: return start_login();
    }
}

void gui_welcome::count_accounts()
{
    // Both numbers are copies and go stale when an account is removed or another becomes the last
    // one, so remove_shown calls this after each of those steps.
    i_acc_count = scp_get_number_of_accounts();
    i_acc_last = device_accounts().last;
}

void gui_welcome::show(int index)
{
    // The lower bound is 1 with accounts and 0 without, so 0 is displayed only when there is
    // nothing to choose from.
    i_acc_displayed = std::clamp(index, i_acc_count > 0 ? 1 : 0, i_acc_count);
    shown = account_record(i_acc_displayed);
    if (i_acc_displayed > 0) the<_login>().read_xml_account_data(i_acc_displayed);
}

void gui_welcome::browse(int step)
{
    if (i_acc_count < 2 || overlay_active()) return;
    // The step can ask for 0 or for one more than the count, which is then wrapped round: with
    // three accounts, 4 becomes 1 and 0 becomes 3.
    show(scp_wrap_int(i_acc_displayed + step, 1, i_acc_count));
}

Ref<btn_parent> gui_welcome::add_button(Vec2 offset, Event event, const ButtonOptions& options)
{
    const auto button =
        widgets.add(create_welcome_button(position() + offset, elements_layer(), {this, event}, options));
    button->ignore_click_arr.push_back(Target::all<p_loading_gui>());
    return button;
}

void gui_welcome::build()
{
    // The old buttons go first, so that another build does not stack new ones on them. The arrows
    // are forgotten too, since they are made again only for two accounts or more.
    widgets.dismiss();
    btn_previous = btn_next = {};
    built = true;
    if (i_acc_count > 0) {
        add_button(play_place, log_in,
                   {.sprite = spr::button_round, .frame = tone::green, .icon = spr::glyph_play, .scale = 1.2});
        add_button(delete_place, ask_to_remove,
                   {.sprite = spr::button_round, .frame = tone::red, .icon = spr::glyph_cross, .scale = 0.6});
        add_button(
            create_place, create_new,
            {.text = localizedString("create_new"), .frame = tone::blue, .size = create_size, .icon = spr::glyph_plus});
        if (i_acc_count > 1) {
            const auto arrow = [](const Sprite& glyph) -> ButtonOptions {
                return {.sprite = spr::button_round, .frame = tone::yellow, .icon = glyph, .scale = 0.8};
            };
            btn_previous = add_button(previous_place, show_previous, arrow(spr::glyph_left));
            btn_next = add_button(next_place, show_next, arrow(spr::glyph_right));
        }
        greet();
    } else {
        add_button(
            empty_create_place, create_new,
            {.sprite = spr::button_round, .frame = tone::green, .icon = spr::icon_home, .scale = empty_create_scale});
        add_button(skip_place, leave,
                   {.action = skip,
                    .text = to_upper(localizedString("skip")),
                    .frame = tone::blue,
                    .size = skip_size,
                    .icon = spr::glyph_next});
        // Only without accounts and without a server does the panel act by itself, 30 seconds
        // after its buttons are made. close_panel, start_new_town and on_step can each cancel the
        // call.
        if (!is_server_reachable()) automatic_creation = event_after(create_by_itself_after, create_new);
    }
    // about_place is measured on the screen and not from the panel, so this button does not go
    // through add_button, which adds position().
    if (is_defined<gui_about>())
        widgets.add(create_welcome_button(
            about_place, elements_layer(), {this, open_about},
            {.sprite = spr::button_round, .frame = tone::blue, .icon = spr::glyph_info, .scale = about_scale}));
    detect_microphone();
}

/// Zavu says her three lines of welcome, five seconds each, as at the front door.
void gui_welcome::greet()
{
    guide_line = 0;
    tween(guide_alpha).to(1).over(open_time);
    for (int line = 1; line < guide_lines; ++line) after(line * line_time, [this, line] { guide_line = line; });
    after(guide_lines * line_time, [this] { tween(guide_alpha).to(0).over(open_time); });
}

// Once the about screen has come up, the wait is over for good: only another build would start it
// again.
void gui_welcome::on_step()
{
    // Offline, a new town is made by itself after a while; until then a tap anywhere counts.
    if (automatic_creation.pending() && exists<gui_about>()) automatic_creation.cancel();
}

void gui_welcome::on_global_release()
{
    if (!built || tap_to_open || i_acc_count == 0 || closed || overlay_active()) return;
    if (distance(pointer().position, position() + avatar_centre()) > avatar_diameter / 2) return;
    // Set before the event is raised, so further taps on the avatar do nothing. The play button
    // raises the same event without this flag, and mclick_lock in start_login covers both.
    tap_to_open = true;
    fxPlay(snd::click);
    user_event(log_in);
}

void gui_welcome::start_login()
{
    // std::exchange sets the lock and gives back its old value, so the first call passes and later
    // ones stop here.
    if (std::exchange(mclick_lock, true) || i_acc_count == 0) return;
    // An account that is not online is offered registration while the server can be used, unless
    // an automatic login is wanted. Nothing below runs in that case: the answer leads to
    // register_online or play_offline.
    if (!shown.standing.is_online && server_is_usable() && !state<AutoLoginState>().should_autologin) {
        scpGetUserConfirm({.owner = this,
                           .title = "upgrade",
                           .body = "upgrade_account",
                           .on_yes = [this] { register_online(); },
                           .on_no = [this] { play_offline(); }});
        return;
    }
    state<SignInServices>().fb_isAuth = false;
    the<_player>().stop_login = false;
    if (!shown.standing.is_online || !server_is_usable())
        play_offline();
    else
        log_in_stored();
    the<_player>().ob_is_verified = shown.standing.is_verified;
}

/// By the way the account signs in. Whatever was played offline goes to the server before she is let in, once the
/// login has brought the token that the server asks for.
void gui_welcome::log_in_stored()
{
    // The log names the way only, never the address or the digest.
    const std::string type = account_type_of(i_acc_displayed);
    // Any type but these three is logged as e-mail and counted by the analytics event.
    const bool by_service =
        type == account_kind::facebook || type == account_kind::google || type == account_kind::phone;
    log_info("The account-select panel logs in a stored account by " + (by_service ? type : "e-mail"));
    if (!by_service) Analytics_SendEvent("LoginOnlineNotFBStart");
    log_in_stored_account(i_acc_displayed);
    close_panel();
}

void gui_welcome::play_offline()
{
    the<_login>().new_user = false;
    // count_accounts reads this back as i_acc_last, so the panel opens on the same account next
    // time.
    scp_set_last_account(i_acc_displayed);
    log_in_stored_account(i_acc_displayed);
    close_panel();
}

void gui_welcome::register_online()
{
    the<_player>().iCurrentAccountIndex = i_acc_displayed;
    scp_set_last_account(i_acc_displayed);
    close_panel();
    // The login starts at once, and the terminal follows a second later in the state that
    // registers a guest.
    log_in_stored_account(i_acc_displayed);
    open_welcome_terminal(TerminalState::register_guest, next_screen_after);
}

void gui_welcome::ask_before_removing()
{
    if (i_acc_count == 0 || overlay_active()) return;
    scpGetUserConfirm(
        {.owner = this, .title = "confirm", .body = "delete_profile_message", .on_yes = [this] { remove_shown(); }});
}

void gui_welcome::remove_shown()
{
    if (i_acc_count == 0) return;
    // Saved here because count_accounts overwrites i_acc_last.
    const int last_before = i_acc_last;
    scp_delete_account_by_index(i_acc_displayed);
    count_accounts();
    if (i_acc_count == 0) {
        // This also replaces shown, so the removed account's record is not kept while the new town
        // starts.
        show(0);
        return start_new_town();
    }
    // No index may run past the new count. If the third of three accounts was both shown and last,
    // two remain and both indexes become 2. The count is then read again to fetch the last index
    // just stored.
    scp_set_last_account(std::min(last_before, i_acc_count));
    count_accounts();
    show(std::min(i_acc_displayed, i_acc_count));
    // With one account there is nothing to browse, and browse would refuse the step anyway.
    if (i_acc_count == 1) {
        dismiss_button(btn_previous);
        dismiss_button(btn_next);
    }
}

/// The about screen takes the panel's place for a while and brings it back when it closes.
void gui_welcome::open_about_screen()
{
    if (overlay_active() || closed) return;
    close_panel();
    perform_event<_girls>(guides_event::dismiss_all);
    // The call belongs to _mgc and holds the place by value, because the panel is closing and must
    // not be needed when it fires. gui_about is looked for only then, so that a second one is not
    // made.
    the<_mgc>().after(next_screen_after, [place = position()] {
        if (!exists<gui_about>()) create<gui_about>(place, layer_gui_elements);
    });
}

void gui_welcome::start_new_town()
{
    // The button, the 30-second call and the removal of the last account all lead here, and the
    // lock lets one of them through.
    if (std::exchange(mclick_lock, true)) return;
    automatic_creation.cancel();
    close_panel();
    // On this branch no guest account is made here, and gui_new_local_account takes over. On the
    // other the guest is made first, and the prologue opens a second later.
    if (!global().simplify_login) {
        the<_mgc>().after(next_screen_after,
                          [] { create<gui_new_local_account>(account_panel_place, layer_gui_elements); });
        return;
    }
    Analytics_SendEvent("RegisterLoginUIOpen");
    scp_create_default_guest_account();
    the<_mgc>().after(next_screen_after, [] { create<gui_prologue>(screen_centre.x, 300, layer_gui_elements); });
}

void gui_welcome::start_as_guest()
{
    close_panel();
    the<_mgc>().play_first_tutorial = true;
    _login& login = the<_login>();
    // The reset goes before the flags, which describe a new guest and have to be in place when
    // create_account or add_device_record is raised.
    login.user_event(_login::reset);
    login.simplify_login = login.make_guest_account = login.new_user = true;
    login.give_starting_funds = login.login_after_create = true;
    login.iUID = 0;
    if (is_server_reachable()) return login.user_event(_login::create_account);
    // Without a server the same guest is marked as an offline account, and a device record is
    // added instead of asking the server for one.
    login.make_offline_account = login.login_offline = true;
    login.user_event(_login::add_device_record);
}

void gui_welcome::close_panel()
{
    // Otherwise the 30-second call could still make a town from a panel that has been left.
    automatic_creation.cancel();
    tween(guide_alpha).to(0).over(open_time);
    close_window();
}

void gui_welcome::on_closing()
{
    btn_previous = btn_next = {};
}

void gui_welcome::on_key_release(Key key)
{
    if (key != Key::back || !built || closed || overlay_active()) return;
    // The dialog comes a frame later, so it does not exist yet while this key release is being
    // handled.
    after(Frames{1}, [this] { ask_to_quit(); });
}

void gui_welcome::ask_to_quit() const
{
    scpGetUserConfirm({.title = "confirm", .body = "quit_game", .on_yes = [] { perform_event<_mgc>(_mgc::quit); }});
}

} // namespace wb
