/*
 * Places, animates and draws the rows of the missions window's list. A row keeps its unscrolled
 * top in start_y, and its place on screen follows from the scroller's offset. A mission row is set
 * up by fill, then drags its progress bar and GO button along at each end step, since those are
 * objects of their own. A reward row has no such widgets: it draws itself from its kind and its
 * claim fields. Nothing here scrolls the list or decides what a tap on a row means; a press of GO
 * is handed to the body.
 */
#include "screens/alliances/missions/mission_rows.hpp"

#include "art/kit.hpp"
#include "art/missions.hpp"
#include "art/town_interaction.hpp"
#include "core/clock.hpp"
#include "core/numbers.hpp"
#include "data/localisation/localisation.hpp"
#include "player/avatars.hpp"
#include "runtime/clipping.hpp"
#include "runtime/draw.hpp"
#include "runtime/draw_text.hpp"
#include "runtime/time.hpp"
#include "runtime/values.hpp"
#include "screens/alliances/missions/gui_missions.hpp"
#include "ui/buttons/plain_buttons.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"
#include "ui/lists/ui_progress_bar.hpp"

#include <algorithm>
#include <fmt/core.h>

namespace wb {
namespace {

constexpr Seconds go_delay = 0.4s;

// Round the left edge and the top of a row.
constexpr double icon_x = 60;
constexpr double title_x = 115;
constexpr double title_width = 560;
constexpr Rect bar_area{115, 62, 520, 32};
constexpr double time_x = 790;
constexpr double chest_x = 910;
constexpr double chest_scale = 0.62;
constexpr Vec2 go_offset{1044, 55};
constexpr Vec2 go_size{136, 64};
constexpr double go_text_size = 28;
constexpr double bar_text_size = 20;
constexpr Rect picture_area{30, 112, 150, 100};
constexpr Rect description_area{200, 118, 880, 92};

constexpr TextStyle title_text{.size = 30, .halign = HAlign::left, .max_width = title_width};
constexpr TextStyle small_text{.size = 22, .colour = colour::faded_ink};
constexpr TextStyle count_text{.size = 20, .colour = colour::white, .outline = 2};
constexpr double badge_radius = 19;
constexpr double badge_padding = 8;
constexpr TextStyle row_number{.size = 30, .colour = colour::faded_ink};

// Indexed by a gift's reward_type: cash, stars, experience. The icons in draw_reward follow
// another order, so the two indices must not be swapped.
const Sprite gift_icons[] = {spr::icon_cash, spr::icon_star, spr::icon_xp};

// Takes a time in unix seconds. One that has passed counts as zero, so no negative time is shown.
std::string time_left(std::int64_t until)
{
    return localized_time_left(Seconds(static_cast<double>(std::max<std::int64_t>(0, until - unix_time()))));
}

/// A count in a little circle, which grows into a pill when the number would run out of it.
void draw_count_badge(Vec2 centre, int count, double alpha = 1)
{
    const std::string text = fmt::format("X{}", count);
    // The circle is 38 across, with 8 of padding at either side, so text up to 22 wide keeps it
    // round; text 30 wide makes a pill of 46.
    const double width = std::max(2 * badge_radius, measure_text(text, count_text).x + 2 * badge_padding);
    draw_rounded_rectangle(Rect::centred(centre.x, centre.y, width, 2 * badge_radius), badge_radius, colour::ink,
                           alpha);
    draw_text(centre.x, centre.y, text, count_text);
}

/// A chest with its count beside it.
void draw_chest(const Sprite& chest, int kind, Vec2 centre, int count, double alpha = 1)
{
    draw_sprite(chest, centre.x, centre.y, {.frame = kind, .scale = chest_scale, .alpha = alpha});
    draw_count_badge({centre.x + 34, centre.y + 26}, count, alpha);
}

Look panel_look(bool greyed)
{
    return {.tint = greyed ? colour::silver : colour::white};
}

} // namespace

// A row laid out at 240 in a list scrolled by 100 has its top at 140. Without a list it counts as
// unscrolled.
double p_mission_list_row::top() const
{
    return start_y - (list ? list->offset() : 0);
}

// In layout coordinates, before scrolling, so a screen position must have the list's offset added
// before it is compared with this. x is the row's centre, hence the half width.
Rect p_mission_list_row::layout_area() const
{
    return {x - width / 2, start_y, width, height};
}

// A row that is partly in the window counts as shown; one that merely touches its edge does not. A
// row without a list stays hidden.
bool p_mission_list_row::is_shown() const
{
    if (!list) return false;
    const Rect window = list->window;
    return top() + height > window.y && top() < window.y + window.height;
}

void p_mission_list_row::on_step()
{
    // For a mission row, carry passes this flag on to the bar and the button.
    visible = is_shown();
}

// Call it once for a row, as it creates a progress bar and starts the wait for the GO button each
// time.
void expandable_mission_object::fill(const mission_entry& mission)
{
    is_alliance_mission = mission.is_alliance;
    expiration_time = mission.time_limit;
    title = mission.title;
    description = mission.description;
    // Where a mission has several rules, the first alone decides its picture and whether it has a
    // GO button.
    completion_rule = mission.completion_rules.empty() ? "" : mission.completion_rules.front();
    look = mission_look(completion_rule);
    reward = mission_chest(mission);
    // Needs look from above: its multiplier scales both figures to the units shown.
    figures = mission_figures(mission, look.multiplier);
    height = contracted_height;
    progress_bar = scp_progress_bar_create(
        x, y, depth - 1,
        {.progress = static_cast<double>(figures.percent()), .width = bar_area.width, .height = bar_area.height});
    progress_bar->text = amount_text(figures.progress) + "/" + amount_text(figures.goal);
    progress_bar->text_size = bar_text_size;
    // Hidden until carry has put it in place and knows whether the row is in view.
    progress_bar->visible = false;
    event_after(go_delay, make_go);
}

void expandable_mission_object::on_destroy()
{
    for (const Ref<> widget : {Ref<>(progress_bar), Ref<>(btn_go)}) {
        // The confinement is kept by the widget's id, so it is ended while the widget can still be
        // asked for it.
        if (widget) end_confinement(widget->id);
        destroy_instance(widget);
    }
}

void expandable_mission_object::on_user_event(int event)
{
    switch (event) {
    case make_go: return make_go_button();
    case go_pressed:
        if (body) body->go(*this);
        return;
    }
}

void expandable_mission_object::make_go_button()
{
    // Does nothing if the button is there already, or if the rule is one that has_go_button turns
    // down.
    if (btn_go || !has_go_button(completion_rule)) return;
    btn_go = createButtonTargeted<btn_simple_rect>(
        x, y, depth - 1, {this, go_pressed},
        {.text = localizedString("mission_go"), .frame = tone::green, .size = go_size, .text_size = go_text_size});
    btn_go->do_pulse = false;
    // Like the progress bar, it waits for carry to show it.
    btn_go->visible = false;
}

void expandable_mission_object::on_end_step()
{
    time_remaining = time_left(expiration_time);
    if (!list) return;
    if (progress_bar) carry(*progress_bar, bar_area.centre());
    if (btn_go) carry(*btn_go, go_offset);
}

// The offset counts from the row's top left corner to the widget's own position: the bar's is
// (375, 78), the centre of bar_area. It reads list unchecked, so on_end_step returns early without
// one.
void expandable_mission_object::carry(Object& widget, Vec2 offset) const
{
    widget.move_to({x - width / 2 + offset.x, top() + offset.y});
    widget.visible = visible;
    confine(widget.id, {list->window});
}

// In layout coordinates like layout_area, not where the button is on screen. For a row with its
// left edge at 80 and start_y at 240, the centre is (1124, 295) and the area runs from 1056 to
// 1192 across and 263 to 327 down.
std::optional<Rect> expandable_mission_object::go_area() const
{
    if (!btn_go) return std::nullopt;
    const Rect area = layout_area();
    return Rect::centred(area.x + go_offset.x, area.y + go_offset.y, go_size.x, go_size.y);
}

// Changes this row's height alone; shifting another row takes a move_by on that row, by the 110
// between the two heights. expanded flips at once, while height takes fold_time to follow.
void expandable_mission_object::toggle()
{
    expanded = !expanded;
    tween(height).to(expanded ? expanded_height : contracted_height).over(fold_time);
}

void expandable_mission_object::move_by(double distance)
{
    // Counts from the goal while a move is under way, so that quick folding does not leave rows
    // out of place. A row going from 240 to 350 that is told to move back by 110 when it has
    // reached 300 returns to 240, not to 190.
    start_y_goal = (tween_running ? start_y_goal : start_y) + distance;
    tween_running = true;
    tween(start_y).to(start_y_goal).over(fold_time).then([this] { tween_running = false; });
}

void expandable_mission_object::on_draw_interface()
{
    if (!list) return;
    // Must stay in scope for the whole method, as it cuts the drawing below to the list's window.
    const Clipped inside(list->window);
    const Rect area{x - width / 2, top(), width, height};
    draw_nine_slice(spr::panel, area, panel_look(false));
    draw_collapsed_part(area);
    // The details wait until the row is practically full height, so they never spill out of a
    // half-open one; on folding they go as soon as it drops below 219.5.
    if (height >= expanded_height - 0.5) draw_details(area);
}

void expandable_mission_object::draw_collapsed_part(Rect area) const
{
    draw_sprite(spr::hud_mission, area.x + icon_x, area.y + 50, {.frame = look.category_icon, .scale = 0.62});
    draw_text(area.x + title_x, area.y + 32, title, title_text);
    draw_text(area.x + time_x, area.y + 34, localizedString("ends_in"), small_text);
    draw_text(area.x + time_x, area.y + 66, time_remaining, {.size = 26, .max_width = 150});
    draw_chest(spr::mission_chest, reward.chest, {area.x + chest_x, area.y + 52}, reward.count);
}

void expandable_mission_object::draw_details(Rect area) const
{
    // A negative picture means there is none; the description keeps its place either way.
    if (look.picture >= 0)
        draw_sprite_fitted(spr::mission_picture,
                           {area.x + picture_area.x, area.y + picture_area.y, picture_area.width, picture_area.height},
                           {.frame = look.picture});
    draw_paragraph(
        {area.x + description_area.x, area.y + description_area.y, description_area.width, description_area.height},
        description, {.font = Font::reading, .size = 28, .halign = HAlign::left});
}

// An expired row takes none. A gift stops taking taps once its claim is sent, a chest once it is
// claimed, and the collect and clear rows do not look at the claim fields.
bool reward_list_object::takes_taps() const
{
    if (is_expired) return false;
    if (kind == RewardSlot::gift) return !claim_request_sent;
    if (kind == RewardSlot::reward) return !is_claimed;
    return true;
}

void reward_list_object::on_draw_interface()
{
    if (!list) return;
    const Clipped inside(list->window);
    const Rect area{x - width / 2, top(), width, height};
    draw_nine_slice(spr::panel, area, panel_look(is_expired));
    switch (kind) {
    case RewardSlot::reward: return draw_reward(area);
    case RewardSlot::gift: return draw_gift(area);
    case RewardSlot::collect_all: return draw_all_row(area, false);
    case RewardSlot::clear_all: return draw_all_row(area, true);
    }
}

void reward_list_object::draw_reward(Rect area) const
{
    const double middle = area.y + area.height / 2;
    draw_text(area.x + 50, middle, std::to_string(position_nr), row_number);
    // Once claimed, the name may run to 480 at most, clear of the payout drawn around 560. Before
    // that it may run to 660, short of the time left at 760.
    draw_text(area.x + 100, middle, reward.reward_name,
              {.size = 28, .halign = HAlign::left, .max_width = is_claimed ? 380.0 : 560.0});
    if (!is_expired) draw_text(area.x + 760, middle, time_left(reward.timestamp_expired), small_text);
    // A claimed chest shows what it paid, or str_rew_error when the index is still -1. The index
    // is not clamped here, so whoever sets it must keep it at 2 or below.
    if (is_claimed && rew_sprite_index >= 0) {
        const Sprite icons[] = {spr::icon_xp, spr::icon_cash, spr::icon_star};
        draw_sprite(icons[rew_sprite_index], area.x + 560, middle, {.scale = 0.4});
        draw_text(area.x + 610, middle, string_thousands(claimed_qty), {.size = 28, .colour = colour::faded_ink});
    } else if (is_claimed) {
        draw_text(area.x + 600, middle, str_rew_error, {.size = 24, .colour = colour::faded_ink, .max_width = 200});
    }
    draw_chest(spr::mission_chest, reward_type, {area.x + area.width - 90, middle}, reward.reward_qty,
               is_expired ? 0.5 : 1);
}

void reward_list_object::draw_gift(Rect area) const
{
    // Numbered as the rewards below it are, so that the list counts from 1 whichever kind comes first.
    const double middle = area.y + area.height / 2;
    draw_text(area.x + 50, middle, std::to_string(position_nr), row_number);
    draw_circle({area.x + 130, middle}, 38, colour::white);
    draw_avatar(gift.sender_avatar, {area.x + 130, middle}, 70);
    // The name and the amount go in through placeholders, so a translation can put them in
    // whatever order its grammar needs.
    const std::string line =
        replace_all(replace_all(localizedString(gift_line_key(gift)), "&&name&&", gift.sender_name), "&&qty&&",
                    string_thousands(gift.qty));
    draw_text(area.x + 190, middle, line, {.size = 28, .halign = HAlign::left, .max_width = 740});
    const Vec2 icon{area.x + area.width - 90, middle};
    // Clamped so that a type outside the table still finds an icon: -1 shows cash, and anything
    // above 2 shows experience.
    draw_sprite(gift_icons[std::clamp(reward_type, 0, 2)], icon.x, icon.y, {.scale = 0.5});
    draw_count_badge({icon.x + 34, icon.y + 26}, gift.qty);
}

void reward_list_object::draw_all_row(Rect area, bool clears) const
{
    const double middle = area.y + area.height / 2;
    draw_text(area.x + area.width / 2 - 120, middle, localizedString(clears ? "clear_all" : "collect_all"),
              {.size = 36, .colour = clears ? colour::faded_ink : colour::green});
    const Look look{.scale = 0.42, .tint = clears ? colour::silver : colour::white};
    // Four chests 52 apart, set by turns 8 below and 8 above the middle; in a row 1120 wide they
    // stand at 860, 912, 964 and 1016 from its left edge.
    for (int chest = 0; chest < 4; ++chest)
        draw_sprite(spr::mission_chest, area.x + area.width - 260 + 52 * chest, middle + (chest % 2 ? -8 : 8),
                    {.frame = chest, .scale = look.scale, .tint = look.tint});
}

} // namespace wb
