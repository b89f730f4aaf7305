#include "app/_splash.hpp"
#include "bench/bench.hpp"
#include "bench/scenes.hpp"
#include "drive/scratch_folder.hpp"

#include <fmt/core.h>

// What each frame of the splash costs, on a first launch, which unpacks the content behind it, and on a later start,
// which verifies it.
namespace wb::bench {
namespace {

constexpr double longest_frame_ms = 33;
constexpr int rounds = 3;

struct SplashFrames {
    std::vector<double> costs;

    double slowest() const { return costs.empty() ? 0 : *std::ranges::max_element(costs); }
};

/// From the first frame to the last that shows the splash.
SplashFrames time_splash(const std::filesystem::path& home)
{
    Driver drive{with_pixels({.home = home})};
    SplashFrames frames;
    drive.time_frames([&frames](Seconds cost) { frames.costs.push_back(cost.count() * 1000); });
    drive.step();
    drive.gone<_splash>();
    drive.time_frames(nullptr);
    return frames;
}

int run(Arguments /*none*/)
{
    bool in_budget = true;
    for (const bool first_launch : {true, false}) {
        std::vector<double> slowest;
        std::vector<double> middle;
        for (int round = 0; round < rounds; ++round) {
            const ScratchFolder home;
            if (!first_launch) time_splash(home.path());
            const SplashFrames frames = time_splash(home.path());
            slowest.push_back(frames.slowest());
            middle.push_back(median(frames.costs));
        }
        const Spread worst = spread(slowest);
        fmt::print("{}: slowest frame of the splash {} ms (at most {}), median frame {} ms\n",
                   first_launch ? "first launch" : "later start", describe(worst, 1), longest_frame_ms,
                   describe(spread(middle), 2));
        in_budget &= worst.middle <= longest_frame_ms;
    }
    return in_budget ? 0 : 1;
}

const Command splash("splash", "   each frame of the splash, on a first launch and on a later start", run);

} // namespace
} // namespace wb::bench
