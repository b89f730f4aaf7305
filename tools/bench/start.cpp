#include "app/game_loop.hpp"
#include "bench/bench.hpp"
#include "bench/scenes.hpp"
#include "drive/scratch_folder.hpp"
#include "platform/files.hpp"
#include "platform/home_folder.hpp"
#include "runtime/values.hpp"
#include "support/minigame.hpp"

#include <fmt/core.h>
#include <sys/wait.h>

#include <csignal>
#include <fstream>
#include <thread>

// How soon the real program shows its first frame, and how much memory it takes. It needs a display, such as
// xvfb-run's.
namespace wb::bench {
namespace {

constexpr double latest_first_frame_ms = 500;
constexpr double most_times_floor = 1.75;
constexpr auto time_to_reach_the_town = 14s;
constexpr int games_to_warm_up = 12;
constexpr int games_in_a_row = 50;
constexpr double most_growth_mb = 2;

double megabytes(const std::string& process, std::string_view field)
{
    std::ifstream status("/proc/" + process + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(field)) return std::stod(line.substr(field.size())) / 1024;
    throw std::runtime_error("the program has ended early");
}

/// A program of this build, running until the object goes.
class Child {
public:
    Child(const std::string& program, const std::string& option, const std::filesystem::path& home) : id(::fork())
    {
        if (id != 0) return;
        const std::filesystem::path path = shipped_content_folder().parent_path() / program;
        ::execl(path.c_str(), path.c_str(), option.c_str(), home.c_str(), nullptr);
        std::_Exit(127);
    }
    Child(const Child&) = delete;

    ~Child()
    {
        ::kill(id, SIGTERM);
        ::waitpid(id, nullptr, 0);
    }

    /// Fails when the program has ended.
    double peak_mb() const { return megabytes(std::to_string(id), "VmHWM:"); }

private:
    pid_t id;
};

double first_frame_ms(const std::filesystem::path& home)
{
    const std::filesystem::path log = home / "wordborough.log";
    std::filesystem::remove(log);
    std::optional<Child> game;
    return time_ms([&] {
        game.emplace("wordborough", "--home", home);
        for (; !contains_text(read_file(log).value_or(""), first_frame_line); game->peak_mb())
            std::this_thread::sleep_for(1ms);
    });
}

double peak_mb(const std::string& program, const std::string& option, const std::filesystem::path& home, Seconds span)
{
    const Child child(program, option, home);
    std::this_thread::sleep_for(span);
    return child.peak_mb();
}

double growth_mb()
{
    Driver drive{with_pixels()};
    settle_in_grown_town(drive, 300);
    const std::vector<int> games = playable_minigames();
    double before = 0;
    for (int n = 0; n < games_to_warm_up + games_in_a_row; ++n) {
        if (n == games_to_warm_up) before = megabytes("self", "VmRSS:");
        open_minigame(drive, games.at(n % games.size()));
        drive.time_frames([](Seconds) {});
        drive.wait(2s);
        drive.time_frames(nullptr);
        quit_minigame(drive);
    }
    return megabytes("self", "VmRSS:") - before;
}

int run(Arguments /*none*/)
{
    const ScratchFolder home;
    {
        Driver drive{{.home = home.path()}};
        settle_in_grown_town(drive, 300);
    }
    std::vector<double> starts(5);
    std::ranges::generate(starts, [&] { return first_frame_ms(home.path()); });
    const double start = median(starts);
    fmt::print("first frame of a later start: {:.0f} ms (at most {})\n", start, latest_first_frame_ms);

    const double floor = peak_mb("bench", "floor", home.path(), 3s);
    const double town = peak_mb("wordborough", "--home", home.path(), time_to_reach_the_town);
    fmt::print("peak memory: bare floor {:.0f} MB, full town {:.0f} MB, {:.2f} times (at most {})\n", floor, town,
               town / floor, most_times_floor);

    const double growth = growth_mb();
    fmt::print("growth over {} minigames opened and left: {:.1f} MB\n", games_in_a_row, growth);
    return start <= latest_first_frame_ms && town <= most_times_floor * floor && growth <= most_growth_mb ? 0 : 1;
}

int show_floor(Arguments arguments)
{
    if (arguments.size() != 1) throw std::runtime_error("name a home folder");
    run_game_loop(open_desktop(arguments.front(), {}), {}, start_bare_floor);
    return 0;
}

const Command start("start", "", run);
const Command floor("floor", "HOME    shows the bare floor in a window, for `start` to measure", show_floor);

} // namespace
} // namespace wb::bench
