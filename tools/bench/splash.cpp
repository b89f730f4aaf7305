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

    /// The slowest frame from that one on.
    double slowest(std::size_t from) const
    {
        return costs.size() > from ? *std::max_element(costs.begin() + static_cast<std::ptrdiff_t>(from), costs.end())
                                   : 0;
    }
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
        std::vector<double> first;
        std::vector<double> start_up;
        std::vector<double> slowest;
        std::vector<double> middle;
        for (int round = 0; round < rounds; ++round) {
            const ScratchFolder home;
            if (!first_launch) time_splash(home.path());
            const SplashFrames frames = time_splash(home.path());
            first.push_back(frames.costs.at(0));
            start_up.push_back(frames.costs.at(1));
            slowest.push_back(frames.slowest(2));
            middle.push_back(median(frames.costs));
        }
        // The first frame waits for the splash's pictures, the second makes the controllers; the logo pops in later.
        const Spread worst = spread(slowest);
        fmt::print("{}: first frame {} ms, second {} ms, slowest frame after them {} ms (at most {}), median frame {} "
                   "ms\n",
                   first_launch ? "first launch" : "later start", describe(spread(first), 1),
                   describe(spread(start_up), 1), describe(worst, 1), longest_frame_ms, describe(spread(middle), 2));
        in_budget &= worst.middle <= longest_frame_ms;
    }
    return in_budget ? 0 : 1;
}

const Command splash("splash", "   each frame of the splash, on a first launch and on a later start", run);

} // namespace
} // namespace wb::bench
