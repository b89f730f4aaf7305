/*
 * Opens, replaces and closes the login screens, and holds the overlay and button rules they share.
 * Requests for the terminal come together in open_welcome_terminal(state, delay), which hands the
 * state to a standing terminal or builds a new one. Where the caller names no state, the number of
 * stored accounts decides between the profile list and the first start. A terminal that is already
 * leaving counts as gone throughout.
 */
#include "screens/login/welcome.hpp"

#include "accounts/fwd.hpp"
#include "accounts/registry.hpp"
#include "core/globals.hpp"
#include "core/layers.hpp"
#include "data/localisation/localisation.hpp"
#include "screens/login/fwd.hpp"
#include "screens/login/gui_add_profile.hpp"
#include "screens/login/gui_change_password.hpp"
#include "screens/login/gui_profile_selection.hpp"
#include "screens/login/gui_profile_terminal.hpp"
#include "screens/login/login_scenery.hpp"
#include "screens/login/welcome_style.hpp"
#include "screens/settings/fwd.hpp"
#include "ui/language/fwd.hpp"

namespace wb {

void open_welcome_terminal(TerminalState state, Seconds delay)
{
    // Checked first, so a state that can't be shown leaves a standing terminal and the backdrop
    // untouched.
    if (!gui_profile_terminal::can_show(state)) return;
    if (const auto open = first<gui_profile_terminal>()) {
        // A standing terminal takes the new state and the delay is dropped. One on its way out
        // can't be reused, so it is destroyed and a fresh one built below.
        if (!open->is_leaving()) return open->request(state);
        open->destroy();
    }
    if (global().show_login) show_login_backdrop();
    const auto terminal = create<gui_profile_terminal>(screen_centre, layer_gui_elements);
    terminal->state_to_fire = state;
    // At least one frame, so that a delay of zero still sets the alarm to 1.
    terminal->alarm[gui_profile_terminal::wait_for_content] = std::max(1, frames_in(delay));
}

void open_welcome_terminal()
{
    open_welcome_terminal(scp_get_number_of_accounts() > 0 ? TerminalState::stored_profiles
                                                           : TerminalState::first_start);
}

void open_front_door_at_once()
{
    open_welcome_terminal();
    // In the frame the splash goes, rather than over the bare backdrop a frame later.
    if (const auto terminal = first<gui_profile_terminal>(); terminal && !terminal->is_leaving()) {
        // Set before open_when_ready, which is called directly here instead of waiting for the
        // alarm.
        terminal->at_once = true;
        terminal->open_when_ready();
    }
}

void renew_welcome_terminal()
{
    const auto terminal = first<gui_profile_terminal>();
    if (!terminal || terminal->is_leaving()) return;
    // Read before the terminal is destroyed; it carries the present state over to the replacement.
    const TerminalState state = terminal->state_to_fire;
    terminal->destroy();
    open_welcome_terminal(state);
}

std::vector<Target> welcome_overlays()
{
    return {Target::all<gui_front_info>(), Target::all<gui_admin_page>(), Target::all<gui_select_language>(),
            Target::all<gui_new_select_language>(), Target::all<gui_login_confirmation>()};
}

bool overlay_active()
{
    // An updating localisation counts as an overlay only while download_prompt is set as well.
    return dialog_is_open() || scp_ignore_click_if_object_exists(welcome_overlays()) ||
           (global().download_prompt && exists<gui_updating_localization>());
}

void refresh_profile_list()
{
    perform_event<gui_profile_selection>(gui_profile_selection::build_tiles);
}

void show_changed_profiles()
{
    // An open profile list is rebuilt in place. Otherwise a standing terminal is asked for the
    // state that fits the account count, and without one nothing opens.
    if (exists<gui_profile_selection>()) return refresh_profile_list();
    if (const auto terminal = first<gui_profile_terminal>(); terminal && !terminal->is_leaving())
        terminal->request(scp_get_number_of_accounts() > 0 ? TerminalState::stored_profiles
                                                           : TerminalState::first_start);
}

void open_password_prompt(std::string_view prompt_key)
{
    const auto prompt = create<gui_change_password>(screen_centre, layer_gui_elements);
    if (prompt) prompt->enter_new_password = localizedString(prompt_key);
}

void reopen_account_form(AccountForm form)
{
    if (form == AccountForm::local_account)
        create<gui_new_local_account>(screen_centre, layer_gui_elements);
    else
        create<gui_new_unap_account>(screen_centre, layer_gui_elements);
}

void close_sign_in_panel()
{
    destroy_all<gui_simplify_login>();
}

void close_welcome_screen()
{
    destroy_all<gui_welcome>();
}

void show_login_backdrop()
{
    // Clears the old backdrop first, so the new one starts afresh.
    destroy_all<obj_login_background>(); // It may be fading out.
    create<obj_login_background>(0, 0, layer_building_timers + 1);
}

void hide_login_backdrop()
{
    perform_event<obj_login_background>(obj_login_background::fade_out);
}

void remove_main_menu_foreground()
{
    destroy_all<obj_mm_foreground, btn_sound>();
}

Ref<btn_parent> create_welcome_button(Vec2 place, int layer, const Callback& target, const ButtonOptions& options)
{
    const auto button = createButtonTargeted(place.x, place.y, layer, target, options);
    button->ignore_click_arr = welcome_overlays();
    button->ui_time = open_time;
    button->do_pulse = false;
    return button;
}

void dismiss_button(Ref<btn_parent>& button)
{
    // The caller's reference is emptied before the event is raised, so a second call no longer
    // reaches the same button.
    perform_event(std::exchange(button, {}), btn_parent::dismiss);
}

} // namespace wb
