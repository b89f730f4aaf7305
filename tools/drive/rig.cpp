/*
 * Keeps one game running on a virtual clock, frame by frame. The constructor settles the folder,
 * the calendar and the display, then starts the first game. Each frame lets real network work
 * catch up, moves the clock on, runs the game and turns its faults into a DriveError. The device,
 * speech, display and home folder outlive a restart, so the next game goes on with the same clock
 * and files.
 */
#include "drive/rig.hpp"

#include "app/start_up.hpp"
#include "platform/files.hpp"
#include "platform/tcp.hpp"

#include <cstdlib>
#include <thread>

namespace wb {
namespace {

/// A real server gets this long in each frame. One that takes longer is felt as latency on the virtual clock.
constexpr auto patience_per_frame = 33ms;

} // namespace

// `home` may fill `scratch` while it is being made, so `scratch` must stay declared before it in
// Rig. It reads `options`, since `chosen` has been moved from by then.
Driver::Rig::Rig(DriverOptions chosen)
    : options(std::move(chosen)), home(options.home.empty() ? scratch.emplace().path() : options.home),
      whim(options.seed)
{
    if (const char* folder = std::getenv("WORDBOROUGH_SHOTS"); folder && options.shots.empty()) options.shots = folder;
    if (options.calendar) device->calendar = *options.calendar;
    if (!options.shots.empty())
        display = open_display({"drive", static_cast<int>(screen_width), static_cast<int>(screen_height), true,
                                options.window, options.swaps});
    start_game();
}

void Driver::Rig::start_game()
{
    // The old game goes before the new one is built, so that two never share the folder and the
    // display.
    game.reset();
    Platform platform{.files = std::make_shared<Files>(home.path(), shipped_content_folder()),
                      .device = device,
                      .display = display,
                      .http = options.server.empty() ? nullptr : make_curl_http(),
                      .tcp = make_asio_tcp(),
                      .speech =
                          std::make_shared<SpeechServices>(SpeechServices{speech, speech, speech, Pace::lockstep}),
                      .pace = Pace::lockstep};
    if (options.equip) options.equip(platform);
    // Each start has a seed of its own, yet a run can be repeated: with seed 7 the games get 7, 8,
    // 9 and so on.
    game = std::make_unique<Game>(
        std::move(platform),
        LaunchOptions{options.device, options.server, options.session_server, options.test_lab, options.automat},
        options.seed + starts++, options.room_start ? options.room_start : start_room);
    game->canvas.keeps_labels = true;
    game->start();
}

void Driver::Rig::run_frame(bool show)
{
    game->make_current();
    if (game->is_over()) throw DriveError("the game has quit");
    wait_for_real_work();
    device->advance(Seconds(Frames{1}).count());
    // Taken after the wait for the network, so that the wait does not shorten the frame's own
    // time.
    const auto frame_start = std::chrono::steady_clock::now();
    if (options.real_time || (options.real_time_while_timed && frame_timer) ||
        (options.real_time_while_linked && game->platform.tcp && game->platform.tcp->linked()))
        keep_to_real_time =
            frame_start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(Seconds(Frames{1}));
    if (frame_timer && display)
        run_timed_frame();
    else
        game->run_frame(show);
    // Faults are told before a restart, which would throw away the game that holds them.
    throw_faults();
    if (keep_to_real_time) std::this_thread::sleep_until(*std::exchange(keep_to_real_time, std::nullopt));
    if (game->wants_restart()) start_game();
}

void Driver::Rig::run_timed_frame()
{
    const auto start = std::chrono::steady_clock::now();
    timed_frame_showed = game->run_frame(true);
    // Without a new picture there is nothing to present, and the time told is that of the game's
    // frame alone.
    if (timed_frame_showed) {
        display->finish();
        display->present();
    }
    frame_timer(std::chrono::steady_clock::now() - start);
}

void Driver::Rig::wait_for_real_work()
{
    const auto limit = std::chrono::steady_clock::now() + patience_per_frame;
    const std::shared_ptr<Http>& http = game->platform.http;
    const std::shared_ptr<Tcp>& tcp = game->platform.tcp;
    while (((http && http->busy()) || (tcp && tcp->busy())) && std::chrono::steady_clock::now() < limit) {
        if (http) game->transfers.collect();
        if (tcp) tcp->progress();
        std::this_thread::sleep_for(200us);
    }
}

void Driver::Rig::throw_faults()
{
    std::string report;
    // The list is emptied as it is read, so a fault is told once; "a" and "b" are reported as "a;
    // b".
    for (const std::string& fault : std::exchange(game->faults, {})) report += (report.empty() ? "" : "; ") + fault;
    faulted = !report.empty();
    if (faulted) throw DriveError("the game reported a fault: " + report);
}

} // namespace wb
