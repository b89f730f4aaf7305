/*
 * Runs the round buttons of the heads-up display: settings, gift box and event calendar. Each step
 * the shared base works out visibility from the player name panel, close buttons nearby and
 * whether the action is offered. A tap passes on_press and then on_dispatch, and both ask
 * is_hud_blocked, so that a window opened in between still stops it. The base dispatches
 * `action_id` as a context action, while the calendar sends an event to the buff bar instead.
 */
#include "town/interaction/hud/hud_buttons.hpp"

#include "art/kit.hpp"
#include "art/town_interaction.hpp"
#include "minigames/fwd.hpp"
#include "multiplayer/fwd.hpp"
#include "player/gui_buff.hpp"
#include "runtime/role.hpp"
#include "screens/settings/prompt_actions.hpp"
#include "screens/social/social_actions.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/fwd.hpp"
#include "town/interaction/neighbours.hpp"
#include "town/objects/town_taps.hpp"
#include "town/screens_above.hpp"
#include "ui/buttons/close_buttons.hpp"
#include "ui/panels/p_modal_gui.hpp"

#include <algorithm>

namespace wb {

namespace {
const plays<btn_event_calendar> plays_calendar_button{event_calendar_button};
} // namespace
namespace {

constexpr Vec2 face{84, 84};
constexpr Vec2 badge_centre{28, -30};
constexpr double badge_height = 32;

/// Whether the close button of a window in front stands on the box: its dimmed face would peek out around it.
bool under_a_close_button(Rect box)
{
    const auto stands_on = [box](const btn_parent* button) {
        return button->visible && button->bounds().overlaps(box);
    };
    return std::ranges::any_of(all<btn_game_gui_close>(), stands_on) ||
           std::ranges::any_of(all<btn_settings_close>(), stands_on) ||
           std::ranges::any_of(all<btn_gui_confirm_no>(), stands_on);
}

} // namespace

bool is_hud_blocked()
{
    return minigame_backdrop.exists() || modal_is_showing() || is_context_box_busy() || is_pointer_over<p_slide_gui>();
}

void p_hud_button::on_create()
{
    Super::on_create();
    set_face(spr::button_round, tone::blue, face);
    do_pulse = false;
    // Hidden until the first step has checked the panel and the offer.
    visible = false;
}

void p_hud_button::on_user_event(int event)
{
    if (event != enable_soon) return Super::on_user_event(event);
    // Taps come back a second after the event, not at once.
    after(1s, [this] { _disabled = false; });
}

bool p_hud_button::is_offered() const
{
    return is_action_offered(action_id);
}

void p_hud_button::on_step()
{
    const Object* panel = Target::all<gui_playername>().first();
    // A window's close button takes the corner where the row stands, and the button under it steps aside meanwhile.
    if (!override_visible) visible = panel && panel->visible && !under_a_close_button(bounds());
    // Comes after the override, so an outside owner of `visible` still cannot show a button that
    // is hidden on purpose or whose action is not offered.
    if (should_hide || !is_offered()) visible = false;
}

void p_hud_button::on_press()
{
    if (!_disabled && !is_hud_blocked()) Super::on_press();
}

void p_hud_button::on_enter()
{
    if (!exists<p_modal_gui>()) Super::on_enter();
}

void p_hud_button::on_dispatch()
{
    if (!is_hud_blocked()) scp_delayed_context_reset(ActionRequest::by_number(action_id));
}

void btn_open_settings::on_create()
{
    // Only one settings button may exist; a later one destroys itself before it is set up.
    if (count<btn_open_settings>() > 1) return destroy();
    Super::on_create();
    action_id = context_action::settings.number;
    icon = spr::icon_settings;
}

void btn_open_settings::on_press()
{
    // Ignores taps while the buff bar has its challenge open. Without a buff bar the tap goes
    // through.
    if (const auto bar = first<gui_buff>(); !bar || !bar->open_challenge) Super::on_press();
}

void btn_giftbox::on_create()
{
    Super::on_create();
    action_id = context_action::mission_rewards.number;
    icon = spr::icon_gift;
    image_index = tone::purple;
}

void btn_giftbox::draw_content() const
{
    Super::draw_content();
    const int waiting = n_gift + n_reward;
    if (waiting <= 0) return;
    // Up to 9 the badge is as wide as high, 32; from 10 on it widens to 44, which leaves the
    // number 34.
    const double badge_width = waiting > 9 ? 44 : badge_height;
    draw_nine_slice(spr::bar_fill, Rect::centred(badge_centre.x, badge_centre.y, badge_width, badge_height),
                    {.frame = tone::red});
    draw_text(badge_centre.x, badge_centre.y, std::to_string(waiting),
              {.size = 22, .colour = colour::white, .max_width = badge_width - 10});
}

void btn_event_calendar::on_create()
{
    Super::on_create();
    action_id = gui_buff::challenge_action;
    _target = Target::all<gui_buff>();
    _target_event = gui_buff::button_tapped;
    icon = spr::hud_calendar;
    image_index = tone::green;
}

bool btn_event_calendar::is_offered() const
{
    return challenge_popup.is_played();
}

void btn_event_calendar::on_dispatch()
{
    // Calls btn_parent directly, past p_hud_button, whose dispatch would run `action_id` as a
    // context action. The target and event set in on_create are what counts here.
    if (!in_tutorial_mode() && !is_hud_blocked()) btn_parent::on_dispatch();
}

} // namespace wb
