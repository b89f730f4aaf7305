/*
 * Runs the welcome screen as a small state machine: a request stores the wanted state, the old
 * widgets go, and after a delay the new state is entered and its panel, guide and corner buttons
 * are built. An alarm holds the first opening back until the packages are ready. Button presses
 * come in as one event and are told apart by action_id. The closed flag guards the steps that
 * build or act, and at_once skips the animations of the first build.
 */
#include "screens/login/gui_profile_terminal.hpp"

#include "accounts/_login.hpp"
#include "accounts/account_record.hpp"
#include "accounts/account_removal.hpp"
#include "accounts/fwd.hpp"
#include "accounts/logout.hpp"
#include "accounts/registry.hpp"
#include "art/guides.hpp"
#include "art/kit.hpp"
#include "art/welcome.hpp"
#include "core/_mgc.hpp"
#include "core/globals.hpp"
#include "core/layers.hpp"
#include "data/fwd.hpp"
#include "data/localisation/localisation.hpp"
#include "data/packages/_package.hpp"
#include "runtime/log.hpp"
#include "screens/login/fwd.hpp"
#include "screens/login/gui_simplify_login.hpp"
#include "screens/login/gui_user_notice.hpp"
#include "screens/login/gui_welcome.hpp"
#include "screens/login/welcome_style.hpp"
#include "screens/settings/fwd.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/screens_above.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/dialogs/loading.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/panels/p_modal_gui.hpp"

namespace wb {

namespace {
const plays<gui_profile_terminal> plays_profile_terminal{profile_terminal};
} // namespace
namespace {

// Also the mark for "no guide": while zavu_x is at or left of it, on_draw_interface stops after
// the backdrop and its haze.
constexpr double zavu_away = -400;
constexpr Vec2 zavu_place{292, 378};
constexpr Vec2 speech_box_size{786, 140};
constexpr double speech_box_y = 650;
/// The line's place in its box, which slides in and out with Zavu: the text goes with it.
constexpr Vec2 line_in_box{231, 63};
constexpr Vec2 corner_place{56, 52};
constexpr double corner_spacing = 75;
constexpr double corner_scale = 0.75;
constexpr double flag_y = 517;
constexpr double flag_y_above_notice = 372;
constexpr Vec2 notice_place{192, 495}; ///< Above the guide's line.
constexpr Colour haze = rgb(0xC4E6FF); ///< Sets the backdrop back from the panels.

constexpr TextStyle dialogue_style{.size = 32, .halign = HAlign::left, .wrap_width = 514, .max_height = 104};
constexpr TextStyle legal_style{.size = 20, .colour = colour::white, .max_width = 406, .outline = 3};

/// "" for the states without the guide.
std::string_view line_of(TerminalState state)
{
    switch (state) {
    case TerminalState::first_start: return "new_login_text";
    case TerminalState::sign_in: return "new_login_text2";
    case TerminalState::stored_profiles: return "new_login_text1";
    default: return "";
    }
}

const Type& panel_of(TerminalState state)
{
    // States other than these two share gui_simplify_login, which reads the terminal's state when
    // it is created to learn whether a guest registers or links a school.
    switch (state) {
    case TerminalState::first_start: return type_of<gui_add_profile>();
    case TerminalState::stored_profiles: return type_of<gui_profile_selection>();
    default: return type_of<gui_simplify_login>();
    }
}

bool is_front_door(TerminalState state)
{
    return state == TerminalState::first_start || state == TerminalState::stored_profiles;
}

} // namespace

bool gui_profile_terminal::can_show(TerminalState wanted)
{
    return panel_of(wanted).construct != nullptr;
}

void gui_profile_terminal::on_create()
{
    if (singleton()) return;
    Super::on_create();
    image_alpha = 0;
    zavu_x = zavu_away;
    // The alarm comes a frame later, so whoever creates the terminal can still set at_once and
    // state_to_fire before it opens.
    alarm[wait_for_content] = 1;
    Analytics_SendEvent(global().isFirstLaunch ? "ShowFirstWelcome" : "ShowWelcome");
}

void gui_profile_terminal::on_destroy()
{
    Super::on_destroy();
    // The panel and the buttons are instances of their own and would outlive the terminal.
    for (const Target widget :
         std::initializer_list<Target>{current_ui, btn_corner, btn_lang, back_btn, btn_one_by_one})
        destroy_instance(widget);
}

void gui_profile_terminal::on_user_event(int event)
{
    switch (event) {
    case open_or_close: return has_opened ? close() : open();
    case take_state: return enter_state();
    case remove_widgets: return remove();
    case change_state: return start_state_change();
    case build_widgets: return build();
    case act: return run_action();
    }
}

void gui_profile_terminal::on_alarm(int /*number*/)
{
    open_when_ready();
}

void gui_profile_terminal::open_when_ready()
{
    // Without a package object there is nothing to wait for. Testing has_opened keeps a late alarm
    // from opening a terminal that was opened directly or closed meanwhile.
    const auto packages = first<_package>();
    if (packages && !(packages->xml_loaded && packages->package_extracted))
        alarm[wait_for_content] = 1;
    else if (!has_opened)
        open();
}

void gui_profile_terminal::remove_corner_buttons()
{
    for (Ref<btn_parent>* button : {&btn_corner, &btn_lang, &back_btn}) dismiss_button(*button);
}

void gui_profile_terminal::show_leave_arrow(bool shown)
{
    // In the front-door states btn_corner is the information button, which a panel's page must not
    // take away.
    if (closed || state != TerminalState::sign_in) return;
    if (!shown) return dismiss_button(btn_corner);
    if (!btn_corner) add_corner_buttons(false);
}

void gui_profile_terminal::open()
{
    has_opened = true;
    closed = false;
    if (at_once) {
        // No fade and no delay: with at_once set, start_state_change goes straight on to
        // enter_state in this same call.
        image_alpha = 1;
        return start_state_change();
    }
    tween(image_alpha).to(1).over(open_time).ease(Ease::out_quad);
    // If a request has come during the fade, its change is pending or done by then, and this event
    // finds nothing to do.
    event_after(open_time, change_state);
}

void gui_profile_terminal::close()
{
    if (is_leaving()) return;
    // Setting has_opened as well makes a terminal closed before it opened count as leaving, and
    // stops its alarm from opening it.
    has_opened = closed = true;
    cancel_calls();
    remove();
    send_guide_away();
    show_notice(false);
    // The guide and the line go first, then the picture: one open_time of delay and one of fading
    // add up to the 2 * open_time after which the terminal is destroyed.
    tween(image_alpha).to(0).over(open_time).delay(open_time);
    destroy_after(2 * open_time);
}

void gui_profile_terminal::request(TerminalState wanted)
{
    // Stored even while a change is pending. enter_state reads it only when the delay ends, so the
    // last of several quick requests wins.
    state_to_fire = wanted;
    start_state_change();
}

void gui_profile_terminal::start_state_change()
{
    if (closed || state == state_to_fire || next_state.pending()) return;
    remove();
    scp_destroy_loading_gui();
    if (at_once) return enter_state();
    // The delay is as long as the old line takes to fade in remove.
    next_state = event_after(open_time, take_state);
}

void gui_profile_terminal::enter_state()
{
    state = state_to_fire;
    if (state == TerminalState::stored_profiles) Analytics_SendEvent("WelcomeSelectAccount");
    build();
}

void gui_profile_terminal::build()
{
    // Can run again on a state that already stands: the panel and the buttons are made only where
    // their references are empty.
    if (closed || state == TerminalState::none) return;
    // Worked out before the buttons are made, because the language button moves up from 517 to 372
    // to clear the notice.
    const bool has_notice = is_front_door(state) && device_accounts().show_user_notice && is_defined<gui_user_notice>();
    if (line_of(state).empty()) {
        send_guide_away();
    } else {
        bring_guide_in();
        add_corner_buttons(has_notice);
    }
    if (!current_ui) current_ui = create(panel_of(state), hosted_panel_centre.x, hosted_panel_centre.y, depth - 2);
    show_notice(has_notice);
    // Cleared only now, since bring_guide_in has to read it first; later states then come in with
    // their animations.
    const bool is_at_once = std::exchange(at_once, false);
    if (is_at_once)
        if (const auto panel = current_ui.as<p_window>().get()) panel->finish_opening();
    // The panel drops in over the same time, and its buttons and the notice come in. A door that stands at once takes
    // taps as soon as its new buttons do.
    if (is_front_door(state) && !std::exchange(has_told_of_opening, true))
        after(is_at_once ? button_first_unlock : open_time, [] { log_info(front_door_line); });
}

void gui_profile_terminal::bring_guide_in()
{
    dialogue_to_draw = line_of(state);
    if (at_once) {
        // What was fading out when the door opened at once must not take the line away again.
        stop_tweens(zavu_x);
        stop_tweens(dialogue_alpha);
        zavu_spawned = true;
        zavu_x = zavu_place.x;
        dialogue_alpha = 1;
        return;
    }
    // She slides in once. A change between two states that both have a line only fades the new
    // line in.
    if (!std::exchange(zavu_spawned, true)) tween(zavu_x).to(zavu_place.x).over(open_time).ease(Ease::out_back);
    tween(dialogue_alpha).to(1).over(open_time);
}

void gui_profile_terminal::send_guide_away()
{
    if (std::exchange(zavu_spawned, false)) tween(zavu_x).to(zavu_away).over(open_time).ease(Ease::in_back);
    tween(dialogue_alpha).to(0).over(open_time);
    dismiss_button(btn_corner);
    dismiss_button(btn_lang);
    dismiss_button(btn_one_by_one);
}

void gui_profile_terminal::add_corner_buttons(bool has_notice)
{
    const auto add = [this](double at_y, Action action, const Sprite& icon) {
        // Each press arrives as the act event, and run_action picks the work by the Action that
        // the button carries.
        return create_welcome_button(
            {corner_place.x, at_y}, elements_layer(), {this, act},
            {.action = action, .sprite = spr::button_round, .frame = tone::blue, .icon = icon, .scale = corner_scale});
    };
    const bool has_back = state == TerminalState::first_start && scp_get_number_of_accounts() > 0;
    // With the back button at 52, the corner button moves to 127 and btn_one_by_one to 202;
    // without it they stand at 52 and 127.
    const double corner_y = corner_place.y + (has_back ? corner_spacing : 0);

    if (has_back && !back_btn) back_btn = add(corner_place.y, back_to_profiles, spr::glyph_back);
    if (!btn_corner)
        btn_corner = is_front_door(state) ? add(corner_y, show_information, spr::glyph_info)
                                          : add(corner_y, leave_sign_in, spr::glyph_back);
    if (!btn_lang) btn_lang = add(has_notice ? flag_y_above_notice : flag_y, choose_language, spr::icon_globe);
    // A class's tablet holds many towns; the account-select panel shows them one at a time, and before there are any
    // it starts the first.
    if (is_front_door(state) && !btn_one_by_one)
        btn_one_by_one = add(corner_y + corner_spacing, one_by_one, spr::welcome_one_by_one);
    show_current_flag();
}

void gui_profile_terminal::on_language_changed()
{
    show_current_flag();
}

void gui_profile_terminal::show_current_flag()
{
    const Sprite flag = load_sprite(flag_file(global().lang));
    // Without a picture for the language the globe stays on the button.
    if (!btn_lang || !flag) return;
    btn_lang->set_face(flag);
    // The globe would otherwise lie over the flag.
    btn_lang->icon = {};
}

void gui_profile_terminal::show_notice(bool wanted)
{
    if (wanted)
        create_instance_only_one<gui_user_notice>(notice_place.x, notice_place.y, elements_layer());
    else
        perform_event<gui_user_notice>(toggle_panel);
}

void gui_profile_terminal::remove()
{
    // The reference is emptied before the old panel hears of it, so build can make the next panel
    // while the old one is still closing.
    perform_event(std::exchange(current_ui, {}), toggle_panel);
    dismiss_button(btn_corner);
    dismiss_button(btn_lang);
    dismiss_button(back_btn);
    dismiss_button(btn_one_by_one);
    tween(dialogue_alpha).to(0).over(open_time);
}

int gui_profile_terminal::overlay_layer() const
{
    return depth - 20;
}

void gui_profile_terminal::run_action()
{
    // Not only buttons lead here: the language download calls back with act, and the sign-in panel
    // sends it for the Back key after setting action_id.
    if (closed || overlay_active()) return;
    switch (action_id) {
    case show_information: create<gui_front_info>(screen_centre, overlay_layer()); return;
    case choose_language: return open_language_picker();
    case leave_sign_in: return go_back();
    case back_to_profiles: return request(TerminalState::stored_profiles);
    case one_by_one: return show_one_by_one();
    }
}

void gui_profile_terminal::show_one_by_one()
{
    close();
    create<gui_welcome>(hosted_panel_centre.x, screen_centre.y + 10, layer_gui_elements);
}

void gui_profile_terminal::go_back()
{
    perform_event<_login>(_login::logout);
    scp_delete_empty_guest_account(true);
    delete_accounts_without_uid();
    // The panel's flags are cleared while it still stands, because it reads them as it goes:
    // proceed_to_town would close the terminal, and is_new_login would lead to the prologue and
    // the first tutorial.
    if (const auto panel = first<gui_simplify_login>()) {
        panel->proceed_to_town = false;
        panel->is_new_login = false;
    }
    open_welcome_terminal();
}

void gui_profile_terminal::on_key_release(Key key)
{
    // An overlay hears the key itself; the frame's delay keeps the question from hearing this same release.
    if (key != Key::back || closed || !is_front_door(state) || overlay_active()) return;
    after(Frames{1}, [] {
        scpGetUserConfirm({.title = "confirm", .body = "quit_game", .on_yes = [] { perform_event<_mgc>(_mgc::quit); }});
    });
}

Rect gui_profile_terminal::line_box() const
{
    // With the guide at 292 the box centres on 192 and starts at -201, so its text begins at -201
    // + 231 = 30. During her slide the box moves along with her.
    return Rect::centred(zavu_x - 100, speech_box_y, speech_box_size.x, speech_box_size.y);
}

void gui_profile_terminal::on_draw_interface()
{
    const Placed faded({.alpha = image_alpha});
    draw_sprite(spr::welcome_backdrop, 0, 0);
    scp_fade_back(0.4, haze);
    if (zavu_x <= zavu_away) return;

    draw_text(hosted_panel_centre.x, 688, localizedString("copy"), legal_style);
    {
        // She stands behind the data notice, and nothing of her shows in the gap between it and her line.
        const auto notice = first<gui_user_notice>();
        const std::optional<double> cut = notice ? notice->covering_top() : std::nullopt;
        // The clip lasts to the end of this block, so the speech box below is drawn whole. With no
        // notice it spans the full screen.
        const Clipped above(Rect{0, 0, screen_width, cut.value_or(screen_height)});
        draw_sprite(spr::guide_zavu, zavu_x, zavu_place.y, {.frame = guide_pose::waving, .scale = 1.25});
    }
    const Rect box = line_box();
    nine_slice_center(spr::welcome_speech_box, box.centre().x, box.centre().y, box.width, box.height);
    const Placed line({.alpha = dialogue_alpha});
    draw_text(box.x + line_in_box.x, box.y + line_in_box.y, localizedString(dialogue_to_draw), dialogue_style);
}

namespace {

// The front door keeps its own panels over a logout that it asked for.
const LogoutSteps modal_screens_go{{LogoutStep::modal_screens, [] {
                                        // The terminal is a p_modal_gui itself, so without this
                                        // test the logout in go_back would destroy the screen that
                                        // asked for it.
                                        if (!exists<gui_profile_terminal>()) destroy_all<p_modal_gui>();
                                    }}};

} // namespace

} // namespace wb
