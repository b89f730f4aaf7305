/*
 * Keeps the countdown bars in a map by id and draws them over the town. Jobs add, update and
 * remove their bars through the free functions, which set the true time at once. The drawn time is
 * copied from it only at an ambient step.
 */
#include "town/objects/build_timers.hpp"

#include "art/kit.hpp"
#include "core/clock.hpp"
#include "core/numbers.hpp"
#include "runtime/tween.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

namespace wb {

namespace {

constexpr Vec2 bar_size{104, 26};
constexpr Vec2 small_bar_size{36, 10};
constexpr double rim = 3;
constexpr double text_size = 22;

void scp_draw_build_timer(const _build_timers_manager::Bar& bar)
{
    const Vec2 size = bar.is_small ? small_bar_size : bar_size;
    const Rect area = Rect::centred(bar.centre.x, bar.centre.y, size.x, size.y);
    draw_rounded_rectangle(area.grown(rim), size.y / 2 + rim, colour::white);
    // With 30 of 120 seconds left the bar is a quarter full.
    draw_bar(area, scp_safe_divide(bar.shown, bar.time_max), tone::green);
    if (bar.is_small) return;
    draw_text_outline_auto(bar.centre.x, bar.centre.y, scp_format_time(Seconds(bar.shown)), text_size, area.width);
}

} // namespace

void _build_timers_manager::on_create()
{
    if (singleton()) return;
    view = View::town;
}

void _build_timers_manager::on_end_step()
{
    // Passes only in the frame of an ambient step itself; in between, the bars keep their old
    // reading.
    if (since_ambient_step() > 0s) return;
    for (auto& [guid, bar] : timers) bar.shown = bar.time;
}

void _build_timers_manager::on_draw_town()
{
    for (const auto& [guid, bar] : timers) {
        // Tests the true time, not the shown one, so the bar of a finished job vanishes without
        // waiting for the next ambient step.
        if (bar.time > 0) scp_draw_build_timer(bar);
    }
}

int scp_register_build_timer(Vec2 centre, int time, int time_max, bool is_small)
{
    _build_timers_manager& manager = the<_build_timers_manager>();
    manager.timers[manager.next_guid] = {
        .centre = centre, .time = time, .shown = time, .time_max = time_max, .is_small = is_small};
    // Ids only count upwards, so a stale id cannot reach a newer bar.
    return manager.next_guid++;
}

bool scp_update_build_time(int guid, Vec2 centre, int time)
{
    auto& timers = the<_build_timers_manager>().timers;
    const auto bar = timers.find(guid);
    if (bar == timers.end()) return false;
    bar->second.centre = centre;
    bar->second.time = time;
    return true;
}

void scp_remove_build_timer(int guid)
{
    // Does nothing when no manager exists, and erasing an unknown id is harmless.
    if (_build_timers_manager* manager = first<_build_timers_manager>().get()) manager->timers.erase(guid);
}

} // namespace wb
