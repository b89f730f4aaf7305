#include "app/game_loop.hpp"

#include "platform/audio.hpp"
#include "platform/device.hpp"
#include "platform/files.hpp"
#include "platform/home_folder.hpp"
#include "platform/speech/services.hpp"
#include "platform/tcp.hpp"
#include "runtime/engine/game.hpp"
#include "runtime/log.hpp"
#include "server/http/server_address.hpp"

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
        if (game.run_frame(true)) display.present();
        if (game.frame == 1) log_info(first_frame_line);
        due = std::max(due + std::chrono::duration_cast<Clock::duration>(Frames{1}), Clock::now() - most_lag);
        std::this_thread::sleep_until(due);
    }
}

} // namespace

Platform open_desktop(const std::filesystem::path& home, const LaunchOptions& options)
{
    const auto files = std::make_shared<Files>(home, shipped_content_folder());
    return {
        .files = files,
        .device = make_desktop_device(is_loopback_url(options.server)),
        .display = open_display({"Wordborough", static_cast<int>(screen_width), static_cast<int>(screen_height)}),
        .audio = open_audio(),
        .http = make_curl_http(),
        .tcp = make_asio_tcp(),
        .speech = std::make_shared<SpeechServices>(make_speech_services(*files)),
    };
}

void run_game_loop(const Platform& platform, const LaunchOptions& options, void (*room_start)())
{
    for (bool again = true; again;) {
        Game game(platform, options, std::random_device()(), room_start);
        game.start();
        play_until_over(game, *platform.display);
        again = game.wants_restart();
    }
    log_info("The game has ended");
}

} // namespace wb
