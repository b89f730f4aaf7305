#include "town/interaction/hud/indicators.hpp"

#include "art/kit.hpp"
#include "art/town_interaction.hpp"
#include "core/clock.hpp"
#include "core/globals.hpp"
#include "core/numbers.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "player/buffs.hpp"
#include "player/fwd.hpp"
#include "player/gui_buff.hpp"
#include "player/tax_clock.hpp"
#include "rewards/fwd.hpp"
#include "runtime/draw_text.hpp"
#include "runtime/role.hpp"
#include "runtime/tween.hpp"
#include "screens/social/social_actions.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/fwd.hpp"
#include "town/interaction/neighbours.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/fwd.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

namespace wb {

namespace {
const plays<btn_buff> plays_buff_button{buff_button};
const plays<btn_taxtimer_disp> plays_tax_countdown{tax_countdown};
} // namespace
namespace {

constexpr Vec2 face{70, 70};
constexpr Rect meter = Rect::centred(0, 38, 88, 24);
constexpr Rect chest_area = Rect::centred(26, 10, 34, 34);

void dress(btn_parent& indicator)
{
    indicator.set_face(spr::button_round, tone::paper, face);
    indicator.do_pulse = false;
}

bool is_hud_showing_home()
{
    const Object* panel = Target::all<gui_playername>().first();
    return panel && panel->visible && !global().is_visitor;
}

constexpr TextStyle meter_style{.size = 18, .max_width = meter.width - 8};

/// The time left with the language's units, or, where those are far too long for the meter at its size (as Burmese's
/// are, which shrank to a smudge), as a plain clock, which every language reads.
std::string meter_text(Seconds shown)
{
    // A text a little too long is drawn a little smaller, as before; one that would shrink much is shortened.
    const auto fits = [](const std::string& text) {
        return measure_text(text, {.size = meter_style.size}).x <= meter_style.max_width * 1.3;
    };
    const TimeUnits units = localized_time_units();
    if (std::string worded = countdown_text(shown, units); fits(worded)) return worded;
    constexpr int day = 86400;
    const int seconds = to_int(shown.count());
    if (seconds <= day) return scp_format_time(shown);
    // Days keep their unit, so that six days are not read as six hours.
    const int hours = seconds % day / 3600;
    const int minutes = seconds % 3600 / 60;
    if (std::string days = fmt::format("{}{} {}:{:02}", seconds / day, units.days, hours, minutes); fits(days))
        return days;
    return fmt::format("{}{}", seconds / day, units.days);
}

void draw_meter(Seconds shown, Seconds length, int fill_tone)
{
    draw_rounded_rectangle(meter.grown(2), meter.height / 2 + 2, colour::paper);
    draw_bar(meter, countdown_share(shown, length), fill_tone);
    draw_text(0, meter.centre().y, meter_text(shown), meter_style);
}

} // namespace

std::string countdown_text(Seconds left, const TimeUnits& units)
{
    constexpr int day = 86400;
    const int seconds = to_int(left.count());
    if (seconds <= day) return scp_format_time(left, units);
    return fmt::format("{}{}:{}{}:{:02}{}", seconds / day, units.days, seconds % day / 3600, units.hours,
                       seconds % 3600 / 60, units.minutes);
}

Seconds countdown_seconds(Seconds left, Seconds length)
{
    // As the clock stood at the last ambient step, so that the town at rest is drawn no more often for it. A clock
    // that starts again stood at its length then, not above it.
    Seconds shown{std::ceil((left + since_ambient_step()).count())};
    if (left <= length) shown = std::min(shown, Seconds{std::ceil(length.count())});
    return left > 0s ? shown : 0s;
}

double countdown_share(Seconds left, Seconds length)
{
    if (left <= 0s || length <= 0s) return 0;
    return left / length / std::ceil(left / length);
}

void btn_buff::on_create()
{
    Super::on_create();
    dress(*this);
    _target = Target::all<gui_buff>();
    _target_event = gui_buff::button_tapped;
    icon = spr::hud_buff;
}

void btn_buff::on_step()
{
    icon_subimg = static_cast<int>(std::ranges::find(buff_kinds, buff_type, &BuffKind::key) - buff_kinds.begin());
    action_id = icon_subimg + 1;
    const _player& player = the<_player>();
    if (player.sTaxTimer.pending())
        dur_timer = Seconds(player.iTaxBatchTimer * (duration - 1)) + player.sTaxTimer.time_left();
}

void btn_buff::on_press()
{
    if (hide || !is_hud_showing_home() || in_tutorial_mode() || is_town_menu_open() || is_context_box_busy()) return;
    if (!exists<p_modal_gui, gui_taxes>() && buff_details_screen.is_played()) Super::on_press();
}

void btn_buff::on_draw_interface()
{
    if (!hide && duration > 0 && is_hud_showing_home()) Super::on_draw_interface();
}

void btn_buff::draw_content() const
{
    Super::draw_content();
    draw_meter(countdown_seconds(dur_timer, max_dur_timer), max_dur_timer, tone::yellow);
}

void btn_taxtimer_disp::on_create()
{
    Super::on_create();
    buff_type = "tax";
    duration = 1;
    icon = spr::icon_money_bag;
    hide = global().prologue_mode;
}

void btn_taxtimer_disp::on_step()
{
    const _player* player = first<_player>().get();
    if (!player || !player->sTaxTimer.pending()) return destroy();
    dur_timer = player->sTaxTimer.time_left();
    max_dur_timer = Seconds(player->iTaxBatchTimer);
}

void btn_active_mission::on_create()
{
    Super::on_create();
    dress(*this);
}

Seconds btn_active_mission::time_left() const
{
    return Seconds(static_cast<double>(mission.time_limit - unix_time()));
}

bool btn_active_mission::is_showing() const
{
    return time_left() > 0s && is_hud_showing_home() && is_action_offered(context_action::missions.number);
}

void btn_active_mission::on_press()
{
    if (is_showing()) Super::on_press();
}

void btn_active_mission::on_draw_interface()
{
    if (is_showing()) Super::on_draw_interface();
}

void btn_active_mission::draw_content() const
{
    draw_face();
    draw_sprite_fitted(spr::hud_mission, Rect::centred(0, -4, 42, 42), {.frame = mission.mission_id.value_or(0)});
    if (mission._icon_index) draw_sprite_fitted(spr::hud_chest, chest_area, {.frame = *mission._icon_index});
    // A mission's clock is the calendar's, in whole seconds.
    draw_meter(time_left(), Seconds(static_cast<double>(mission.time_limit - mission.time_started)), tone::yellow);
}

} // namespace wb
