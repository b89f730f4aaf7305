#include "app/game_loop.hpp"

#include "app/start_up.hpp"
#include "runtime/engine/game.hpp"
#include "runtime/log.hpp"

#include <thread>

namespace wb {
namespace {

using Clock = std::chrono::steady_clock;

/// After a longer hitch the game goes on from where it was, rather than racing to catch up.
constexpr auto most_lag = 100ms;

void play_until_over(Game& game, Display& display)
{
    auto due = Clock::now();
    while (!game.is_over()) {
        for (InputEvent& event : display.poll_events()) game.input.push(std::move(event));
        game.run_frame(true);
        display.present();
        due = std::max(due + std::chrono::duration_cast<Clock::duration>(Frames{1}), Clock::now() - most_lag);
        std::this_thread::sleep_until(due);
    }
}

} // namespace

void run_game_loop(const Platform& platform, const LaunchOptions& options)
{
    for (bool again = true; again;) {
        Game game(platform, options, std::random_device()(), start_room);
        game.start();
        play_until_over(game, *platform.display);
        again = game.wants_restart();
    }
    log_info("The game has ended");
}

} // namespace wb
