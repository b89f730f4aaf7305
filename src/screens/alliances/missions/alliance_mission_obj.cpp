/*
 * Shows one running mission as a row in a scrolling list. fill copies what the row needs from a
 * mission entry, on_step keeps the countdown text current, and drawing uses only those stored
 * values, clipped to the list's window.
 */
#include "screens/alliances/missions/alliance_mission_obj.hpp"

#include "art/kit.hpp"
#include "art/missions.hpp"
#include "core/clock.hpp"
#include "core/numbers.hpp"
#include "data/localisation/localisation.hpp"
#include "player/alliance_records.hpp"
#include "runtime/clipping.hpp"
#include "runtime/draw.hpp"
#include "runtime/time.hpp"
#include "screens/alliances/missions/mission_rules.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

#include <fmt/core.h>

namespace wb {
namespace {

// From the row's left edge and top. The time left stands clear of the panel's lower lip.
constexpr Vec2 picture_at{62, 60};
constexpr double picture_scale = 0.7;
// Title, bar and time left are stacked without overlap: 6 to 46, 50 to 78 and 80 to 108, in a row
// 125 high.
constexpr Rect title_area{120, 6, 430, 40};
constexpr Rect bar_area{120, 50, 430, 28};
constexpr Rect ends_area{120, 80, 430, 28};

} // namespace

// Progress is a fraction of the goal, so 0.5 of a goal of 10 gives the amounts 5 and 10. If the
// first rule contains both "item" and "xp", both are multiplied by 100, giving 500 and 1000.
std::string alliance_progress_text(const mission_entry& mission)
{
    const std::string rule = mission.completion_rules.empty() ? "" : mission.completion_rules.front();
    const double unit = rule.find("item") != std::string::npos && rule.find("xp") != std::string::npos ? 100 : 1;
    return amount_text(mission.current_progress * mission.goal_value * unit) + "/" +
           amount_text(mission.goal_value * unit);
}

void alliance_mission_obj::on_create()
{
    width = 580;
    height = row_height;
    s_ends_text = localizedString("ends_in");
}

void alliance_mission_obj::on_step()
{
    Super::on_step();
    // Once the deadline has passed the difference turns negative and is held at zero.
    const auto left = Seconds(static_cast<double>(std::max<std::int64_t>(0, expiration_time - unix_time())));
    ends_in_text = localized_time_left(left);
}

void alliance_mission_obj::fill(const mission_entry& mission)
{
    mission_text = mission.title;
    completion_rule = mission.completion_rules.empty() ? "" : mission.completion_rules.front();
    // Keeps the bar between empty and full; the text below is made from the mission's own,
    // unclamped value.
    current_progress = std::clamp(mission.current_progress, 0.0, 1.0);
    goal_progress = mission.goal_value;
    progress_text = alliance_progress_text(mission);
    expiration_time = mission.time_limit;
    picture = mission_look(completion_rule).picture;
}

void alliance_mission_obj::on_draw_interface()
{
    // Without a list there is no window to clip to, so nothing is drawn. The clip lasts as long as
    // `inside` lives, that is, for the rest of this method.
    if (!list) return;
    const Clipped inside(list->window);
    const Rect area{x - width / 2, top(), width, height};
    draw_nine_slice(spr::panel, area, {.tint = rgb(0xECE6FF)});
    const auto at = [&](Rect part) { return Rect{area.x + part.x, area.y + part.y, part.width, part.height}; };
    // A row not yet filled has picture -1, which is drawn as frame 0.
    draw_sprite(spr::mission_picture, area.x + picture_at.x, area.y + picture_at.y,
                {.frame = std::max(0, picture), .scale = picture_scale});
    draw_label(at(title_area), mission_text,
               {.size = 26, .colour = colour::ink, .halign = HAlign::left, .max_width = title_area.width});
    const Rect bar = at(bar_area);
    draw_bar(bar, current_progress, tone::green);
    draw_label(bar, progress_text, {.size = 20, .colour = colour::white, .outline = 2});
    draw_label(at(ends_area), s_ends_text + " " + ends_in_text,
               {.size = 20, .colour = colour::faded_ink, .halign = HAlign::left, .max_width = ends_area.width});
}

} // namespace wb
