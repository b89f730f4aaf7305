/*
 * Runs the single job an object can have: its construction, an upgrade or the purchase of a plot.
 * resume_job, start_first_job and start_upgrade all end in run_job, which registers a timer;
 * follow_timer copies the time left into build_time and the floating bar. complete_job, which
 * pay_to_finish reaches early, stops the timer, raises the level and hands out the reward.
 * build_time and building_timer both tell whether a job runs, so stop_job clears them together.
 */
#include "art/town.hpp"
#include "core/audio.hpp"
#include "core/first_hour.hpp"
#include "core/globals.hpp"
#include "core/layers.hpp"
#include "core/timers.hpp"
#include "player/_player.hpp"
#include "player/currencies.hpp"
#include "player/mission_progress.hpp"
#include "rewards/rewards.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/objects/build_timers.hpp"
#include "town/objects/p_building.hpp"
#include "town/town.hpp"
#include "town/town_layer.hpp"
#include "ui/effects/town_effects.hpp"

#include <algorithm>

namespace wb {

namespace {

constexpr int settle_frames = 10;

/// How far above the object its bar floats.
double bar_height(int size)
{
    switch (size) {
    case 1: return 12;
    case 2: return 56;
    case 3: return 92;
    case 4: return 126;
    default: return 18;
    }
}

} // namespace

void p_building::run_job(int seconds)
{
    // A job of 0 seconds still counts as 1 here, since 0 would mean that no job runs. If a timer
    // is already registered, only these two numbers change.
    build_time = build_time_max = std::max(seconds, 1);
    if (has_running_job()) return;
    building_timer = scp_register_timer(Seconds(seconds), this, job_tick,
                                        {.notify_on_ticks = true, .autodismiss = false, .finish_event = finish_job});
    scp_surface_controller_schedule_redraw_surface_0(1);
}

void p_building::resume_job()
{
    // The seconds left become build_time_max too: a job saved with 40 seconds to go resumes as one
    // of 40.
    if (has_timer) return run_job(build_time);
    // Without a saved job, a leftover build_time must not pass for a running one. An unfinished
    // object then starts its construction, but not in a town that is only being visited.
    build_time = 0;
    if (building_level == 0 && !global().is_visitor) {
        run_job(build_time_override > 0 ? build_time_override : job.cost_time);
    }
}

void p_building::start_first_job()
{
    if (building_level_draw > 0) return; // It was finished before its builder came round to this.
    run_job(build_time_override > 0 ? build_time_override : scp_builder_calculate_new_price(job.cost_time));
    scp_schedule_town_save(settle_frames);
}

bool p_building::can_pay_for_job() const
{
    const _player& player = the<_player>();
    return job.cost_cash <= player.iCash && job.cost_star <= player.iSpecial1 && job_lock(job) == JobLock::none;
}

void p_building::start_upgrade()
{
    if (build_time != 0) return;
    // A plot has no highest level to respect; only its price and its lock can hold it back.
    if ((is_landplot || building_level < building_level_max) && can_pay_for_job()) {
        scp_player_add_cash(-scp_builder_calculate_new_price(job.cost_cash));
        if (job.cost_star > 0) scp_player_add_special(-job.cost_star, 0);
        run_job(scp_builder_calculate_new_price(job.cost_time));
        scp_schedule_town_save(settle_frames);
    }
    Analytics_SendEvent(is_landplot ? "MetaExpansionBuyOK" : "MetaUpgradeBuilding");
}

void p_building::pay_to_finish()
{
    // The order matters: nothing is charged unless a job is running.
    if (build_time < 1 || !scp_pay_speedup(job.speed_up_cost)) return;
    scp_player_add_xp(job.reward_xp);
    complete_job();
}

void p_building::follow_timer()
{
    // 0 means "no job" to everyone else, so only the finish may set it.
    build_time = std::max(1, to_int(round_even(scp_timer_get_current_time_left(building_timer).count())));
    const Vec2 place{x, y - bar_height(building_size)};
    // The update fails while there is no bar for the guid, so the first tick makes one and later
    // ticks move it.
    if (!scp_update_build_time(build_timer_draw_guid, place, build_time)) {
        build_timer_draw_guid = scp_register_build_timer(place, build_time, build_time_max, building_size == 1);
    }
}

void p_building::stop_job()
{
    build_time = 0;
    scp_remove_build_timer(std::exchange(build_timer_draw_guid, -1));
    // The timer was registered with autodismiss off, so it has to be dismissed here. Both ids are
    // emptied as they are handed over, which makes a second call find no timer to dismiss.
    if (has_running_job()) scp_dismiss_timer_by_guid(std::exchange(building_timer, ""));
}

void p_building::complete_job()
{
    if (tutorial_awaits(tutorial_step::finish_now)) tutorial_step_done();
    stop_job();
    // With effect_upgrade at 3, level 2 becomes 5; at 0 it becomes 3. The exchange spends the
    // bonus, and the clamp below keeps the result between 1 and the highest level.
    building_level += std::max(std::exchange(effect_upgrade, 0), 1);
    building_level_draw = building_level = std::clamp(building_level, 1, std::max(building_level_max, 1));

    create<vfx_dustpoof>(x, y, layer_reward_gui_elements)->set_scale(scp_get_scale_for_building_size(building_size));
    // Paid before read_level, while job still describes the work just finished.
    scp_player_add_xp(job.reward_xp);
    fxPlay(snd::town_job_done, {.min_gap = 1s});
    scp_schedule_town_save(settle_frames);
    // A plot ends here, as it has no new level to report, read or paint.
    if (is_landplot) return destroy();

    report_new_level();
    read_level();
    // The old mask was cut from the previous level's frame, so the same pattern is laid on the new
    // one.
    if (i_cur_graf > 0) make_graffiti();
    scp_surface_controller_schedule_redraw_surface_0(settle_frames);
}

void p_building::report_new_level() const
{
    // Level 1 is only the end of the construction; the achievement counts from level 2.
    if (building_level > 1) scp_tick_ach_list({{ach::building_level, static_cast<double>(building_level)}});
    report_mission_progress_after(1s, "new_building_count", 1);
    report_mission_progress_after(1.2s, "building_" + job_key(object_id, building_level) + "_count", 1);
}

} // namespace wb
