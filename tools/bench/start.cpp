#include "app/game_loop.hpp"
#include "bench/bench.hpp"
#include "bench/scenes.hpp"
#include "drive/scratch_folder.hpp"
#include "platform/files.hpp"
#include "platform/home_folder.hpp"
#include "runtime/values.hpp"
#include "screens/login/welcome.hpp"
#include "support/minigame.hpp"
#include "town/town_layer.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"

#include <fmt/core.h>
#include <malloc.h>
#include <sys/wait.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <numeric>
#include <sstream>
#include <thread>

// How soon the real program shows its first frame and its front door, how much of a core it takes while nothing
// happens, and how much memory it takes. It needs a display, such as xvfb-run's.
namespace wb::bench {
namespace {

constexpr double latest_first_frame_ms = 500;
constexpr double latest_front_door_ms = 5000;
constexpr double most_times_floor = 1.5;
constexpr double most_idle_share = 0.10;
constexpr auto time_to_reach_the_town = 14s;
constexpr auto idle_span = 30s;
/// A batch of taxes falls due a minute after the town shows (`root.R1.tax_batch_timer`), and from then on the ribbon
/// over the town hall waits for her to collect it: the town that nobody plays.
constexpr auto taxes_waiting = 60s + 5s;
constexpr std::size_t town_objects = 1000;
constexpr int rounds = 3;
constexpr int floor_sprites = 40; ///< About what a frame of the town draws.
constexpr std::size_t growth_town_objects = 300;
/// Rounds that fill what is set up once and kept within bounds, which are not counted.
constexpr int settling_rounds = 5;
constexpr int rounds_of_games = 20;
/// Longer than a picture is kept on the card after it was last drawn.
constexpr auto rest_after_a_round = 12s;
/// Over ten rounds, by the line through what the counted rounds held.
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
    Child(const std::string& program, const std::vector<std::string>& arguments) : id(::fork())
    {
        if (id != 0) return;
        become((shipped_content_folder().parent_path() / program).string(), arguments);
        std::_Exit(127);
    }
    Child(const Child&) = delete;

    ~Child()
    {
        if (id <= 0) return;
        ::kill(id, SIGTERM);
        ::waitpid(id, nullptr, 0);
    }

    /// Waits for the program to end by itself; true when it exited with 0.
    bool succeeds()
    {
        int status = 0;
        const bool ended = id > 0 && ::waitpid(id, &status, 0) == id;
        id = -1;
        return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    /// Fails when the program has ended.
    double peak_mb() const { return megabytes(std::to_string(id), "VmHWM:"); }

    /// The processor's time spent on it so far, its own and the system's on its behalf.
    Seconds busy() const
    {
        std::ifstream stat("/proc/" + std::to_string(id) + "/stat");
        std::string line;
        if (!std::getline(stat, line)) throw std::runtime_error("the program has ended early");
        // The fields after the name, which is in brackets and may hold spaces.
        std::istringstream fields(line.substr(line.rfind(')') + 2));
        std::vector<std::string> words{std::istream_iterator<std::string>(fields), {}};
        const double ticks = std::stod(words.at(11)) + std::stod(words.at(12));
        return Seconds(ticks / static_cast<double>(::sysconf(_SC_CLK_TCK)));
    }

private:
    pid_t id;
};

/// From the start of the program to the line in its log.
double ms_until_logged(const std::filesystem::path& home, std::string_view line)
{
    const std::filesystem::path log = home / "wordborough.log";
    std::filesystem::remove(log);
    std::optional<Child> game;
    return time_ms([&] {
        game.emplace("wordborough", std::vector<std::string>{"--home", home});
        for (; !contains_text(read_file(log).value_or(""), line); game->peak_mb()) std::this_thread::sleep_for(1ms);
    });
}

/// The share of a core that the program takes over the span, once it has had time to settle.
double idle_share(const std::string& program, const std::vector<std::string>& arguments, Seconds settle)
{
    const Child child(program, arguments);
    std::this_thread::sleep_for(settle);
    const Seconds before = child.busy();
    std::this_thread::sleep_for(idle_span);
    return (child.busy() - before) / idle_span;
}

double peak_mb(const std::string& program, const std::vector<std::string>& arguments, Seconds span)
{
    const Child child(program, arguments);
    std::this_thread::sleep_for(span);
    return child.peak_mb();
}

/// The talks on the square ask about the voice the first time they open: say yes, as a learner would.
void answer_a_first_question(Driver& drive)
{
    drive.wait(0.5s);
    const auto question = first<p_gui_user_confirm>();
    if (!question) return;
    drive.wait(1.4s);
    drive.tap(question->btn_yes);
    drive.gone<p_gui_user_confirm>();
}

/// What the process holds, without the freed memory that the allocator keeps for later, which comes and goes with the
/// order of frees rather than with what is kept.
double held_mb()
{
    ::malloc_trim(0);
    return megabytes("self", "VmRSS:");
}

/// How much the values rise from one to the next, by the line that comes closest to them all.
double rise_per_step(const std::vector<double>& values)
{
    const auto n = static_cast<double>(values.size());
    const double middle = (n - 1) / 2;
    const double mean = std::accumulate(values.begin(), values.end(), 0.0) / n;
    double along = 0;
    double spread = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        along += (static_cast<double>(i) - middle) * (values[i] - mean);
        spread += (static_cast<double>(i) - middle) * (static_cast<double>(i) - middle);
    }
    return spread > 0 ? along / spread : 0;
}

/// Each round opens and leaves every game once, then rests in the town until the card has let the games' pictures go.
/// What a round leaves held differs by the words and pictures it met, and by where the allocator placed the pictures'
/// blocks, by three or four megabytes either way: the least or the middle of a few rounds against those of a few
/// others moves by as much, while what is kept for good raises every later round. So the growth is read from the line
/// through many rounds, after the first few, which fill what is set up once. It runs in a process of its own: once a
/// game of a large town has come and gone in the process, the allocator's pools for other threads hold more pages
/// round after round, while what it has handed out stays the same.
int run_growth(Arguments objects)
{
    Driver drive{with_pixels()};
    settle_in_grown_town(drive, objects.empty() ? growth_town_objects : std::stoul(objects.front()));
    const std::vector<int> games = playable_minigames();
    std::vector<double> held;
    for (int round = 0; round < settling_rounds + rounds_of_games; ++round) {
        for (const int game : games) {
            open_minigame(drive, game);
            answer_a_first_question(drive);
            drive.time_frames([](Seconds) {});
            drive.wait(2s);
            drive.time_frames(nullptr);
            quit_minigame(drive);
        }
        drive.wait(rest_after_a_round);
        if (round >= settling_rounds) held.push_back(held_mb());
    }
    const Spread range = spread(held);
    const double growth = rise_per_step(held) * 10;
    fmt::print(
        "growth over {} rounds of every minigame opened and left, after {}: {:.1f} MB for each ten (at most {}); "
        "held {:.0f} to {:.0f} MB\n",
        rounds_of_games, settling_rounds, growth, most_growth_mb, range.least, range.most);
    return growth <= most_growth_mb ? 0 : 1;
}

/// A home folder whose learner logs in by herself to a town of that many objects.
void grow_town(const std::filesystem::path& home, std::size_t objects)
{
    Driver drive{{.home = home}};
    settle_in_grown_town(drive, objects);
}

int run(Arguments objects)
{
    const std::size_t town_size = objects.empty() ? town_objects : std::stoul(objects.front());
    std::vector<double> doors;
    for (int round = 0; round < rounds; ++round) {
        const ScratchFolder fresh;
        doors.push_back(ms_until_logged(fresh.path(), front_door_line));
    }
    const Spread door = spread(doors);
    fmt::print("launch to the front door, splash included: {} ms (at most {})\n", describe(door, 0),
               latest_front_door_ms);

    const ScratchFolder home;
    grow_town(home.path(), town_size);
    std::vector<double> starts(5);
    std::ranges::generate(starts, [&] { return ms_until_logged(home.path(), first_frame_line); });
    const double start = median(starts);
    fmt::print("first frame of a later start: {:.0f} ms (at most {})\n", start, latest_first_frame_ms);
    std::vector<double> towns(rounds);
    std::ranges::generate(towns, [&] { return ms_until_logged(home.path(), town_shown_line); });
    const Spread town_start = spread(towns);
    fmt::print("a later start, launch to the town of {} objects: {} ms\n", town_size, describe(town_start, 0));

    const double floor = peak_mb("bench", {"floor", std::to_string(floor_sprites)}, 3s);
    const double town = peak_mb("wordborough", {"--home", home.path()}, time_to_reach_the_town);
    // The listening model has a bound of its own, which the difference between the two shows: the bound here is the
    // game's.
    const double without_model =
        peak_mb("wordborough", {"--home", home.path(), "--speech-model", "pocketsphinx"}, time_to_reach_the_town);
    fmt::print("peak memory: bare floor {:.0f} MB, town of {} objects {:.0f} MB, {:.2f} times; without the listening "
               "model {:.0f} MB, {:.2f} times (at most {})\n",
               floor, town_size, town, town / floor, without_model, without_model / floor, most_times_floor);

    std::fflush(stdout); // Before the growth's own process prints.
    const bool grows_little = Child("bench", {"growth", std::to_string(growth_town_objects)}).succeeds();
    return door.middle <= latest_front_door_ms && start <= latest_first_frame_ms &&
                   without_model <= most_times_floor * floor && grows_little
               ? 0
               : 1;
}

int run_idle(Arguments /*none*/)
{
    const ScratchFolder home;
    grow_town(home.path(), town_objects);
    std::vector<double> town;
    std::vector<double> taxed;
    std::vector<double> floor;
    for (int round = 0; round < rounds; ++round) {
        town.push_back(100 * idle_share("wordborough", {"--home", home.path()}, time_to_reach_the_town));
        taxed.push_back(100 *
                        idle_share("wordborough", {"--home", home.path()}, time_to_reach_the_town + taxes_waiting));
        floor.push_back(100 * idle_share("bench", {"floor", std::to_string(floor_sprites)}, 2s));
    }
    const Spread share = spread(town);
    const Spread taxed_share = spread(taxed);
    fmt::print("a core in the town of {} objects with nothing to do, over {} s: {} % (at most {})\n", town_objects,
               idle_span.count(), describe(share, 1), 100 * most_idle_share);
    fmt::print("  ... a minute later, with its taxes waiting to be collected: {} % (at most {})\n",
               describe(taxed_share, 1), 100 * most_idle_share);
    fmt::print("the bare floor drawing {} sprites a frame: {} %\n", floor_sprites, describe(spread(floor), 1));
    return std::max(share.middle, taxed_share.middle) <= 100 * most_idle_share ? 0 : 1;
}

const Command start("start",
                    "[OBJECTS]    launch to the front door, the first frame of a later start and the launch to a town "
                    "of that many objects, peak memory against the bare floor, and growth over games opened and left; "
                    "needs a display",
                    run);
const Command growth("growth",
                     "[OBJECTS]   the memory held after rounds of every game opened and left in a town of that many "
                     "objects, in a process of its own; `start` runs it",
                     run_growth);
const Command idle("idle", "   the share of a core that a grown town takes with nothing to do; needs a display",
                   run_idle);

} // namespace
} // namespace wb::bench
