/*
 * Shows the achievements as a grid of cells copied from the controller when the tab opens.
 * Progress made while it is open therefore does not appear until the tab is created again. A tap
 * is turned into an achievement number, and that number selects both the highlighted cell and the
 * details drawn above the grid. Positions and taps both rely on numbers running from 1 without
 * gaps in the order of the cells.
 */
#include "rewards/achievements/gui_ach_new.hpp"

#include "art/kit.hpp"
#include "core/audio.hpp"
#include "core/clock.hpp"
#include "core/numbers.hpp"
#include "data/localisation/localisation.hpp"
#include "rewards/achievements/_achController.hpp"
#include "screens/social/fwd.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/screens_above.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

#include <fmt/core.h>

namespace wb {
namespace {

constexpr Rect details_area{40, 150, 1200, 150};
constexpr Vec2 details_icon{130, 220};
constexpr Rect title_area{215, 166, 620, 52};
constexpr Rect text_area{215, 220, 620, 56};
constexpr Rect state_area{860, 198, 340, 40};

constexpr Rect grid_area{40, 306, 1200, 400};
// Eight cells of 143 fill the width of 1144 exactly, and the height of 362 shows just under three
// rows of 121.
constexpr Rect window{58, 320, 1144, 362};
constexpr int per_row = 8;
constexpr Vec2 cell_size{143, 121};

std::string date_text(std::int64_t time)
{
    const DateTime date = date_timestamp(time, true);
    return fmt::format("{}-{:02}-{:02} {:02}:{:02}", date.year, date.month, date.day, date.hour, date.minute);
}

} // namespace

void gui_ach_new::on_create()
{
    // Without a player profile screen the tab is counted as part of the settings, which adds two
    // screen views to the tab's own event.
    const bool is_in_settings = !player_profile_screen.exists();
    if (is_in_settings) Analytics_SendEvent("ShowSettings", as_screen_view);

    _achController& controller = the<_achController>();
    // The controller is told to load before its progress and times are copied into the cells.
    controller.user_event(_achController::load);
    for (const Achievement& achievement : controller.achievements) {
        const int index = achievement.number - 1;
        cells.push_back({achievement, load_achievement_icon(achievement.number), controller.ach_key_cur[index],
                         controller.ach_timestamp[index]});
    }
    locked_image = load_achievement_icon(0);
    // Rounds up so that a partly filled last row can be scrolled to: 9 cells give (9 + 7) / 8 = 2
    // rows.
    const int rows = (static_cast<int>(cells.size()) + per_row - 1) / per_row;
    scroller = create_scroller(window, elements_layer(), cell_size.y * rows);
    tween(image_alpha).from(0).to(1).over(0.35s);

    if (is_in_settings) Analytics_SendEvent("ShowSettingAchievements", as_screen_view);
    Analytics_SendEvent("PlayerProfileAchievementsTab");
}

void gui_ach_new::on_destroy()
{
    destroy_instance(scroller);
}

Vec2 gui_ach_new::cell_position(int number) const
{
    // Number 10 lies in row 1, column 1, so its centre is at x 58 + 143 * 1.5 = 272.5.
    const auto [row, column] = std::div(number - 1, per_row);
    return {window.x + cell_size.x * (column + 0.5), window.y + cell_size.y * (row + 0.5) - scroller->offset()};
}

void gui_ach_new::on_global_release()
{
    const std::optional<Vec2> tap = scroller->tapped_point();
    if (!tap) return;
    // Reverses the grid layout: a tap 10 right of the window's corner and 125 below it falls in
    // column 0, row 1, which is number 9.
    const int number =
        to_int((tap->y - window.y) / cell_size.y) * per_row + to_int((tap->x - window.x) / cell_size.x) + 1;
    // The free places after the last cell select nothing.
    if (number > std::ssize(cells)) return;
    select = number;
    fxPlay(snd::click);
}

void gui_ach_new::on_draw_interface()
{
    const Placed fading({.alpha = image_alpha});
    // The selection starts at 1, so this check also covers an empty list.
    if (select <= std::ssize(cells)) draw_details(cells[select - 1]);
    draw_nine_slice(spr::panel, grid_area);
    const Clipped inside(window);
    for (const Cell& cell : cells) draw_cell(cell);
}

void gui_ach_new::draw_cell(const Cell& cell) const
{
    const Vec2 at = cell_position(cell.achievement.number);
    if (cell.achievement.number == select)
        draw_rounded_rectangle(Rect::centred(at.x, at.y, 128, 117), 26, colour::yellow, 0.55);
    draw_sprite(cell.icon, at.x, at.y, {.scale = 0.8, .alpha = cell.is_locked() ? 0.4 : 1});
    if (cell.is_locked()) draw_sprite(locked_image, at.x + 34, at.y + 32, {.scale = 0.36});
}

void gui_ach_new::draw_details(const Cell& cell) const
{
    const Achievement& achievement = cell.achievement;
    draw_nine_slice(spr::panel, details_area);
    draw_sprite(cell.is_locked() ? locked_image : cell.icon, details_icon.x, details_icon.y, {.scale = 0.9});
    draw_label(title_area, cell.is_locked() ? localizedString("locked") : achievement.title(),
               {.size = 40, .halign = HAlign::left});
    draw_label(text_area, achievement.text(), {.size = 26, .halign = HAlign::left});

    if (cell.is_locked()) {
        // A locked cell's progress is below its goal, so for progress from 0 up the divisor is
        // above zero and the bar stays short of full.
        draw_bar(state_area, cell.progress / achievement.goal, tone::green);
        draw_label(state_area, string_thousands(cell.progress) + " / " + string_thousands(achievement.goal),
                   {.size = 26, .colour = colour::white, .outline = 3});
    } else {
        const std::string when = cell.reached_at == 0 ? "" : " " + date_text(cell.reached_at);
        draw_label(state_area, localizedString("achieved") + when, {.size = 24, .colour = colour::faded_ink});
    }
}

} // namespace wb
