/*
 * Lets other screens switch parts of the heads-up display without holding its objects: each
 * function looks up what exists now and sets flags on it, which the objects read in their own
 * steps, presses and drawing. What is absent is skipped, and an object created later does not get
 * the setting.
 */
#include "town/interaction/hud/hud.hpp"

#include "town/interaction/hud/gui_playername.hpp"
#include "town/interaction/hud/gui_quick_profile_data.hpp"
#include "town/interaction/hud/hud_buttons.hpp"
#include "town/interaction/hud/indicators.hpp"

namespace wb {

void scp_show_HUD(bool show)
{
    if (const auto panel = first<gui_playername>()) panel->hide_player_info = !show;
    if (const auto settings = first<btn_open_settings>()) {
        settings->override_visible = !show;
        settings->visible = false; // Without the override it follows the panel from its next step.
    }
}

void set_hud_visible(bool visible)
{
    if (const auto panel = first<gui_playername>()) panel->visible = visible;
}

void set_hud_buttons_disabled(bool disabled)
{
    if (const auto settings = first<btn_open_settings>()) settings->_disabled = disabled;
    if (const auto gifts = first<btn_giftbox>()) gifts->_disabled = disabled;
}

void hide_buff_indicators(bool hide)
{
    for (btn_buff* indicator : all<btn_buff>()) indicator->hide = hide;
}

void show_mission_buttons(bool show)
{
    for (btn_active_mission* button : all<btn_active_mission>()) button->visible = show;
}

void show_online_buttons(bool show)
{
    // Goes through `should_hide`, since the button's own step works out `visible` anew and would
    // overwrite it.
    if (const auto gifts = first<btn_giftbox>()) gifts->should_hide = !show;
    if (const auto calendar = first<btn_event_calendar>()) calendar->should_hide = !show;
}

void close_quick_profile()
{
    // The event is a toggle, so it is sent only while the drawer is open; otherwise it would open
    // it.
    if (const auto panel = first<gui_quick_profile_data>(); panel && panel->closing)
        panel->user_event(gui_quick_profile_data::open_or_close);
}

} // namespace wb
