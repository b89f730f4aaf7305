/*
 * Runs the first-start panel, from its two buttons to the guest's prologue or the sign-in
 * terminal. Both buttons send the same event and differ in their action number, which run_action
 * reads from action_id. A delayed hint hand appears if the panel is still open after fifteen
 * seconds. Labels are set apart from the buttons, so a language change can rewrite them in place.
 */
#include "screens/login/gui_add_profile.hpp"

#include "accounts/account_removal.hpp"
#include "accounts/session.hpp"
#include "art/kit.hpp"
#include "art/logo.hpp"
#include "core/_mgc.hpp"
#include "core/globals.hpp"
#include "core/layers.hpp"
#include "data/localisation/localisation.hpp"
#include "screens/login/gui_profile_terminal.hpp"
#include "screens/login/welcome_style.hpp"
#include "screens/tutorial/fwd.hpp"
#include "server/telemetry/analytics.hpp"

namespace wb {
namespace {

constexpr Seconds hint_delay = 15s;

// From the panel's resting centre.
constexpr Vec2 new_offset{0, 52.5};
constexpr Vec2 continue_offset{0, 198};
constexpr Vec2 hand_offset{170, 92.5};
constexpr double logo_rise = 200;

constexpr Vec2 new_size{403, 146};
constexpr Vec2 continue_size{403, 71};

} // namespace

void gui_add_profile::on_create()
{
    Analytics_SendEvent("WelcometoVLR");
    add_buttons();
    scp_delete_empty_guest_account(true);

    // Worked out before the transition is set up, so the hand points at the resting place and not
    // at wherever the panel is while moving.
    const Vec2 hand_place = position() + hand_offset;
    hint = after(hint_delay, [this, hand_place] { widgets.add(create<obj_hand_animation>(hand_place, depth - 2)); });

    Super::on_create();
    // The member hides the namespace's constant of the same name, hence the qualifier.
    open_time = wb::open_time;
    set_transition({.closed_at = Vec2{x, above_screen}, .ease = Ease::out_back, .linger = 0s, .sound = false});
    open_window();
}

void gui_add_profile::on_user_event(int event)
{
    switch (event) {
    case open_or_close: return close_window();
    case act: return run_action();
    }
}

void gui_add_profile::add_buttons()
{
    btn_new = widgets.add(create_welcome_button(
        position() + new_offset, elements_layer(), {this, act},
        {.action = start_as_guest, .frame = tone::green, .size = new_size, .icon = spr::icon_home, .text_size = 48}));
    btn_new->do_pulse = true;
    // Without a sign-in state to show, btn_continue stays empty, which label_buttons allows for.
    if (gui_profile_terminal::can_show(TerminalState::sign_in))
        btn_continue =
            widgets.add(create_welcome_button(position() + continue_offset, elements_layer(), {this, act},
                                              {.action = sign_in, .frame = tone::blue, .size = continue_size}));
    label_buttons();
}

void gui_add_profile::on_language_changed()
{
    label_buttons();
}

void gui_add_profile::label_buttons()
{
    if (btn_new) btn_new->text = localizedString("new");
    if (btn_continue) btn_continue->text = localizedString("continue");
}

void gui_add_profile::on_closing()
{
    // Otherwise the hand could still be added to a panel that is on its way out.
    hint.cancel();
}

void gui_add_profile::run_action()
{
    if (closed || overlay_active()) return;
    if (action_id == start_as_guest) return start_new_learner();
    open_welcome_terminal(TerminalState::sign_in);
    Analytics_SendEvent("WelcomeAddProfileContinue");
}

void gui_add_profile::start_new_learner()
{
    scp_create_default_guest_account();
    // Set before the delayed prologue is created, so both flags are already up when it starts.
    global().mg_first = global().mg_select_first = true;
    Analytics_SendEvent("WelcomeAddProfileNew");
    the<gui_profile_terminal>().close();
    // The timer belongs to _mgc and captures nothing from this panel, so the prologue does not
    // depend on the panel outliving the second.
    the<_mgc>().after(1s, [] { create<gui_prologue>(screen_centre.x, 300, layer_gui_elements); });
}

void gui_add_profile::on_draw_interface()
{
    draw_sprite(spr::logo, x, y - logo_rise, {.scale = 0.613, .alpha = image_alpha});
}

} // namespace wb
