#include "bench/bench.hpp"
#include "bench/floor.hpp"
#include "bench/scenes.hpp"
#include "minigames/actions.hpp"
#include "runtime/engine/game.hpp"
#include "screens/social/social_actions.hpp"
#include "support/learner.hpp"
#include "support/minigame.hpp"
#include "town/fwd.hpp"
#include "town/grid.hpp"
#include "town/interaction/_room_view_controller.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/objects/p_building.hpp"
#include "town/tools/builder/b_ghost_building.hpp"
#include "town/tools/builder/building_info.hpp"
#include "town/town_layer.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <deque>

// What a frame of the town costs against a bare program drawing as many sprites, and the slowest frame while the town
// changes or something opens.
namespace wb::bench {
namespace {

constexpr std::size_t town_sizes[] = {300, 1000, 3000};
constexpr int frames_per_turn = 10;
constexpr int turns = 21;
constexpr int changes = 5;
constexpr int entries = 3;
constexpr int new_building = 2;

constexpr double most_times_floor = 1.3;
constexpr double longest_frame_ms = 33;
constexpr double smooth_frame_ms = 16.7;
constexpr double longest_entry_ms = 100;

constexpr std::pair<const char*, int> menus[] = {{"build menu", context_action::build.number},
                                                 {"decoration menu", context_action::decorate.number},
                                                 {"profile", context_action::profile.number},
                                                 {"minigame selection", context_action::learn.number}};

/// Timed back to back, frames find the card's threads at work and cost less than in the game, where they rest.
DriverOptions paced()
{
    return with_pixels({.real_time_while_timed = true});
}

struct Town {
    explicit Town(std::size_t objects) : drive(paced()) { settle_in_grown_town(drive, objects); }

    /// How many sprites make the picture of the town at rest.
    int sprites()
    {
        drive.shot("bench-town.png");
        return static_cast<int>(drive.game().canvas.picture().commands.size());
    }

    Driver drive;
};

/// The frames while a change settles: the costliest, and what each that made a new picture cost.
struct Settling {
    double slowest = 0;
    std::vector<double> shown;
};

/// The frames that are not timed are not drawn either, so the picture is first brought up to date in a frame of its
/// own: in the game, where every frame is drawn, what changed before the change has been drawn by then.
Settling settle(Driver& drive, const std::function<void()>& change)
{
    drive.time_frames([](Seconds) {});
    drive.step();
    Settling settling;
    drive.time_frames([&](Seconds cost) {
        const double ms = cost.count() * 1000;
        settling.slowest = std::max(settling.slowest, ms);
        if (drive.timed_frame_showed()) settling.shown.push_back(ms);
    });
    change();
    drive.wait(1s);
    drive.time_frames(nullptr);
    return settling;
}

double slowest_after(Driver& drive, const std::function<void()>& change)
{
    return settle(drive, change).slowest;
}

/// Where the town shows above the build menu, away from the buttons and from a card's bubble.
constexpr Rect open_town{760, 130, 340, 300};

/// A free cell for an object of that size whose middle shows in that part of the screen.
CellIndex free_cell_within(int size, Rect on_screen)
{
    for (int i = 0; i < grid_size; ++i) {
        for (int j = 0; j < grid_size; ++j) {
            const CellIndex cell{i, j};
            if (on_screen.contains(town_to_interface(cell_centre(cell))) &&
                scp_grid_building_can_be_placed(scp_grid_get_cell_data_by_indexes(cell), size))
                return cell;
        }
    }
    throw DriveError("the town shows no room left");
}

/// Brings the cells that the town keeps free into that part of the screen.
void look_at_free_cells(Driver& drive)
{
    _room_view_controller& view = the<_room_view_controller>();
    const double scale = town_camera().width / screen_width;
    view.centre = cell_centre({27, 27}) + (screen_centre - open_town.centre()) * scale;
    view.user_event(_room_view_controller::apply);
    drive.wait(1s);
}

/// Where the build menu's button stands that builds the placed ghosts and closes the menu.
constexpr Vec2 build_placed{1138, 58};

/// The slowest frames as the build grid comes, when a building is chosen to place, and as it goes after the placement;
/// the building is gone again at the end.
std::pair<double, double> grid_comes_and_goes(Driver& drive)
{
    run_context_action(ActionRequest::by_number(context_action::build.number));
    drive.until<building_info>();
    drive.wait(2s);
    const double comes = slowest_after(drive, [&] { drive.tap(type_of<building_info>(), 1); });
    drive.tap(town_to_interface(cell_centre(free_cell_within(the<b_ghost_building>().building_size, open_town))));
    drive.wait(1s);
    if (the<b_ghost_building>().active) throw DriveError("the building could not be placed");
    std::vector<InstanceId> before;
    for (const p_building* object : all<p_building>()) before.push_back(object->id);
    const double goes = slowest_after(drive, [&] {
        drive.tap(build_placed);
        drive.gone<b_ghost_building>();
    });
    for (p_building* object : all<p_building>())
        if (std::ranges::find(before, object->id) == before.end()) object->destroy();
    drive.wait(1s);
    return {comes, goes};
}

/// The slowest frames as a finger drags the town there and back, a few times: every frame of a drag draws the whole
/// window anew, as those of the grid do, which makes it the measure of what such a frame costs on the machine.
std::vector<double> drags(Driver& drive)
{
    constexpr Vec2 one_end = open_town.centre() - Vec2{120, 80};
    constexpr Vec2 other_end = open_town.centre() + Vec2{120, 80};
    std::vector<double> slowest;
    for (int n = 0; n < changes; ++n) {
        slowest.push_back(slowest_after(drive, [&] { drive.drag(one_end, other_end); }));
        slowest.push_back(slowest_after(drive, [&] { drive.drag(other_end, one_end); }));
    }
    return slowest;
}

/// The frames before the town's grid comes that count as the end of the login: the one that foresees the town, and the
/// one that makes the town layer's picture.
constexpr std::size_t frames_of_login_end = 45;

struct Entry {
    double total = 0;   ///< Of the frames from the one in which the town's grid came to the first that shows it whole.
    double slowest = 0; ///< Of those frames.
    double login = 0;   ///< The slowest of the frames just before them.
};

/// Every object of the town stands in the town layer's picture, which shows what the camera sees of them.
bool shows_whole_town()
{
    if (!exists<_grid>() || !the<_grid>().town_grid_loaded || !exists<_surface_controller>()) return false;
    for (const p_building* object : all<p_building>())
        if (!object->finished_load) return false;
    const _surface_controller& layer = the<_surface_controller>();
    return layer.is_whole() && layer.objects_shown == count<p_building>();
}

Entry enter(Town& town)
{
    Driver& drive = town.drive;
    Entry entry;
    bool entering = false;
    bool entered = false;
    std::deque<double> before;
    // Timed from the frame that builds the town, which draws it too when its pictures are there.
    drive.time_frames([&](Seconds cost) {
        if (entered) return;
        if (!entering && !(entering = exists<_grid>())) {
            before.push_back(cost.count() * 1000);
            if (before.size() > frames_of_login_end) before.pop_front();
            return;
        }
        if (entry.total == 0 && !before.empty()) entry.login = std::ranges::max(before);
        entry.total += cost.count() * 1000;
        entry.slowest = std::max(entry.slowest, cost.count() * 1000);
        entered = shows_whole_town();
    });
    drive.restart();
    drive.until([&] { return entered; }, "the whole town", 60s);
    drive.time_frames(nullptr);
    drive.wait(10s);
    return entry;
}

/// The medians of the town's frames and of the floor's, drawn in turn.
std::pair<double, double> frame_costs(Town& town, Driver& bare, Floor& floor, int sprites)
{
    std::vector<double> own;
    std::vector<double> least;
    Display& display = *bare.game().platform.display;
    for (int turn = 0; turn < turns; ++turn) {
        town.drive.time_frames([&own](Seconds cost) { own.push_back(cost.count() * 1000); });
        town.drive.step(frames_per_turn);
        town.drive.time_frames(nullptr);
        for (int n = 0; n < frames_per_turn; ++n) {
            least.push_back(time_ms([&] {
                floor.draw(sprites);
                display.finish();
                display.present();
            }));
        }
    }
    return {median(own), median(least)};
}

bool is_town_in_budget(std::size_t size)
{
    Town town(size);
    const int objects = count<p_building>();
    const int sprites = town.sprites();
    Driver bare{with_pixels({.room_start = [] {}})};
    Floor floor(*bare.game().platform.display);
    const auto [own, least] = frame_costs(town, bare, floor, sprites);
    const double times = own / least;
    fmt::print("town of {} objects, {} sprites a frame: {:.2f} ms, bare floor {:.2f} ms, {:.2f} times (at most {})\n",
               objects, sprites, own, least, times, most_times_floor);

    std::vector<double> placing, painting, removing;
    for (int n = 0; n < changes; ++n) {
        Ref<p_building> placed;
        placing.push_back(slowest_after(town.drive, [&] {
            placed = create_town_object(new_building, free_cell(object_record(new_building).size), 1);
        }));
        painting.push_back(slowest_after(town.drive, [&] {
            placed->paint = rgb(0x3FA7F5 + n * 0x102030);
            scp_surface_controller_redraw_surface_view_0();
        }));
        removing.push_back(slowest_after(town.drive, [&] { placed->destroy(); }));
    }
    look_at_free_cells(town.drive);
    std::vector<double> comes, goes;
    for (int n = 0; n < changes; ++n) {
        const auto [coming, going] = grid_comes_and_goes(town.drive);
        comes.push_back(coming);
        goes.push_back(going);
    }
    const Spread grid_comes = spread(comes);
    const Spread grid_goes = spread(goes);
    fmt::print("  slowest frame as the build grid comes: {} ms, as it goes: {} ms (at most {})\n",
               describe(grid_comes, 1), describe(grid_goes, 1), longest_frame_ms);
    fmt::print("  ... as the town is dragged, which changes the whole window too: {} ms\n",
               describe(spread(drags(town.drive)), 1));
    const Spread place = spread(placing);
    fmt::print("  slowest frame as a building is placed: {} ms (at most {})\n", describe(place, 1), longest_frame_ms);
    fmt::print("  ... painted: {} ms, removed: {} ms\n", describe(spread(painting), 1), describe(spread(removing), 1));
    std::vector<double> entering;
    std::vector<double> entry_frames;
    std::vector<double> login_frames;
    for (int n = 0; n < entries; ++n) {
        const Entry entry = enter(town);
        entering.push_back(entry.total);
        entry_frames.push_back(entry.slowest);
        login_frames.push_back(entry.login);
    }
    const Spread entry = spread(entering);
    fmt::print("  entering the town: {} ms (under {}), its slowest frame {} ms\n", describe(entry, 0), longest_entry_ms,
               describe(spread(entry_frames), 0));
    fmt::print("  ... the slowest of the {} frames before it, the end of the login: {} ms\n", frames_of_login_end,
               describe(spread(login_frames), 1));
    return times <= most_times_floor && place.most <= longest_frame_ms && grid_comes.most <= longest_frame_ms &&
           grid_goes.most <= longest_frame_ms && entry.middle < longest_entry_ms;
}

std::string describe_shown(const std::vector<double>& shown)
{
    if (shown.empty()) return "no new picture";
    return fmt::format("of its {} new pictures, the median {:.1f} ms", shown.size(), median(shown));
}

/// Each opening is the first of its run, when nothing of it is loaded yet; what it is opened from is reached first,
/// and is not timed. What is left, if anything, is left after it, as a game is quit back to the selection, which then
/// opens again. What each frame that made a new picture cost is added to `shown`.
bool opens_smoothly(std::vector<double>& shown, const std::string& name, const std::function<void(Driver&)>& open,
                    const std::function<void(Driver&)>& leave = {}, const std::function<void(Driver&)>& reach = {})
{
    Driver drive{paced()};
    settle_in_grown_town(drive, 300);
    if (reach) reach(drive);
    drive.wait(1s);
    const auto timed = [&](const std::function<void(Driver&)>& change) {
        Settling settling = settle(drive, [&] {
            change(drive);
            drive.wait(2s);
        });
        shown.insert(shown.end(), settling.shown.begin(), settling.shown.end());
        return settling;
    };
    const Settling opening = timed(open);
    fmt::print("slowest frame as the {} opens: {:.1f} ms (at most {}); {}\n", name, opening.slowest, longest_frame_ms,
               describe_shown(opening.shown));
    if (!leave) return opening.slowest <= longest_frame_ms;
    const Settling back = timed(leave);
    fmt::print("  ... as it is quit, back to the selection: {:.1f} ms (at most {}); {}\n", back.slowest,
               longest_frame_ms, describe_shown(back.shown));
    return std::max(opening.slowest, back.slowest) <= longest_frame_ms;
}

int run_town(Arguments sizes)
{
    std::vector<std::size_t> chosen(std::begin(town_sizes), std::end(town_sizes));
    if (!sizes.empty()) chosen.clear();
    for (const std::string& size : sizes) chosen.push_back(std::stoul(size));
    bool in_budget = true;
    for (const std::size_t size : chosen) in_budget &= is_town_in_budget(size);
    return in_budget ? 0 : 1;
}

int run_openings(Arguments /*none*/)
{
    bool in_budget = true;
    std::vector<double> frames_shown;
    for (const auto& [name, action] : menus)
        in_budget &= opens_smoothly(
            frames_shown, name, [action = action](Driver&) { run_context_action(ActionRequest::by_number(action)); });
    // Which games the town offers is known only while a game runs.
    std::vector<int> games;
    {
        Driver drive{with_pixels()};
        settle_in_grown_town(drive, 300);
        games = playable_minigames();
    }
    for (const int game : games)
        // A game opens from the selection, whose own opening is the selection's above.
        in_budget &= opens_smoothly(
            frames_shown, fmt::format("minigame {}", game), [game](Driver& drive) { open_minigame(drive, game); },
            quit_minigame, open_selection);
    if (frames_shown.empty()) return 1;
    const auto over = [&frames_shown](double ms) {
        return std::ranges::count_if(frames_shown, [ms](double cost) { return cost > ms; });
    };
    fmt::print(
        "all {} new pictures of these moments: the median {:.1f} ms (under {} on a quiet machine), {} over {}, {} "
        "over {}\n",
        frames_shown.size(), median(frames_shown), smooth_frame_ms, over(smooth_frame_ms), smooth_frame_ms,
        over(longest_frame_ms), longest_frame_ms);
    return in_budget ? 0 : 1;
}

const Command town("town",
                   "[OBJECTS ...]    a frame of towns of that many objects against the bare floor, the slowest "
                   "frame as a building is placed and as the build grid comes and goes, and entering the town",
                   run_town);
const Command openings("openings",
                       "   the slowest frame as each menu opens for the first time, as each game opens from the "
                       "selection, and as each game is quit back to it",
                       run_openings);

} // namespace
} // namespace wb::bench
