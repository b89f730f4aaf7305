#include "art/kit.hpp"
#include "art/town.hpp"
#include "bench/bench.hpp"
#include "platform/display.hpp"
#include "runtime/engine/game.hpp"
#include "support/lone_town.hpp"
#include "town/interaction/fwd.hpp"

#include <fmt/core.h>

// What a frame of the town costs, against the least any frame could.
namespace wb::bench {
namespace {

constexpr int frames_per_run = 60;
constexpr int runs = 7;
constexpr int floor_sprites = 40;
constexpr Rect opening_view{448, 252, 1664, 936};

constexpr double most_times_floor = 2;
constexpr double most_times_small_town = 1.5;
constexpr double longest_step_ms = 1;

/// One picture the size of the town, and about as many sprites as a heads-up display.
class BareFloor : public Kind<BareFloor> {
    void on_draw_town() override { draw_sprite(spr::city_back, 0, 0); }

    void on_draw_interface() override
    {
        for (int n = 0; n < floor_sprites; ++n) draw_sprite(spr::button_round, 60 + n % 10 * 120, 60 + n / 10 * 180);
    }
};

double frame_ms(Driver& drive)
{
    Game& game = drive.game();
    town_camera() = opening_view;
    Display& display = *game.platform.display;
    const auto show_frames = [&] {
        for (int frame = 0; frame < frames_per_run; ++frame) {
            game.run_frame(true);
            display.finish();
            display.present();
        }
    };
    return median_ms(runs, show_frames) / frames_per_run;
}

DriverOptions with_pixels(DriverOptions options)
{
    options.shots = std::filesystem::temp_directory_path();
    return options;
}

struct TownCost {
    double frame = 0;
    double step = 0;
    double redraw = 0;
};

TownCost measure_town(std::size_t objects)
{
    Driver drive{with_pixels(lone_town(grown_town(objects)))};
    settle_town(drive);
    drive.until<btn_taxtimer_disp>(); // The last of the heads-up display to come.
    drive.wait(0.5s);
    TownCost cost{.frame = frame_ms(drive), .step = median_ms(runs * frames_per_run, [&] { drive.step(); })};
    cost.redraw = median_ms(runs, [&] {
        scp_surface_controller_redraw_surface_view_0();
        drive.game().run_frame(true);
        drive.game().platform.display->finish();
    });
    fmt::print("{:3} objects: frame {:.2f} ms, step {:.3f} ms, frame with a redraw {:.1f} ms\n", count<p_building>(),
               cost.frame, cost.step, cost.redraw);
    return cost;
}

double measure_floor()
{
    Driver drive{with_pixels({.room_start = [] { create<BareFloor>(); }})};
    const double cost = frame_ms(drive);
    fmt::print("bare floor:  frame {:.2f} ms\n", cost);
    return cost;
}

int run(Arguments /*none*/)
{
    const double floor = measure_floor();
    const TownCost small = measure_town(10);
    const TownCost large = measure_town(300);
    fmt::print("300 objects cost {:.2f} times the floor (at most {}) and {:.2f} times 10 objects (at most {})\n",
               large.frame / floor, most_times_floor, large.frame / small.frame, most_times_small_town);
    const bool in_budget = large.frame <= most_times_floor * floor &&
                           large.frame <= most_times_small_town * small.frame && large.step <= longest_step_ms;
    return in_budget ? 0 : 1;
}

const Command frame("frame", "", run);

} // namespace
} // namespace wb::bench
