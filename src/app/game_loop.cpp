#include "app/game_loop.hpp"

#include "platform/audio.hpp"
#include "platform/device.hpp"
#include "platform/files.hpp"
#include "platform/home_folder.hpp"
#include "platform/speech/services.hpp"
#include "platform/tcp.hpp"
#include "runtime/engine/game.hpp"
#include "runtime/log.hpp"
#include "runtime/tween.hpp"
#include "server/http/server_address.hpp"

#include <thread>

namespace wb {
namespace {

using Clock = std::chrono::steady_clock;

/// After a longer hitch the game goes on from where it was, rather than racing to catch up.
constexpr auto most_lag = 100ms;

/// A picture that has changed in none of this many frames, but for the ambient steps, is at rest: half a second.
constexpr int frames_to_rest = 15;

} // namespace

void play_in_real_time(Game& game, Display& display)
{
    const auto one_frame = std::chrono::duration_cast<Clock::duration>(Frames{1});
    auto due = Clock::now();
    int still = 0; // Frames in a row that changed the picture on an ambient step at most.
    while (!game.is_over()) {
        std::vector<InputEvent> events = display.poll_events();
        if (!events.empty()) still = 0;
        for (InputEvent& event : events) game.input.push(std::move(event));
        const bool drawn = game.run_frame(true);
        if (drawn) display.present();
        if (game.frame == 1) log_info(first_frame_line);
        still = drawn && since_ambient_step() > 0s ? 0 : still + 1;
        due = std::max(due + one_frame, Clock::now() - most_lag);
        // At rest, what the frames before the next ambient step change is seen no sooner than in it: they wait for
        // it, and then run together, unseen, unless the learner does something first. After a step that changed the
        // picture, the last of them is seen. The ambient animations stand still in it, so what it changes began to
        // move outside the steps, and from there on every frame is seen again.
        if (still >= frames_to_rest && (!drawn || since_ambient_step() == 0s)) {
            const int before_step = frames_to_ambient_step() - 1;
            const bool looks = drawn;
            display.wait_for_events(due + before_step * one_frame);
            for (int run = 0; run < before_step && Clock::now() >= due && !game.is_over(); ++run, due += one_frame) {
                if (!looks || run + 1 < before_step) {
                    game.run_frame(false);
                } else if (game.run_frame(true)) {
                    display.present();
                    still = 0;
                }
            }
        }
        std::this_thread::sleep_until(due);
    }
}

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
        play_in_real_time(game, *platform.display);
        again = game.wants_restart();
    }
    log_info("The game has ended");
}

} // namespace wb
