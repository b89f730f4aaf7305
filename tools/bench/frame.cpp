#include "bench/bench.hpp"
#include "bench/scenes.hpp"
#include "minigames/actions.hpp"
#include "runtime/engine/game.hpp"
#include "screens/social/social_actions.hpp"
#include "support/minigame.hpp"
#include "town/fwd.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/town_layer.hpp"

#include <fmt/core.h>

// What a frame of the town costs against the least any frame could, and the slowest frame while something opens.
namespace wb::bench {
namespace {

constexpr int frames_per_turn = 10;
constexpr int turns = 41;

constexpr double most_times_floor = 2;
constexpr double most_times_small_town = 1.5;
constexpr double longest_step_ms = 1;
constexpr double longest_frame_ms = 33;
constexpr double longest_redraw_ms = 100;
constexpr int redraws = 9;

constexpr std::pair<const char*, int> menus[] = {{"build menu", context_action::build.number},
                                                 {"decoration menu", context_action::decorate.number},
                                                 {"profile", context_action::profile.number},
                                                 {"minigame selection", context_action::learn.number}};

/// The frames of the scenes in turn, so that whatever else the machine does weighs on all alike.
std::vector<double> frame_costs(const std::vector<Driver*>& scenes)
{
    std::vector<std::vector<double>> timings(scenes.size());
    for (int turn = 0; turn < turns; ++turn) {
        for (std::size_t i = 0; i < scenes.size(); ++i) {
            const auto note = [&](Seconds cost) { timings[i].push_back(cost.count() * 1000); };
            scenes[i]->time_frames(note);
            scenes[i]->step(frames_per_turn);
            scenes[i]->time_frames(nullptr);
        }
    }
    std::vector<double> medians;
    std::ranges::transform(timings, std::back_inserter(medians), median);
    return medians;
}

/// A change to the town redraws its whole cached layer within one frame.
double redraw_cost(Driver& town)
{
    std::vector<double> costs;
    for (int n = 0; n < redraws; ++n) {
        scp_surface_controller_redraw_surface_view_0();
        town.time_frames([&costs](Seconds cost) { costs.push_back(cost.count() * 1000); });
        town.step();
        town.time_frames(nullptr);
    }
    return median(costs);
}

bool is_town_in_budget()
{
    Driver floor{with_pixels({.room_start = start_bare_floor})};
    Driver small{with_pixels()};
    settle_in_grown_town(small, 10);
    Driver large{with_pixels()};
    settle_in_grown_town(large, 300);
    const int objects = count<p_building>();

    const std::vector<double> cost = frame_costs({&floor, &small, &large});
    const double step = median_ms(300, [&] { large.step(); });
    fmt::print("frame: bare floor {:.2f} ms, small town {:.2f} ms, {} objects {:.2f} ms\n", cost[0], cost[1], objects,
               cost[2]);
    fmt::print("that is {:.2f} times the floor (at most {}) and {:.2f} times the small town (at most {})\n",
               cost[2] / cost[0], most_times_floor, cost[2] / cost[1], most_times_small_town);
    fmt::print("step without drawing: {:.3f} ms (at most {})\n", step, longest_step_ms);
    const double redraw = redraw_cost(large);
    fmt::print("frame that redraws the town's layer: {:.2f} ms (at most {})\n", redraw, longest_redraw_ms);
    return cost[2] <= most_times_floor * cost[0] && cost[2] <= most_times_small_town * cost[1] &&
           step <= longest_step_ms && redraw <= longest_redraw_ms;
}

/// Each opening is the first of its run, when nothing of it is loaded yet.
bool opens_smoothly(const std::string& name, const std::function<void(Driver&)>& open)
{
    Driver drive{with_pixels()};
    settle_in_grown_town(drive, 300);
    double slowest = 0;
    drive.time_frames([](Seconds) {});
    drive.wait(1s);
    drive.time_frames([&slowest](Seconds cost) { slowest = std::max(slowest, cost.count() * 1000); });
    open(drive);
    drive.wait(3s);
    fmt::print("slowest frame as the {} opens: {:.1f} ms (at most {})\n", name, slowest, longest_frame_ms);
    return slowest <= longest_frame_ms;
}

int run(Arguments /*none*/)
{
    bool in_budget = is_town_in_budget();
    for (const auto& [name, action] : menus)
        in_budget &=
            opens_smoothly(name, [action = action](Driver&) { run_context_action(ActionRequest::by_number(action)); });
    for (const int game : playable_minigames())
        in_budget &=
            opens_smoothly(fmt::format("minigame {}", game), [game](Driver& drive) { open_minigame(drive, game); });
    return in_budget ? 0 : 1;
}

const Command frame("frame", "", run);

} // namespace
} // namespace wb::bench
