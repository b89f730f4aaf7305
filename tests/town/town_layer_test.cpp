#include "drive/scratch_folder.hpp"
#include "platform/bitmap.hpp"
#include "platform/files.hpp"
#include "runtime/engine/game.hpp"
#include "screens/login/login_scenery.hpp"
#include "support/learner.hpp"
#include "support/lone_town.hpp"
#include "support/town_hands.hpp"
#include "town/catalogue.hpp"
#include "town/interaction/row/default_buttons.hpp"
#include "town/tools/builder/_builder.hpp"
#include "town/town_layer.hpp"

#include <gtest/gtest.h>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace wb {
namespace {

constexpr int house_id = 2;
constexpr CellIndex free_root{26, 26}; ///< Between the grown town's streets.

/// A large town with pixels, whose shots can be read back.
class TownLayer : public testing::Test {
protected:
    TownLayer()
    {
        DriverOptions options = lone_town(TownLayout{.buildings = grown_town(300).buildings});
        options.shots = folder.path();
        drive.emplace(std::move(options));
        settle_town(*drive);
    }

    Bitmap picture(const std::string& name)
    {
        drive->shot(name);
        if (const char* kept = std::getenv("WORDBOROUGH_SHOTS"))
            std::filesystem::copy_file(folder.path() / name, std::filesystem::path(kept) / ("town_layer_" + name),
                                       std::filesystem::copy_options::overwrite_existing);
        return decode_bitmap(read_file(folder.path() / name).value()).value();
    }

    /// The layer as the change left it, that long after, against the layer made anew from nothing. Whatever else
    /// moves is hidden.
    void expect_as_drawn_whole(const std::string& change, Seconds after = 1s)
    {
        drive->wait(after);
        for (Object* instance : all<Object>())
            instance->visible = instance->is<_surface_controller>() || instance->is<p_building>();
        _surface_controller& layer = the<_surface_controller>();
        const int redraws = layer.redraws;
        const Bitmap cached = picture(change + ".png");
        EXPECT_EQ(layer.redraws, redraws) << "the shot itself redrew the layer";

        layer.user_event(_surface_controller::release);
        const Bitmap whole = picture(change + "_whole.png");
        EXPECT_GT(layer.redraws, redraws);
        ASSERT_EQ(cached.pixels.size(), whole.pixels.size());
        std::size_t differing = 0;
        for (std::size_t i = 0; i < cached.pixels.size(); ++i) differing += cached.pixels[i] != whole.pixels[i];
        EXPECT_EQ(differing, 0u) << "pixels differ after the town was " << change;
    }

#ifdef __SANITIZE_ADDRESS__
    __lsan::ScopedDisabler graphics_drivers_leak;
#endif
    ScratchFolder folder;
    std::optional<Driver> drive;
};

TEST_F(TownLayer, AfterAPlacementAPaintAndARemovalShowsWhatAWholeRedrawShows)
{
    ASSERT_GT(count<p_building>(), 250);
    const Ref<p_building> house = create_town_object(house_id, free_root, 3);
    ASSERT_TRUE(house);
    expect_as_drawn_whole("placed");

    house->paint = colour::red;
    scp_surface_controller_redraw_surface_view_0();
    expect_as_drawn_whole("painted");

    // Its neighbour in the row behind goes too, so that a removal uncovers what stood behind it.
    house->destroy();
    object_at({20, 20})->destroy();
    expect_as_drawn_whole("removed");
}

p_building& object_within(Rect camera)
{
    for (p_building* object : all<p_building>())
        if (camera.contains(object->position()) && !is_road_id(object->object_id)) return *object;
    throw std::runtime_error("the camera shows no object");
}

/// A free cell for a house whose middle the camera shows.
CellIndex free_cell_within(Rect camera)
{
    for (int i = 0; i < grid_size; ++i)
        for (int j = 0; j < grid_size; ++j)
            if (camera.contains(cell_centre({i, j})) &&
                scp_grid_building_can_be_placed(scp_grid_get_cell_data_by_indexes({i, j}),
                                                object_record(house_id).size))
                return {i, j};
    throw std::runtime_error("the camera shows no free cell");
}

// What changes off the screen is drawn only when the camera comes: a camera that goes there finds it drawn all the
// same, close up, where the picture is at its finest, and from further.
TEST_F(TownLayer, ACameraThatComesAtOnceFindsWhatChangedOffTheScreenDrawn)
{
    static constexpr Rect top_left{0, 0, 1200, 675};
    static constexpr Rect bottom_right{1360, 765, 1200, 675};
    const struct {
        const char* shot;
        Rect before;
        Rect after;
        std::function<void()> change;
    } changes[] = {
        {"placed_off_the_screen", top_left, bottom_right,
         [] { create_town_object(house_id, free_cell_within(bottom_right), 3); }},
        {"removed_off_the_screen", top_left, bottom_right, [] { object_within(bottom_right).destroy(); }},
    };
    for (const auto& change : changes) {
        town_camera() = change.before;
        drive->wait(1s);
        const int redraws = the<_surface_controller>().redraws;
        change.change();
        drive->until([&] { return the<_surface_controller>().redraws > redraws; }, "the layer's redraw");
        town_camera() = change.after;
        expect_as_drawn_whole(change.shot, Frames{1});
    }
}

// The grid comes and goes between the ground and the objects, without drawing the picture of the objects anew.
TEST_F(TownLayer, TheGridComesAndGoesBetweenTheGroundAndTheObjectsWithoutARedraw)
{
    drive->wait(1s);
    const Bitmap before = picture("before_the_grid.png");
    const int redraws = the<_surface_controller>().redraws;
    the<_grid>().user_event(_grid::show_lines);
    drive->wait(Frames{2});
    const Bitmap shown = picture("grid_shown.png");
    the<_grid>().user_event(_grid::hide_lines);
    drive->wait(Frames{2});
    const Bitmap gone = picture("grid_gone.png");
    EXPECT_EQ(the<_surface_controller>().redraws, redraws);
    EXPECT_EQ(gone.pixels, before.pixels);

    // The lines show on the ground, and nowhere over the town hall's roof.
    std::size_t differing = 0;
    for (std::size_t i = 0; i < before.pixels.size(); ++i) differing += shown.pixels[i] != before.pixels[i];
    EXPECT_GT(differing, before.pixels.size() / 50);
    const Vec2 roof = town_to_interface(object_at({19, 19})->position() - Vec2{0, 60}) * (before.width / screen_width);
    for (int y = to_int(roof.y) - 4; y <= to_int(roof.y) + 4; ++y)
        for (int x = to_int(roof.x) - 4; x <= to_int(roof.x) + 4; ++x)
            EXPECT_EQ(shown.at(x, y), before.at(x, y)) << "at " << x << ", " << y;
}

// The window is drawn again only where its picture changed. As a house placed with the build menu is built and the
// menu goes, the grid going, the house's site coming into the town's picture, the panel sliding off the town and its
// buttons shrinking, each frame shows what the same game drawing its window whole in every frame shows.
TEST(TownWindow, AsTheBuildMenuGoesEachFrameShowsWhatAWindowDrawnWholeShows)
{
#ifdef __SANITIZE_ADDRESS__
    __lsan::ScopedDisabler graphics_drivers_leak;
#endif
    static constexpr CellIndex meadow{25, 25};
    const ScratchFolder folder;
    Driver in_part{{.shots = folder.path()}};
    Driver whole_window{{.shots = folder.path()}};
    const auto each = [&](const std::function<void(Driver&)>& action) {
        for (Driver* game : {&in_part, &whole_window}) {
            game->game().make_current();
            action(*game);
        }
    };
    each([](Driver& game) {
        start_in_town(game);
        settle_town(game);
        the<_player>().iCash = 5000;
        look_at(meadow);
        tap_row_button<obj_context_build>(game);
        tap_and_wait(game, card_for(house_id), 0.3s);
        tap_cell(game, meadow);
    });
    ASSERT_TRUE(the<_grid>().draw_grid);
    // Every frame is drawn from now on, as in the game, and not only those that a shot takes.
    each([](Driver& game) {
        game.time_frames([](Seconds) {});
        game.step();
    });
    const Vec2 finish = in_part.box(*the<_builder>().confirm_build_button).centre();
    int frame = 0;
    const auto expect_the_same_picture = [&](const std::function<void(Driver&)>& step) {
        if (testing::Test::HasFailure()) return; // The first frame that differs says it all.
        each([&](Driver& game) {
            if (&game == &whole_window) game.game().canvas.invalidate();
            step(game);
        });
        const Bitmap drawn_in_part = in_part.game().platform.display->read_picture();
        const Bitmap drawn_whole = whole_window.game().platform.display->read_picture();
        ASSERT_EQ(drawn_in_part.pixels.size(), drawn_whole.pixels.size());
        std::size_t differing = 0;
        for (std::size_t i = 0; i < drawn_whole.pixels.size(); ++i)
            differing += drawn_in_part.pixels[i] != drawn_whole.pixels[i];
        EXPECT_EQ(differing, 0u) << "in frame " << frame << " from the finger's coming to the button";
        ++frame;
    };
    expect_the_same_picture([&](Driver& game) { game.move(finish); });
    expect_the_same_picture([&](Driver& game) { game.press(finish); });
    expect_the_same_picture([&](Driver& game) { game.release(finish); });
    for (int n = 0; n < 60; ++n) expect_the_same_picture([](Driver& game) { game.step(); });
    EXPECT_TRUE(the<_builder>().closed);
    EXPECT_FALSE(the<_grid>().draw_grid);
    EXPECT_TRUE(object_at(meadow));

    // A house that comes and goes without a word from the menu changes the town's picture alone.
    const CellIndex free = free_cell_within(town_camera());
    expect_the_same_picture([free](Driver& game) {
        create_town_object(house_id, free, 3);
        game.step();
    });
    for (int n = 0; n < 20; ++n) expect_the_same_picture([](Driver& game) { game.step(); });
    expect_the_same_picture([free](Driver& game) {
        object_at(free)->destroy();
        game.step();
    });
    for (int n = 0; n < 20; ++n) expect_the_same_picture([](Driver& game) { game.step(); });
}

// A later start: the front door stays until the town's first picture is whole, which is painted a band at a time under
// it, and then fades over the whole town.
TEST(TownComing, ALaterStartFadesTheFrontDoorOnlyOverTheWholeTown)
{
    Driver drive;
    start_in_town(drive);
    drive.restart();
    drive.until<obj_login_background>();
    int frames_coming = 0;
    int frames_seen_coming = 0;
    drive.until(
        [&] {
            if (!exists<obj_login_background>()) return true;
            if (!exists<_grid>() || !is_town_coming()) return false;
            ++frames_coming;
            if (the<obj_login_background>().image_alpha < 1) ++frames_seen_coming;
            return false;
        },
        "the front door gone", 30s);
    EXPECT_EQ(frames_seen_coming, 0) << "of " << frames_coming << " frames while the town came";
    EXPECT_GT(frames_coming, 2) << "the town's picture was painted in one frame or two";
    EXPECT_TRUE(the<_surface_controller>().is_whole());
}

} // namespace
} // namespace wb
