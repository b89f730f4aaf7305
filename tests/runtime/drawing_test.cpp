#include "art/kit.hpp"
#include "art/town.hpp"
#include "drive/scratch_folder.hpp"
#include "platform/bitmap.hpp"
#include "platform/files.hpp"
#include "platform/home_folder.hpp"
#include "platform/platform.hpp"
#include "runtime/draw_text.hpp"
#include "runtime/engine/game.hpp"
#include "runtime/values.hpp"
#include "support/stage.hpp"

#include <thread>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace wb {
namespace {

class Painter : public Kind<Painter> {
public:
    std::function<void()> paint;

private:
    void on_draw_interface() override { paint(); }
};

/// Paints in the town view.
class TownPainter : public Kind<TownPainter> {
public:
    std::function<void()> paint;

private:
    void on_create() override { view = View::town; }
    void on_draw_town() override { paint(); }
};

/// A panel across the bottom of the interface, which says so.
class Panel : public Kind<Panel> {
public:
    Rect band;

private:
    Rect opaque_band() const override { return band; }
    void on_draw_interface() override { draw_rectangle(band, colour::blue); }
};

class Drawing : public testing::Test {
protected:
    explicit Drawing(Pace pace = Pace::lockstep, std::optional<std::pair<int, int>> window = {}, bool swaps = false)
        : drive{{.shots = folder.path(),
                 .window = window,
                 .swaps = swaps,
                 .room_start = [] {},
                 .equip = [pace](Platform& platform) { platform.pace = pace; }}}
    {
    }

    void expect_changes_drawn_as_a_whole_redraw_would_draw_them();

    void expect_corners_where_they_were_drawn()
    {
        for (Painter* painter : all<Painter>()) painter->destroy();
        paint([] {
            draw_rectangle(screen_area, colour::blue);
            draw_rectangle({0, 0, 20, 20}, colour::red);
            draw_rectangle({screen_width - 20, screen_height - 20, 20, 20}, colour::green);
        });
        EXPECT_EQ(at(1, 1), colour::red);
        EXPECT_EQ(at(40, 40), colour::blue);
        EXPECT_EQ(at(screen.width - 2, screen.height - 2), colour::green);
    }

    void paint(std::function<void()> picture)
    {
        create<Painter>()->paint = std::move(picture);
        shoot();
    }

    void shoot()
    {
        drive.shot("screen.png");
        screen = decode_bitmap(read_file(folder.path() / "screen.png").value()).value();
    }

    Colour at(int x, int y) const { return {screen.at(x, y).red, screen.at(x, y).green, screen.at(x, y).blue}; }

#ifdef __SANITIZE_ADDRESS__
    __lsan::ScopedDisabler graphics_drivers_leak;
#endif
    ScratchFolder folder;
    Driver drive;
    Bitmap screen;
};

/// In a window of other proportions than the picture's, with bars above and below it.
class DrawingBetweenBars : public Drawing {
protected:
    DrawingBetweenBars() : Drawing(Pace::lockstep, std::pair(1100, 800)) {}
};

/// In a window whose buffers swap, which takes each frame whole: a change is drawn on a kept copy of the picture.
class DrawingThroughACopy : public Drawing {
protected:
    DrawingThroughACopy() : Drawing(Pace::lockstep, std::pair(1100, 800), true) {}
};

/// As in the real game, pictures are decoded on other threads.
class DrawingElsewhere : public Drawing {
protected:
    DrawingElsewhere() : Drawing(Pace::background) { drive.step(2); }

    /// The decoders give way to every other thread that wants a core, so on a busy machine they take a while.
    static void let_the_decoders_finish()
    {
        for (int tries = 0; tries < 1000 && are_pictures_decoding(); ++tries) std::this_thread::sleep_for(10ms);
        ASSERT_FALSE(are_pictures_decoding());
    }
};

TEST_F(Drawing, SurfacesBlendsClipsAndSilhouettesReachTheScreen)
{
    Surface surface(100, 100);
    surface.draw([] {
        draw_rectangle({0, 0, 100, 100}, colour::red);
        const Blended erasing(Blend::erase);
        draw_circle({50, 50}, 20, colour::white);
    });
    surface.draw([] {
        const Blended inside(Blend::keep_alpha);
        draw_rectangle({0, 40, 100, 20}, colour::green);
    });
    paint([&] {
        draw_rectangle(screen_area, colour::blue);
        draw_sprite(surface.sprite(), 50, 50);
        const Placed moved({.x = 200});
        const Clipped left_half({0, 0, 50, 100});
        draw_sprite(spr::icon_heart, 50, 50, {.scale = 0.4, .tint = colour::yellow, .silhouette = true});
    });

    EXPECT_EQ(at(5, 5), colour::red);
    EXPECT_EQ(at(5, 50), colour::green);
    EXPECT_EQ(at(50, 50), colour::blue);
    EXPECT_EQ(at(45, 50 + 30), colour::red);
    EXPECT_EQ(at(245, 50), colour::yellow);
    EXPECT_EQ(at(255, 50), colour::blue);
}

TEST_F(Drawing, TheWindowIsDrawnOnlyWhenItsPictureChanges)
{
    double x = 100;
    Surface surface(40, 40);
    surface.redraw([] { draw_rectangle({0, 0, 40, 40}, colour::red); });
    double away = -500;
    create<Painter>()->paint = [&] {
        draw_sprite(spr::button_round, x, 100);
        draw_sprite(surface.sprite(Vec2{}), 300, 100);
        draw_rectangle({away, 100, 50, 50}, colour::blue);
    };
    Game& game = drive.game();
    const auto drew = [&game] { return game.run_frame(true); };
    EXPECT_TRUE(drew());
    EXPECT_FALSE(drew());
    x += 0.25;
    EXPECT_FALSE(drew()) << "moved by a quarter of a pixel";
    x += 0.5;
    EXPECT_TRUE(drew()) << "gone on into the next pixel";
    EXPECT_FALSE(drew());
    away -= 20;
    EXPECT_FALSE(drew()) << "what moves off the screen changes nothing";
    surface.redraw([] { draw_rectangle({0, 0, 40, 40}, colour::green); });
    EXPECT_TRUE(drew()) << "a surface it shows has changed";
    EXPECT_FALSE(game.run_frame(false));
    EXPECT_FALSE(drew()) << "nobody looked, and the picture is the same";
    game.canvas.invalidate();
    EXPECT_TRUE(drew());

    shoot();
    EXPECT_EQ(at(310, 110), colour::green);
}

// As the front door hides the town coming in under it: what lies under an opaque picture over the whole window costs
// no draw and, changing, no redraw; a cover that lets anything show hides nothing.
TEST_F(Drawing, WhatAnOpaquePictureOverTheWholeWindowHidesIsNeitherDrawnNorAChange)
{
    Bitmap plain(64, 36);
    std::ranges::fill(plain.pixels, Pixel{40, 120, 200, 255});
    save_png(plain, folder.path() / "cover.png");
    const Sprite opaque = decode_sprite(read_file(folder.path() / "cover.png").value());
    struct Cover {
        const char* what;
        std::function<void()> draw;
        bool hides;
    };
    const Cover covers[] = {
        {"an opaque picture", [&] { draw_sprite_stretched(opaque, screen_area); }, true},
        {"a colour", [] { draw_rectangle(screen_area, colour::blue); }, true},
        {"a picture larger than the window",
         [&] {
             draw_sprite_stretched(opaque, {-10, -10, 1300, 740});
         },
         true},
        {"less than opaque", [&] { draw_sprite_stretched(opaque, screen_area, {.alpha = 0.95}); }, false},
        {"a picture with transparent corners", [] { draw_sprite_stretched(spr::button_round, screen_area); }, false},
        {"a pixel short of the edge",
         [&] {
             draw_sprite_stretched(opaque, {0, 0, screen_width - 1, screen_height});
         },
         false},
        {"turned", [&] { draw_sprite_fitted(opaque, screen_area, {.angle = 1}); }, false},
        {"added",
         [&] {
             const Blended added(Blend::add);
             draw_sprite_stretched(opaque, screen_area);
         },
         false},
    };
    Game& game = drive.game();
    double x = 100;
    for (const Cover& cover : covers) {
        for (Painter* painter : all<Painter>()) painter->destroy();
        create<Painter>()->paint = [&x, cover] {
            draw_sprite(spr::button_round, x, 100);
            cover.draw();
        };
        game.run_frame(true);
        x += 50;
        EXPECT_EQ(game.run_frame(true), !cover.hides) << cover.what << ": what moved under it";
        EXPECT_EQ(game.canvas.picture().commands.size(), cover.hides ? 1U : 2U) << cover.what;
    }
    shoot();
    EXPECT_EQ(at(5, 5), (Colour{40, 120, 200})) << "the last cover shows all the same";
}

// As the build menu's panel hides the town below it: the town view is drawn only above an opaque band across the whole
// interface, so that what changes under it redraws nothing; a band short of either side hides nothing.
TEST_F(Drawing, TheTownIsDrawnOnlyWhereTheInterfacesOpaqueBandsLeaveItToShow)
{
    double x = 100;
    create<TownPainter>()->paint = [&] {
        draw_rectangle(screen_area, colour::green);
        draw_rectangle({x, 600, 40, 40}, colour::red);
    };
    const auto panel = create<Panel>();
    panel->band = {0, 500, screen_width, screen_height - 500};
    Game& game = drive.game();
    game.camera = screen_area;
    game.run_frame(true);
    x += 50;
    EXPECT_FALSE(game.run_frame(true)) << "what moved under the panel";
    ASSERT_FALSE(game.canvas.picture().commands.empty());
    EXPECT_EQ(game.canvas.picture().commands.front().clip, (PixelBox{0, 0, 1280, 500}));
    shoot();
    EXPECT_EQ(at(640, 250), colour::green);
    EXPECT_EQ(at(x + 20, 620), colour::blue);

    panel->band.width -= 1;
    x += 50;
    EXPECT_TRUE(game.run_frame(true)) << "a band short of the right side";
    EXPECT_EQ(game.canvas.picture().commands.front().clip, std::nullopt);
}

TEST_F(Drawing, HairlinesShowAsLinesDoButForTheirEnds)
{
    // As the town's grid is drawn, at the scale of a camera that sees more than the screen, crossing at all angles.
    std::vector<std::pair<Vec2, Vec2>> lines;
    for (int n = 0; n < 12; ++n) {
        const double x = 80.0 + n * 61.3;
        lines.emplace_back(Vec2{x, 60}, Vec2{x + 500, 310.4});
        lines.emplace_back(Vec2{x + 500, 50.5}, Vec2{x, 300});
        lines.emplace_back(Vec2{x, 400}, Vec2{x + 0.7 * n, 880});
    }
    const auto grid = [&](bool hairlines) {
        for (Painter* painter : all<Painter>()) painter->destroy();
        paint([&, hairlines] {
            draw_rectangle(screen_area, colour::paper);
            const Placed town({.xscale = 0.77, .yscale = 0.77});
            if (hairlines) return draw_hairlines(lines, 1.5, colour::white, 0.45);
            for (const auto& [from, to] : lines) draw_line(from, to, 1.5, colour::white, 0.45);
        });
        return screen;
    };
    const Bitmap drawn = grid(false);
    const Bitmap batched = grid(true);
    const auto near_an_end = [&](int x, int y) {
        return std::ranges::any_of(lines, [&](const auto& line) {
            return distance(Vec2{x + 0.5, y + 0.5}, line.first * 0.77) < 2 ||
                   distance(Vec2{x + 0.5, y + 0.5}, line.second * 0.77) < 2;
        });
    };
    int lit = 0;
    int differing = 0;
    for (int y = 0; y < drawn.height; ++y) {
        for (int x = 0; x < drawn.width; ++x) {
            const Pixel a = drawn.at(x, y);
            const Pixel b = batched.at(x, y);
            const int most =
                std::max({std::abs(a.red - b.red), std::abs(a.green - b.green), std::abs(a.blue - b.blue)});
            lit += a != screen.at(0, 0);
            if (most > 2 && !near_an_end(x, y)) ++differing;
        }
    }
    EXPECT_GT(lit, 10000) << "the lines were drawn";
    // A pixel whose centre lies on an edge may fall to either side, the corners being worked out another way.
    EXPECT_LT(differing, lit / 500);

    for (Painter* painter : all<Painter>()) painter->destroy();
    paint([] {
        draw_rectangle(screen_area, colour::paper);
        const std::pair<Vec2, Vec2> none[] = {{{100, 100}, {100, 100}}};
        draw_hairlines(none, 1.5, colour::white);
        draw_hairlines({}, 1.5, colour::white);
    });
    EXPECT_EQ(at(100, 100), colour::paper) << "a line of no length shows nothing";
}

/// A list of squares, each given by its corner and its texture's version.
DrawList squares(std::initializer_list<std::pair<Vec2, std::uint64_t>> corners)
{
    DrawList list;
    list.width = 1280;
    for (const auto& [at, version] : corners) {
        for (const Vec2 corner : {at, at + Vec2{10, 0}, at + Vec2{10, 10}, at + Vec2{0, 10}})
            list.vertices.push_back({static_cast<float>(corner.x), static_cast<float>(corner.y)});
        list.indices.insert(list.indices.end(), {0, 1, 2, 0, 2, 3});
        list.commands.push_back(
            {.version = version, .vertices_end = list.vertices.size(), .indices_end = list.indices.size()});
    }
    return list;
}

TEST(DrawLists, OnlyWhatChangedCameOrWentIsToBeDrawnAgain)
{
    const DrawList before = squares({{{0, 0}, 1}, {{100, 0}, 1}, {{200, 0}, 1}});
    const std::pair<const char*, DrawList> cases[] = {
        {"moved a tenth of a pixel", squares({{{0, 0}, 1}, {{100.1, 0}, 1}, {{200, 0}, 1}})},
        {"drawn anew", squares({{{0, 0}, 1}, {{100, 0}, 2}, {{200, 0}, 1}})},
        {"came", squares({{{0, 0}, 1}, {{100, 0}, 1}, {{150, 0}, 1}, {{200, 0}, 1}})},
        {"went", squares({{{0, 0}, 1}, {{200, 0}, 1}})},
    };
    const PixelBox middle[] = {{99, -1, 13, 12}, {99, -1, 12, 12}, {149, -1, 12, 12}, {99, -1, 12, 12}};
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        const auto& [name, after] = cases[n];
        EXPECT_EQ(changes_between(before, after), std::vector{middle[n]}) << name;
    }
    EXPECT_TRUE(changes_between(before, before).empty());
    const DrawList far_apart = squares({{{5, 0}, 1}, {{100, 0}, 1}, {{205, 0}, 1}});
    EXPECT_EQ(changes_between(before, far_apart), (std::vector<PixelBox>{{-1, -1, 17, 12}, {199, -1, 17, 12}}))
        << "two changes far apart, and what lies between stays";

    const DrawList four = squares({{{0, 0}, 1}, {{100, 0}, 1}, {{200, 0}, 1}, {{300, 0}, 1}});
    const DrawList one_came_one_changed =
        squares({{{0, 0}, 1}, {{50, 0}, 1}, {{100, 0}, 1}, {{200, 0}, 1}, {{300, 0}, 2}});
    const std::vector<PixelBox> came_and_changed{{49, -1, 12, 12}, {299, -1, 12, 12}};
    EXPECT_EQ(changes_between(four, one_came_one_changed), came_and_changed)
        << "what stays between one that came and one that changed is not drawn again";
    EXPECT_EQ(changes_between(one_came_one_changed, four), came_and_changed)
        << "nor between one that went and one that changed";
}

/// A rectangle drawn in the list, with that texture version and clip.
void add_rectangle(DrawList& list, Rect area, std::uint64_t version = 1, std::optional<PixelBox> clip = {})
{
    const auto at = [](double value) { return static_cast<float>(value); };
    for (const Vec2 corner : {Vec2{area.x, area.y}, Vec2{area.right(), area.y}, Vec2{area.right(), area.bottom()},
                              Vec2{area.x, area.bottom()}})
        list.vertices.push_back({at(corner.x), at(corner.y)});
    list.indices.insert(list.indices.end(), {0, 1, 2, 0, 2, 3});
    list.commands.push_back(
        {.version = version, .clip = clip, .vertices_end = list.vertices.size(), .indices_end = list.indices.size()});
}

// As the build menu's panel slides away over the town, which is clipped to what the panel leaves of it.
TEST(DrawLists, OfADrawClippedAnewOnlyWhatOneClipShowsAndTheOtherHidesIsToBeDrawnAgain)
{
    const auto town = [](std::optional<PixelBox> clip) {
        DrawList list;
        list.width = 1280;
        add_rectangle(list, {0, 0, 1280, 720}, 1, clip);
        add_rectangle(list, {100, 100, 10, 10});
        return list;
    };
    const DrawList above_the_panel = town(PixelBox{0, 0, 1280, 500});
    struct Case {
        const char* name;
        std::optional<PixelBox> clip;
        std::vector<PixelBox> changed;
    };
    const Case cases[] = {
        {"the clip grown", PixelBox{0, 0, 1280, 518}, {{0, 500, 1280, 18}}},
        {"the clip shrunk", PixelBox{0, 0, 1280, 480}, {{0, 480, 1280, 20}}},
        {"no clip", std::nullopt, {{-1, -1, 1282, 1}, {-1, 500, 1282, 221}, {-1, 0, 1, 500}, {1280, 0, 1, 500}}},
        {"a clip that shows nothing of it", PixelBox{0, 800, 1280, 100}, {{0, 0, 1280, 500}}},
    };
    for (const Case& change : cases)
        EXPECT_EQ(changes_between(above_the_panel, town(change.clip)), change.changed) << change.name;

    // The ground reaches past the window's edges; as the panel's last frame leaves the window, it is no longer
    // clipped. What changed off the window must not join what changed on it into one box round the whole window.
    const auto last_slide = [](std::optional<PixelBox> clip, double panel_top) {
        DrawList list;
        list.width = 1280;
        add_rectangle(list, {-60, -400, 2000, 1200}, 1, clip);
        add_rectangle(list, {-41, panel_top, 1362, 331});
        return list;
    };
    EXPECT_EQ(changes_between(last_slide(PixelBox{0, 0, 1280, 714}, 683), last_slide(std::nullopt, 701),
                              PixelBox{0, 0, 1280, 720}),
              (std::vector<PixelBox>{{0, 682, 1280, 38}}));
}

// As the build menu's tabs and buttons shrink away on its panel: their many boxes are drawn again as the panel's, and a
// change far from it as its own.
TEST(DrawLists, ManySmallChangesWithinALargerOneAreDrawnAgainWithItAndNotWithAFarOne)
{
    const auto menu = [](std::uint64_t version, double size) {
        DrawList list;
        list.width = 1280;
        add_rectangle(list, {0, 500, 1280, 220}, version);
        for (int n = 0; n < 40; ++n) add_rectangle(list, {20.0 + n * 30, 600, size, size});
        add_rectangle(list, {600, 50, size, size});
        return list;
    };
    EXPECT_EQ(changes_between(menu(1, 20), menu(2, 16)),
              (std::vector<PixelBox>{{-1, 499, 1282, 222}, {599, 49, 22, 22}}));
}

// As a card is taken from the build menu and the grid comes over the town above the menu's panel: the card reaches up
// into the town, and the box round both would be nearly the whole window.
TEST(DrawLists, ChangesThatOverlapLittleAreDrawnAgainApartInBoxesThatHoldTheSamePixels)
{
    const auto menu = [](std::uint64_t town, std::uint64_t card) {
        DrawList list;
        list.width = 1280;
        add_rectangle(list, {0, 0, 1280, 500}, town);
        add_rectangle(list, {0, 451, 1280, 269});
        add_rectangle(list, {254, 473, 180, 236}, card);
        return list;
    };
    const PixelBox window{0, 0, 1280, 720};
    EXPECT_EQ(changes_between(menu(1, 1), menu(2, 2), window),
              (std::vector<PixelBox>{{0, 0, 1280, 501}, {253, 501, 182, 209}}));
    EXPECT_EQ(changes_between(menu(1, 1), menu(1, 2), window), (std::vector<PixelBox>{{253, 472, 182, 238}}))
        << "the card alone";
}

// As the town layer's picture is redrawn where a building was placed: the window shows it, and is drawn again only
// where the redrawn part of it lands, when that is known.
TEST(DrawLists, OfASurfaceRedrawnInPartOnlyWhereThePartLandsIsToBeDrawnAgain)
{
    enum class Drawn { plainly, mirrored, skewed };
    Texture surface;
    const PixelBox whole{0, 0, 1000, 500};
    const auto shown = [&surface](std::uint64_t version, Drawn how) {
        DrawList list;
        list.width = 1280;
        // The surface at half its size, at the window's top left corner.
        const float left = how == Drawn::mirrored ? 1 : 0;
        list.vertices = {
            {0, 0, {}, left, 0}, {500, 0, {}, 1 - left, 0}, {500, 250, {}, 1 - left, 1}, {0, 250, {}, left, 1}};
        if (how == Drawn::skewed) list.vertices[1].y = 1;
        list.indices = {0, 1, 2, 0, 2, 3};
        list.commands.push_back({.texture = &surface, .version = version, .vertices_end = 4, .indices_end = 6});
        return list;
    };
    surface.redrawn = {
        {1, 3, {100, 100, 40, 20}, whole}, {3, 4, {900, 0, 100, 10}, whole}, {6, 7, {0, 0, 10, 10}, whole}};
    const std::vector<PixelBox> all_of_it{{-1, -1, 502, 252}};
    struct Case {
        const char* name;
        std::uint64_t from, to;
        std::vector<PixelBox> changed;
        Drawn how = Drawn::plainly;
    };
    const Case cases[] = {
        {"one part", 1, 3, {{48, 48, 24, 14}}},
        {"one part, mirrored", 1, 3, {{428, 48, 24, 14}}, Drawn::mirrored},
        {"two in turn", 1, 4, {{48, 48, 24, 14}, {448, -1, 53, 8}}},
        {"drawn some other way after them", 1, 5, all_of_it},
        {"drawn some other way before", 5, 7, all_of_it},
        {"forgotten", 0, 3, all_of_it},
        {"not drawn as a rectangle", 1, 3, all_of_it, Drawn::skewed},
    };
    for (const Case& change : cases)
        EXPECT_EQ(changes_between(shown(change.from, change.how), shown(change.to, change.how)), change.changed)
            << change.name;
}

// As the profile's page slides in over the town: under the page only the page and what comes after it are drawn.
TEST(DrawLists, APartThatALaterCommandHidesIsDrawnFromThatCommandOn)
{
    Texture opaque;
    opaque.opaque = true;
    Texture clear;
    struct Page {
        Rect area;
        Texture* texture = nullptr;
        std::uint8_t alpha = 255;
        BlendMode blend = BlendMode::normal;
        std::optional<PixelBox> clip;
    };
    const auto over_the_town = [&clear](const Page& page) {
        DrawList list;
        list.width = 1280;
        const auto add = [&list](Rect area, Texture* texture, std::uint8_t alpha, BlendMode blend,
                                 std::optional<PixelBox> clip) {
            const Pixel colour{255, 255, 255, alpha};
            const auto at = [](double value) { return static_cast<float>(value); };
            list.vertices.insert(list.vertices.end(), {{at(area.x), at(area.y), colour, 0, 0},
                                                       {at(area.right()), at(area.y), colour, 1, 0},
                                                       {at(area.right()), at(area.bottom()), colour, 1, 1},
                                                       {at(area.x), at(area.bottom()), colour, 0, 1}});
            for (const int corner : {0, 1, 2, 0, 2, 3}) list.indices.push_back(corner);
            list.commands.push_back({.texture = texture,
                                     .blend = blend,
                                     .clip = clip,
                                     .vertices_end = list.vertices.size(),
                                     .indices_end = list.indices.size()});
        };
        add({-345, -194, 1970, 1108}, nullptr, 255, BlendMode::normal, {}); // the town
        add({400, 300, 60, 60}, nullptr, 128, BlendMode::normal, {});       // a sign above it
        add(page.area, page.texture, page.alpha, page.blend, page.clip);
        add({100, 160, 500, 400}, &clear, 255, BlendMode::normal, {}); // the page's panel
        return list;
    };
    const PixelBox window{0, 0, 1280, 720};
    using Parts = std::vector<DrawList::Part>;
    struct Case {
        const char* name;
        Page page;
        Parts parts;
    };
    const Case cases[] = {
        {"a page 14 pixels short of the right",
         {{-14, 0, 1280, 720}, &opaque},
         Parts{{{0, 0, 1266, 720}, 2}, {{1266, 0, 14, 720}, 0}}},
        {"between pixels, only those it covers wholly",
         {{-14.5, 0.25, 1280, 720}, &opaque},
         Parts{{{0, 1, 1265, 719}, 2}, {{0, 0, 1280, 1}, 0}, {{1265, 1, 15, 719}, 0}}},
        {"a colour", {{0, 0, 1000, 720}}, Parts{{{0, 0, 1000, 720}, 2}, {{1000, 0, 280, 720}, 0}}},
        {"within its clip",
         {{0, 0, 1280, 720}, &opaque, 255, BlendMode::normal, PixelBox{0, 0, 900, 720}},
         Parts{{{0, 0, 900, 720}, 2}, {{900, 0, 380, 720}, 0}}},
        {"a picture with clear pixels", {{-14, 0, 1280, 720}, &clear}, Parts{{window, 0}}},
        {"less than opaque", {{-14, 0, 1280, 720}, &opaque, 242}, Parts{{window, 0}}},
        {"added", {{-14, 0, 1280, 720}, &opaque, 255, BlendMode::add}, Parts{{window, 0}}},
        {"hiding too little of the box to be worth a part", {{0, 0, 300, 700}, &opaque}, Parts{{window, 0}}},
    };
    for (const Case& page : cases) EXPECT_EQ(over_the_town(page.page).parts_shown(window, 3), page.parts) << page.name;

    const DrawList page = over_the_town({{-14, 0, 1280, 720}, &opaque});
    EXPECT_EQ(page.parts_shown({1000, 100, 400, 200}, 3),
              (Parts{{{1000, 100, 266, 200}, 2}, {{1266, 100, 134, 200}, 0}}))
        << "a box that the page reaches into";
    EXPECT_EQ(page.parts_shown(window, 0), (Parts{{window, 0}})) << "no cut allowed";
    EXPECT_TRUE(page.parts_shown({0, 0, 0, 720}, 3).empty());
}

// What the page hides is left out, and what it leaves is drawn as before, between pixels too.
TEST_F(Drawing, APageOverTheTownShowsWhatItLeavesAndHidesTheRest)
{
    Bitmap plain(64, 36);
    std::ranges::fill(plain.pixels, Pixel{40, 120, 200, 255});
    save_png(plain, folder.path() / "page.png");
    const Sprite page = decode_sprite(read_file(folder.path() / "page.png").value());
    double left = -14;
    paint([&] {
        draw_rectangle(screen_area, colour::green);
        draw_rectangle({1200, 300, 80, 80}, colour::red, 0.5);
        draw_sprite_stretched(page, {left, 0, screen_width, screen_height});
        draw_rectangle({100, 100, 200, 200}, colour::yellow, 0.5);
    });
    const Colour half_red = at(1270, 340);
    EXPECT_EQ(at(1275, 100), colour::green);
    EXPECT_NE(half_red, colour::green);
    EXPECT_EQ(at(600, 360), (Colour{40, 120, 200}));
    EXPECT_NE(at(200, 200), (Colour{40, 120, 200})) << "what is drawn over the page";
    Display& display = *drive.game().platform.display;
    for (const double to : {-20.5, -6.25, 0.0}) {
        left = to;
        ASSERT_TRUE(drive.game().run_frame(true));
        const Bitmap changed = display.read_picture();
        drive.game().canvas.invalidate();
        drive.game().run_frame(true);
        screen = display.read_picture();
        EXPECT_TRUE(changed.pixels == screen.pixels) << "the page at " << to << ", against the window drawn anew";
        EXPECT_EQ(at(1279, 100), (to == 0 ? Colour{40, 120, 200} : colour::green)) << to;
    }
}

void Drawing::expect_changes_drawn_as_a_whole_redraw_would_draw_them()
{
    struct Scene {
        double x = 300;
        double angle = 0;
        Colour veil = colour::blue;
        int dots = 5;
        std::string text = "Wordborough";
        double window_height = 90;
    } scene;
    // Shown smaller and larger than itself, between pixels, as the town layer's picture is.
    Surface surface(200, 120);
    surface.redraw([] {
        draw_rectangle({0, 0, 200, 120}, colour::yellow);
        draw_sprite(spr::button_round, 60, 60);
    });
    paint([&] {
        draw_rectangle(screen_area, colour::paper);
        draw_sprite(surface.sprite(Vec2{}), 760.3, 420.6, {.scale = 0.5});
        draw_sprite(surface.sprite(Vec2{}), 880.7, 430.2, {.scale = 1.7});
        {
            // Magnified four times: each of its pixels blends into the window's a few pixels away.
            const Clipped part({60, 600, 120, 100});
            draw_sprite(surface.sprite(Vec2{}), -320, 460, {.scale = 4});
        }
        draw_sprite(spr::button_round, scene.x, 200, {.scale = 1.5, .angle = scene.angle});
        draw_rectangle({scene.x - 40, 180, 200, 60}, scene.veil, 0.5);
        {
            const Clipped window({600, 100, 120, scene.window_height});
            draw_sprite(spr::icon_heart, 610, 120, {.scale = 2});
        }
        for (int dot = 0; dot < scene.dots; ++dot) draw_rectangle({100.0 + dot * 30, 500, 20, 20}, colour::red);
        draw_text(640, 400, scene.text, {.size = 40});
    });
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"moved by a fraction", [&] { scene.x += 7.3; }},
        {"turned", [&] { scene.angle = 30; }},
        {"another colour under a sprite", [&] { scene.veil = colour::green; }},
        {"one more dot", [&] { scene.dots = 6; }},
        {"two dots fewer", [&] { scene.dots = 4; }},
        {"another text", [&] { scene.text = "Town"; }},
        {"a part of a surface redrawn",
         [&] {
             const Sketch dot = surface.sketch([] { draw_rectangle({100, 40, 9, 7}, colour::green); });
             const Sketch* const sketches[] = {&dot};
             surface.repaint({100, 40, 9, 7}, sketches);
         }},
        {"a clip grown", [&] { scene.window_height = 113; }},
        {"a clip shrunk", [&] { scene.window_height = 41; }},
        {"many more dots", [&] { scene.dots = 40; }},
        {"one more dot and another text",
         [&] {
             ++scene.dots;
             scene.text = "Wordborough";
         }},
        {"all at once",
         [&] {
             scene = {.x = 290, .angle = -15, .veil = colour::red, .dots = 7, .text = "Mayor", .window_height = 90};
         }},
    };
    Display& display = *drive.game().platform.display;
    for (const auto& [name, change] : changes) {
        change();
        ASSERT_TRUE(drive.game().run_frame(true)) << name;
        const Bitmap changed = display.read_picture();
        drive.game().canvas.invalidate();
        drive.game().run_frame(true);
        const Bitmap whole = display.read_picture();
        ASSERT_EQ(changed.width, whole.width);
        std::size_t differing = 0;
        for (std::size_t i = 0; i < whole.pixels.size(); ++i) differing += changed.pixels[i] != whole.pixels[i];
        EXPECT_EQ(differing, 0u) << name;
    }
}

TEST_F(Drawing, WhatChangedIsDrawnAgainAsAWholeRedrawWouldDrawIt)
{
    expect_changes_drawn_as_a_whole_redraw_would_draw_them();
}

TEST_F(DrawingThroughACopy, WhatChangedIsDrawnAgainAsAWholeRedrawWouldDrawIt)
{
    expect_changes_drawn_as_a_whole_redraw_would_draw_them();

    // The kept copy keeps its place between the bars: the corners of the picture are where they were drawn.
    expect_corners_where_they_were_drawn();
}

TEST_F(DrawingBetweenBars, WhatChangedIsDrawnAgainAsAWholeRedrawWouldDrawIt)
{
    ASSERT_FALSE(drive.game().platform.display->fills_window());
    expect_changes_drawn_as_a_whole_redraw_would_draw_them();

    // What changed keeps its place between the bars: the corners of the picture are where they were drawn.
    expect_corners_where_they_were_drawn();
}

TEST_F(Drawing, ASurfaceChangedAfterTheWindowShowedItShowsBothStates)
{
    Surface surface(40, 40);
    paint([&] {
        surface.redraw([] { draw_rectangle({0, 0, 40, 40}, colour::red); });
        draw_sprite(surface.sprite(Vec2{}), 100, 100);
        surface.redraw([] { draw_rectangle({0, 0, 40, 40}, colour::green); });
        draw_sprite(surface.sprite(Vec2{}), 200, 100);
    });
    EXPECT_EQ(at(110, 110), colour::red);
    EXPECT_EQ(at(210, 110), colour::green);
}

TEST_F(DrawingElsewhere, PicturesArriveOnTheScreenAndAtOnceOnASurface)
{
    Surface surface(100, 100);
    paint([&] {
        draw_rectangle(screen_area, colour::blue);
        surface.redraw([] { draw_sprite(spr::icon_heart, 50, 50); });
        draw_sprite(surface.sprite(), 50, 50);
        draw_sprite(spr::rating_star, 300, 50, {.scale = 0.3});
    });
    EXPECT_NE(at(50, 50), colour::blue) << "a surface keeps what it is painted with, so it waits for its pictures";

    for (int frame = 0; frame < 60 && at(300, 50) == colour::blue; ++frame) shoot();
    EXPECT_NE(at(300, 50), colour::blue);
}

TEST_F(DrawingElsewhere, ForeseeingDrawsNothingButHasThePicturesReadyForTheirFirstFrame)
{
    bool is_foreseen = false;
    paint([&] {
        draw_rectangle(screen_area, colour::blue);
        if (!std::exchange(is_foreseen, true)) {
            foresee([] {
                draw_rectangle({0, 0, 200, 200}, colour::red);
                draw_sprite(spr::rating_star, 300, 50, {.scale = 0.3});
                draw_text(400, 400, "Foreseen", {});
            });
        }
    });
    EXPECT_EQ(at(100, 100), colour::blue);
    EXPECT_EQ(at(300, 50), colour::blue);
    EXPECT_TRUE(std::ranges::none_of(drive.labels(), [](const Label& label) { return label.text == "Foreseen"; }));

    // Unforeseen, a picture reaches the window a frame or two after it is first drawn there.
    let_the_decoders_finish();
    paint([] {
        draw_rectangle(screen_area, colour::blue);
        draw_sprite(spr::rating_star, 300, 50, {.scale = 0.3});
    });
    EXPECT_NE(at(300, 50), colour::blue);
}

TEST_F(DrawingElsewhere, AForeseenPictureGoesToTheCardOnceDecodedRatherThanWhenFirstDrawn)
{
    // A shipped picture, and one that came over the network, which no cache of pictures knows.
    const Sprite star = spr::rating_star;
    const Sprite fetched = decode_sprite(files().read_shipped("sprites/icon_star.0.png").value_or(""));
    ASSERT_TRUE(fetched);
    bool is_foreseen = false;
    paint([&] {
        draw_rectangle(screen_area, colour::blue);
        if (is_foreseen) return;
        is_foreseen = true;
        foresee([&] {
            draw_sprite(star, 300, 50, {.scale = 0.3});
            draw_sprite(fetched, 500, 50);
        });
    });
    let_the_decoders_finish();
    const Sprite heart = spr::icon_heart;
    paint([&] { draw_sprite(heart, 50, 50); });
    for (int frame = 0; frame < 60 && at(50, 50) == colour::blue; ++frame) shoot();
    ASSERT_NE(at(50, 50), colour::blue);

    const auto version_of = [](const Sprite& sprite) { return sprite.picture().texture(0, 1, false)->version; };
    EXPECT_LT(version_of(star), version_of(heart)) << "the star's pixels waited beside its copy on the card";
    EXPECT_LT(version_of(fetched), version_of(heart)) << "the fetched picture's pixels waited beside its copy";
}

TEST_F(DrawingElsewhere, APicturePaintedOnASurfaceOrForeseenForOneHoldsOnlyTheCopyItIsPaintedWith)
{
    const Sprite foreseen = spr::town_1;
    const Sprite painted = spr::town_2;
    const Sprite shown = spr::icon_heart;
    bool is_foreseen = false;
    paint([&] {
        draw_rectangle(screen_area, colour::blue);
        draw_sprite(shown, 300, 300, {.scale = 0.3});
        if (!std::exchange(is_foreseen, true))
            foresee_for_surface([&] { draw_sprite(foreseen, 600, 300, {.scale = 0.3}); }, 1);
    });
    Surface surface(300, 300);
    surface.redraw([&] { draw_sprite(painted, 150, 150, {.scale = 0.3}); });
    let_the_decoders_finish();
    shoot();

    // Not asked for it, which would order it: a decoder may make it before the asking is over.
    const auto holds_whole = [](const Sprite& sprite) { return sprite.picture().holds_whole(0); };
    EXPECT_FALSE(holds_whole(foreseen)) << "a picture foreseen for a surface is painted at the size foreseen";
    EXPECT_FALSE(holds_whole(painted)) << "a surface is painted at one size";
    EXPECT_TRUE(holds_whole(shown)) << "a picture on the screen may be growing in";
}

// A picture shown whole on the screen, then painted at half size on a surface, as a game opening may.
TEST_F(DrawingElsewhere, ASurfaceIsPaintedAtOnceWithALargerCopyAtHand)
{
    const Sprite shown = spr::town_5;
    paint([&] {
        draw_rectangle(screen_area, colour::blue);
        draw_sprite(shown, 300, 300);
    });
    let_the_decoders_finish();
    shoot();
    ASSERT_TRUE(shown.picture().holds_whole(0));

    Surface surface(300, 300);
    const auto missing_at = [&](double scale) {
        const WithoutWaiting unwaited;
        surface.redraw([&] {
            draw_rectangle({0, 0, 300, 300}, colour::blue);
            draw_sprite(shown, 150, 150, {.scale = scale});
        });
        return unwaited.missing();
    };
    EXPECT_EQ(missing_at(0.5), 0) << "the whole copy paints it rather than a halved one waited for";
    paint([&] {
        draw_rectangle(screen_area, colour::red);
        draw_sprite(surface.sprite(Vec2{}), 0, 0);
    });
    EXPECT_NE(at(150, 150), colour::blue);
    EXPECT_NE(at(150, 150), colour::red);
    EXPECT_EQ(missing_at(0.3), 1) << "smaller than the screen would draw it from, the whole copy would lose detail";
}

TEST_F(DrawingElsewhere, APictureIsForeseenForASurfaceAtTheMagnificationItWillBePaintedAt)
{
    const Sprite foreseen_larger = spr::town_3;
    const Sprite foreseen_smaller = spr::town_4;
    foresee_for_surface([&] { draw_sprite(foreseen_larger, 0, 0, {.scale = 0.5}); }, 2);
    foresee_for_surface([&] { draw_sprite(foreseen_smaller, 0, 0, {.scale = 0.5}); }, 1);
    let_the_decoders_finish();
    shoot();

    // A town's picture is painted at twice the size as the camera comes close, and its buildings with it.
    const auto missing_when_painted_larger = [](const Sprite& sprite) {
        Surface surface(600, 600);
        const WithoutWaiting unwaited;
        surface.redraw([&] {
            const Placed enlarged({.xscale = 2, .yscale = 2});
            draw_sprite(sprite, 150, 150, {.scale = 0.5});
        });
        return unwaited.missing();
    };
    EXPECT_EQ(missing_when_painted_larger(foreseen_larger), 0);
    EXPECT_EQ(missing_when_painted_larger(foreseen_smaller), 1) << "foreseen at half its size, it has no whole copy";
}

// The town's ground, nearly four megapixels, goes to the card over several frames, as the other pictures of a frame
// do; it is drawn once it is whole, its last rows too.
TEST_F(DrawingElsewhere, APictureTooLargeForAFrameGoesToTheCardOverSeveralAndIsDrawnWhole)
{
    const Sprite ground = spr::city_back;
    const Sprite heart = spr::icon_heart;
    bool is_foreseen = false;
    paint([&] {
        draw_rectangle(screen_area, colour::blue);
        if (std::exchange(is_foreseen, true)) return;
        foresee([&] { draw_sprite(ground, 0, 0); });
    });
    let_the_decoders_finish();
    paint([&] { draw_sprite(heart, 50, 50); });
    for (int frame = 0; frame < 60 && at(50, 50) == colour::blue; ++frame) shoot();
    ASSERT_NE(at(50, 50), colour::blue);
    for (int frame = 0; frame < 6; ++frame) shoot();

    const auto version_of = [](const Sprite& sprite) { return sprite.picture().texture(0, 1, false)->version; };
    EXPECT_GT(version_of(ground), version_of(heart)) << "its last rows went to the card after the heart's frame";
    paint([&] {
        draw_rectangle(screen_area, colour::blue);
        draw_sprite(ground, 0, 0, {.scale = 0.25});
    });
    EXPECT_NE(at(2, 2), colour::blue);
    EXPECT_NE(at(screen.width / 2 - 4, screen.height / 2 - 4), colour::blue) << "its last band";
}

// As the town's ground is first drawn: a picture on the screen takes what the decoders have made of it within the same
// share of a frame, rather than the whole backdrop in the frame its decoder finishes.
TEST_F(DrawingElsewhere, APictureDrawnAsItIsDecodedGoesToTheCardAFramesShareAtATime)
{
    const Sprite ground = spr::city_back;
    paint([&] {
        draw_rectangle(screen_area, colour::blue);
        draw_sprite(ground, 0, 0);
    });
    let_the_decoders_finish();
    int frames = 0;
    for (; frames < 60 && at(5, 5) == colour::blue; ++frames) shoot();
    EXPECT_GE(frames, 3) << "3.7 megapixels go in bands of a megapixel, and the picture is drawn once whole";
    EXPECT_LT(frames, 60);
}

// As the town layer does with its objects: it goes on, and sketches again once the decoders are done.
// A screen that opens loads its pictures from files in the frame that makes it: only their headers are read then, and
// the pixels are decoded as they are first drawn, which the game does on its decoders. A file whose pixels are damaged
// behind a whole header is a fault only then, and draws nothing.
TEST_F(Drawing, APictureFromAFileIsDecodedOnlyAsItIsFirstDrawn)
{
    Bitmap plain(64, 36);
    std::ranges::fill(plain.pixels, Pixel{200, 40, 40, 255});
    save_png(plain, folder.path() / "plain.png");
    const std::string whole = read_file(folder.path() / "plain.png").value();
    ASSERT_TRUE(files().write("plain.png", whole, Files::Care::replaceable));
    ASSERT_TRUE(files().write("cut.png", whole.substr(0, 40), Files::Care::replaceable));

    const Sprite loaded = load_sprite("plain.png", 2);
    EXPECT_EQ(std::tuple(loaded.width, loaded.height, loaded.frames), std::tuple(32.0, 36.0, 2));
    const Sprite cut = load_sprite("cut.png");
    ASSERT_TRUE(cut) << "its header is whole";
    EXPECT_EQ(std::pair(cut.width, cut.height), std::pair(64.0, 36.0));
    EXPECT_TRUE(drive.take_faults().empty());

    paint([&] {
        draw_rectangle(screen_area, colour::blue);
        draw_sprite(loaded, 300, 100, {.frame = 1});
    });
    for (int frame = 0; frame < 60 && at(300, 100) == colour::blue; ++frame) shoot();
    EXPECT_EQ(at(300, 100), rgb(0xC82828));

    Game& game = Game::current();
    create<Painter>()->paint = [&] { draw_sprite(cut, 600, 100); };
    for (int frame = 0; frame < 5 && game.faults.empty(); ++frame) game.run_frame(true);
    EXPECT_THAT(drive.take_faults(), testing::ElementsAre(testing::HasSubstr("cut.png")));
    shoot();
    EXPECT_EQ(at(600, 100), colour::blue);
}

TEST_F(DrawingElsewhere, ASurfaceThatMustNotWaitCountsThePicturesStillDecoding)
{
    // Pictures a decoder takes milliseconds over: a small icon may be decoded before the surface looks again.
    Surface surface(100, 100);
    const auto missing = [&] {
        const WithoutWaiting unwaited;
        surface.redraw([] {
            draw_sprite(spr::town_6, 50, 50);
            draw_sprite(spr::town_7, 50, 50, {.scale = 0.3});
        });
        return unwaited.missing();
    };
    EXPECT_EQ(missing(), 2);
    EXPECT_TRUE(are_pictures_decoding() || missing() == 0);
    let_the_decoders_finish();
    EXPECT_EQ(missing(), 0);
    paint([&] { draw_sprite(surface.sprite(), 50, 50); });
    bool painted = false;
    for (int y = 0; y < 100 && !painted; ++y)
        for (int x = 0; x < 100 && !painted; ++x) painted = at(x, y) != Colour{0, 0, 0};
    EXPECT_TRUE(painted);
}

// As the splash covers the scenery of the front door, which stands ready behind it.
TEST_F(DrawingElsewhere, WhatACoverHidesIsNotDrawnButStandsReadyTheMomentTheCoverGoes)
{
    create<Painter>(0, 0, 0)->paint = [] {
        draw_sprite(spr::rating_star, 300, 50, {.scale = 0.3});
        draw_text(400, 400, "Behind", {});
    };
    const auto cover = create<Painter>(0, 0, -1);
    cover->covers_screen = true;
    cover->paint = [] { draw_rectangle(screen_area, colour::blue); };
    shoot();
    EXPECT_EQ(drive.game().canvas.picture().commands.size(), 1U) << "the cover alone";
    EXPECT_TRUE(std::ranges::none_of(drive.labels(), [](const Label& label) { return label.text == "Behind"; }));

    let_the_decoders_finish();
    cover->destroy();
    shoot();
    EXPECT_NE(at(300, 50), colour::black) << "its picture was ordered while it was hidden";
    EXPECT_TRUE(std::ranges::any_of(drive.labels(), [](const Label& label) { return label.text == "Behind"; }));
}

// A sprite is drawn only where its frame shows anything, in bands of rows each as wide as they show: the card fills
// fewer pixels, and the screen shows what the whole frame would show, as a surface holding the same pixels, which is
// drawn whole, shows it.
TEST_F(Drawing, ASpriteDrawsOnlyThePartsOfItsFrameThatShowAndPutsTheSamePixels)
{
    struct Case {
        Sprite sprite;
        Look look;
    };
    const Sprite heart = spr::icon_heart;
    const Sprite building = spr::town_1; // Round its walls and roof the frame is empty.
    const Case cases[] = {{heart, {}},
                          {heart, {.scale = 0.6}},
                          {heart, {.scale = 0.8, .angle = 30}},
                          {heart, {.scale = 1.3, .tint = colour::yellow}},
                          {building, {.frame = 1, .scale = 0.5}},
                          {building, {.frame = 2, .scale = 0.5, .yscale = -1}}};
    for (const auto& [sprite, look] : cases) {
        Surface copy(to_int(sprite.width), to_int(sprite.height));
        copy.redraw([&] { draw_sprite(sprite, sprite.origin.x, sprite.origin.y, {.frame = look.frame}); });
        const Sprite whole = copy.sprite(sprite.origin);
        Look once = look;
        once.frame = 0;
        for (Painter* painter : all<Painter>()) painter->destroy();
        paint([&] {
            draw_rectangle(screen_area, colour::blue);
            draw_sprite(sprite, 300, 300, look);
            draw_sprite(whole, 900, 300, once);
        });
        const DrawList& drawn = drive.game().canvas.picture();
        const auto box_area = [&](std::size_t command) {
            const auto box = drawn.bounds_of(command);
            return box ? box->width * box->height : 0;
        };
        const auto filled = [&](std::size_t command) {
            const std::size_t first = drawn.commands[command - 1].vertices_end;
            double area = 0;
            for (std::size_t i = drawn.commands[command - 1].indices_end; i + 2 < drawn.commands[command].indices_end;
                 i += 3) {
                const Vertex& a = drawn.vertices[first + drawn.indices[i]];
                const Vertex& b = drawn.vertices[first + drawn.indices[i + 1]];
                const Vertex& c = drawn.vertices[first + drawn.indices[i + 2]];
                area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
            }
            return area;
        };
        ASSERT_EQ(drawn.commands.size(), 3U);
        EXPECT_LT(box_area(1), box_area(2)) << sprite.name << " at scale " << look.scale;
        // Turned, a sprite is drawn in one part, for the edges that two parts share might both take a pixel.
        // One part would fill nearly all of its box; a small picture is split less, each part costing the card more.
        if (look.angle == 0) {
            EXPECT_LT(filled(1), (sprite == building ? 0.7 : 0.9) * box_area(1))
                << sprite.name << " at scale " << look.scale;
        }
        // A turned copy may round a colour of its edge a level apart, where the card's sums reach it otherwise.
        int differing = 0;
        int most = 0;
        for (int dy = -250; dy < 250; ++dy) {
            for (int dx = -250; dx < 250; ++dx) {
                const Pixel a = screen.at(300 + dx, 300 + dy);
                const Pixel b = screen.at(900 + dx, 300 + dy);
                const int apart =
                    std::max({std::abs(a.red - b.red), std::abs(a.green - b.green), std::abs(a.blue - b.blue)});
                differing += apart > 0;
                most = std::max(most, apart);
            }
        }
        EXPECT_LE(most, look.angle == 0 ? 0 : 1)
            << differing << " pixels differ for " << sprite.name << " at scale " << look.scale;
    }
}

TEST_F(Drawing, APictureLeftUndrawnOrReleasedGivesItsCardCopyBackAndComesAgainWhenDrawn)
{
    const auto version_of = [](const SpriteAsset& sprite) {
        return Sprite(sprite).picture().texture(0, 1, false)->version;
    };
    bool shows_star = true;
    Surface surface(100, 100);
    surface.redraw([] { draw_sprite(spr::icon_heart, 50, 50); });
    paint([&] {
        draw_rectangle(screen_area, colour::blue);
        if (shows_star) draw_sprite(spr::rating_star, 300, 50, {.scale = 0.3});
    });
    const std::uint64_t star = version_of(spr::rating_star);
    const std::uint64_t heart = version_of(spr::icon_heart);
    shows_star = false;
    // Its age counts in frames drawn on the window: a game that is not looked at keeps everything.
    drive.wait(12s);
    EXPECT_EQ(version_of(spr::rating_star), star);
    for (int frame = 0; frame < frames_in(12s); ++frame) drive.game().run_frame(true);
    shows_star = true;
    shoot();
    EXPECT_NE(at(300, 50), colour::blue);
    EXPECT_NE(version_of(spr::rating_star), star) << "decoded again";
    EXPECT_EQ(version_of(spr::icon_heart), heart) << "a surface may need its pictures again at once for a change";

    const std::uint64_t shown_again = version_of(spr::rating_star);
    release_pixels(spr::rating_star);
    release_pixels(spr::icon_heart);
    shoot();
    EXPECT_NE(at(300, 50), colour::blue);
    EXPECT_NE(version_of(spr::rating_star), shown_again) << "released at once, and decoded again";
    EXPECT_EQ(version_of(spr::icon_heart), heart) << "what a surface is painted with stays";
}

TEST_F(Drawing, EmojiKeepTheirColoursAndChineseLettersAreNoBoxes)
{
    paint([] {
        draw_rectangle(screen_area, colour::blue);
        draw_text(100, 100, "😀", {.size = 80, .colour = colour::ink, .outline = 3});
        draw_text(300, 100, "李", {.size = 80, .colour = colour::ink});
        draw_text(500, 100, "龙", {.size = 80, .colour = colour::ink});
    });
    const auto yellow = [](Colour c) { return c.red > 200 && c.green > 150 && c.blue < 120; };
    int yellow_pixels = 0;
    int differing_pixels = 0;
    for (int y = 50; y < 150; ++y) {
        for (int x = 50; x < 150; ++x) {
            yellow_pixels += yellow(at(x, y));
            differing_pixels += at(x + 200, y) != at(x + 400, y);
        }
    }
    EXPECT_GT(yellow_pixels, 500) << "the smiling face is yellow, not tinted with ink";
    EXPECT_GT(differing_pixels, 200) << "two boxes would look the same";
    drive.shot("scripts.png");
}

// Burmese hangs its medials deep under a line and sets its vowels high over it. Where a text of two lines sets its
// second, that line's highest vowel stays below the first line's deepest medial.
TEST_F(Drawing, LinesOfBurmeseDoNotTouch)
{
    const std::string deep = "ကျွန့်ုပ် ရှုပ်ထွေး";
    const std::string high = "ဒီကိုင် ဆီးဖြိုး";
    const TextStyle style{.size = 48, .colour = colour::ink, .halign = HAlign::left, .valign = VAlign::top};
    const double pitch = measure_text(deep + "#" + high, style).y - measure_text(deep, style).y;
    ASSERT_GT(pitch, 0);
    paint([&] {
        draw_rectangle(screen_area, colour::white);
        draw_text(40, 100, deep, style);
        draw_text(680, 100 + pitch, high, style);
    });
    const auto inked_rows = [&](int left) {
        std::vector<int> rows;
        for (int y = 20; y < 400; ++y)
            for (int x = left; x < left + 560; ++x)
                if (at(x, y) != Colour{255, 255, 255}) {
                    rows.push_back(y);
                    break;
                }
        return rows;
    };
    const std::vector<int> first = inked_rows(40);
    const std::vector<int> second = inked_rows(680);
    ASSERT_FALSE(first.empty() || second.empty()) << "both lines are drawn";
    EXPECT_LT(first.back(), second.front()) << "the deepest medial of the first line reaches into the second";
    drive.shot("burmese_lines.png");
}

// A box as high as a line holds the line's marks: Burmese's reached out of the box of a name into the line under it.
TEST_F(Drawing, ABoxThatHoldsALineHoldsItsMarks)
{
    const std::string texts[] = {"မြို့တော်ဝန် 10", "ဝင်ခဲ့သည်: 5/1/2026", "Mayor Mia 10", "सूर्य नगर"};
    constexpr double box_height = 40;
    const auto top_of = [](int row) { return 60.0 + 100 * row; };
    paint([&] {
        draw_rectangle(screen_area, colour::white);
        for (int row = 0; row < 4; ++row)
            draw_text(100, top_of(row) + box_height / 2, texts[row],
                      {.size = 30, .colour = colour::ink, .halign = HAlign::left, .max_height = box_height});
    });
    for (int row = 0; row < 4; ++row) {
        int highest = 720, lowest = -1;
        for (int y = static_cast<int>(top_of(row)) - 30; y < top_of(row) + box_height + 30; ++y)
            for (int x = 100; x < 700; ++x)
                if (at(x, y) != Colour{255, 255, 255}) {
                    highest = std::min(highest, y);
                    lowest = std::max(lowest, y);
                    break;
                }
        ASSERT_GE(lowest, 0) << texts[row] << " is drawn";
        EXPECT_GE(highest, top_of(row) - 1) << texts[row] << " reaches over its box";
        EXPECT_LE(lowest, top_of(row) + box_height) << texts[row] << " reaches under its box";
    }
    drive.shot("marks_in_boxes.png");
}

// Hebrew and Arabic are drawn, and from the right: the first letter of a word stands at its right end, and the first
// word of a line at the right of the next.
TEST_F(Drawing, HebrewAndArabicAreDrawnFromTheRight)
{
    paint([] {
        draw_rectangle(screen_area, colour::white);
        const TextStyle from_left{.size = 80, .colour = colour::ink, .halign = HAlign::left};
        const TextStyle from_right{.size = 80, .colour = colour::ink, .halign = HAlign::right};
        draw_text(100, 80, "א", from_left);
        draw_text(100, 200, "אב", from_left);
        draw_text(100, 320, "גד", from_left);
        draw_text(100, 440, "אב גד", from_left);
        draw_text(900, 80, "א", from_right);
        draw_text(900, 200, "אב", from_right);
        draw_text(900, 440, "אב גד", from_right);
        draw_text(700, 600, "ع", from_left);
        draw_text(900, 600, "ق", from_left);
    });
    // Pixels that differ between two bands 30 wide, at the same height in two rows.
    const auto differing = [&](int x, int first_row, int second_row) {
        int count = 0;
        for (int dy = -40; dy < 40; ++dy)
            for (int dx = 0; dx < 30; ++dx) count += at(x + dx, first_row + dy) != at(x + dx, second_row + dy);
        return count;
    };
    const auto inked = [&](int x, int row) {
        int count = 0;
        for (int dy = -40; dy < 40; ++dy)
            for (int dx = 0; dx < 30; ++dx) count += at(x + dx, row + dy) != Colour{255, 255, 255};
        return count;
    };
    ASSERT_GT(inked(900 - 30, 80), 100) << "the letter is drawn";
    EXPECT_LT(differing(900 - 30, 80, 200), 20) << "the first letter stands at the right end";
    EXPECT_GT(differing(100, 80, 200), 100) << "and not at the left";
    EXPECT_LT(differing(100, 320, 440), 20) << "the second word stands at the left";
    EXPECT_LT(differing(900 - 30, 200, 440), 20) << "the first at the right";
    EXPECT_GT(inked(700, 600), 100) << "an Arabic letter is drawn";
    int arabic_differing = 0;
    for (int dy = -40; dy < 40; ++dy)
        for (int dx = 0; dx < 40; ++dx) arabic_differing += at(700 + dx, 600 + dy) != at(900 + dx, 600 + dy);
    EXPECT_GT(arabic_differing, 100) << "two boxes would look the same";
    drive.shot("right_to_left.png");
}

// The interface font sets its four with twice the room of the other figures; drawn, it stands as close to its
// neighbour as they do.
TEST_F(Drawing, TheFourStandsAsCloseToItsNeighbourAsTheOtherFigures)
{
    paint([] {
        draw_rectangle(screen_area, colour::white);
        draw_text(100, 100, "44", {.size = 100, .colour = colour::ink, .halign = HAlign::left});
        draw_text(100, 300, "00", {.size = 100, .colour = colour::ink, .halign = HAlign::left});
        draw_text(100, 500, "1,444", {.size = 100, .colour = colour::ink, .halign = HAlign::left});
    });
    // The widest run of blank columns between the first and the last inked one of a line.
    const auto widest_gap = [this](int middle) {
        int widest = 0;
        int blank = 0;
        bool begun = false;
        for (int x = 0; x < screen.width; ++x) {
            bool inked = false;
            for (int y = middle - 60; y < middle + 60; ++y) inked = inked || at(x, y) != colour::white;
            if (inked) {
                widest = begun ? std::max(widest, blank) : widest;
                begun = true;
                blank = 0;
            } else {
                ++blank;
            }
        }
        return widest;
    };
    EXPECT_LE(widest_gap(100), widest_gap(300) + 3);
    EXPECT_LE(widest_gap(500), widest_gap(300) + 3);
    drive.shot("figures.png");
}

// What is taken off the sides of the figures that stand too far apart is a pixel or less at the sizes of timers,
// prices and counts; it must not be lost in rounding, or "6d:23h:54m" reads "6d:23h:5 4m". A row of such figures then
// covers the width that it was laid out in.
TEST_F(Drawing, RowsOfFiguresCoverTheirLaidOutWidthAtSmallSizes)
{
    const std::vector<double> sizes = {12, 14, 16, 18, 20, 22, 24, 28, 32, 40};
    for (const std::string_view figures : {"4444444444", "1587158715"}) {
        // The drawing is kept and drawn again after this round of the loop: it holds its own figures.
        paint([&sizes, figures] {
            draw_rectangle(screen_area, colour::white);
            double y = 10;
            for (const double size : sizes) {
                draw_text(100, y, figures,
                          {.size = size, .colour = colour::ink, .halign = HAlign::left, .valign = VAlign::top});
                y += 60;
            }
        });
        double y = 10;
        for (const double size : sizes) {
            int first = -1;
            int last = -1;
            for (int x = 0; x < screen.width; ++x) {
                bool inked = false;
                for (int row = static_cast<int>(y); row < static_cast<int>(y + 1.25 * size); ++row)
                    inked = inked || at(x, row) != colour::white;
                if (!inked) continue;
                first = first < 0 ? x : first;
                last = x;
            }
            const double laid_out = measure_text(figures, {.size = size}).x;
            EXPECT_LE(last - first + 1, laid_out + 2) << figures << " at " << size << " px to the em";
            y += 60;
        }
    }
    drive.shot("figures_small.png");
}

TEST(Bitmaps, HalvingAveragesFourPixelsAndKeepsASideOfOne)
{
    Bitmap wide(3, 1);
    wide.pixels = {{200, 0, 0, 200}, {100, 100, 0, 255}, {0, 0, 0, 0}};
    const Bitmap half = halved(wide);
    ASSERT_EQ(std::pair(half.width, half.height), std::pair(1, 1));
    EXPECT_EQ(half.at(0, 0), (Pixel{150, 50, 0, 228}));

    Bitmap square(4, 4);
    square.at(1, 1) = {255, 255, 255, 255};
    const Bitmap quarter = halved(halved(square));
    EXPECT_EQ(quarter.at(0, 0), (Pixel{16, 16, 16, 16}));

    EXPECT_EQ(whitened(wide).pixels, (Bitmap::Pixels{{200, 200, 200, 200}, {255, 255, 255, 255}, {}}));
}

// The size that a file's header gives is the one its pixels have; a JPEG's frame header comes after segments of other
// kinds. No header, a cut one or a side longer than a picture may be gives none.
TEST(Bitmaps, AHeaderGivesTheSizeOfThePixelsThatFollowIt)
{
    const std::string png = read_file(shipped_content_folder() / "sprites/icon_star.0.png").value_or("");
    const std::optional<Bitmap> pixels = decode_bitmap(png);
    ASSERT_TRUE(pixels);
    const std::optional<BitmapSize> size = bitmap_size(png);
    ASSERT_TRUE(size);
    EXPECT_EQ(std::pair(size->width, size->height), std::pair(pixels->width, pixels->height));

    // The start, a segment of the application's, a byte that fills, then the frame: 8 bits, 300 high, 400 wide.
    const std::string jpeg("\xFF\xD8"
                           "\xFF\xE0\x00\x06JFIF"
                           "\xFF\xFF\xC0\x00\x11\x08\x01\x2C\x01\x90\x03",
                           21);
    const std::optional<BitmapSize> photo = bitmap_size(jpeg);
    ASSERT_TRUE(photo);
    EXPECT_EQ(std::pair(photo->width, photo->height), std::pair(400, 300));

    std::string huge = png;
    huge.replace(16, 4, std::string("\0\0\x23\x28", 4)); // 9,000 pixels wide
    for (const std::string& none : {png.substr(0, 20), jpeg.substr(0, 18), huge,
                                    std::string("not a picture at all, though long enough"), std::string()})
        EXPECT_FALSE(bitmap_size(none)) << none.size() << " bytes";
}

TEST(Text, WrapsAndShrinksToItsBox)
{
    Driver drive{empty_stage()};
    const std::string text = "The quick brown fox jumps over the extraordinarily lazy dog";
    const Vec2 wrapped = measure_text(text, {.wrap_width = 300});
    EXPECT_LE(wrapped.x, 300);
    EXPECT_GE(wrapped.y, 3 * line_height({}));

    const Vec2 boxed = measure_text(text, {.wrap_width = 100, .max_height = 60});
    EXPECT_LE(boxed.x, 100.001);
    EXPECT_LE(boxed.y, 60.001);
    EXPECT_EQ(measure_text("a#b").y, 2 * measure_text("a#b", {.literal = true}).y);
}

TEST(Text, ADashBetweenWordsEndsItsLineAndNeverBeginsOne)
{
    Driver drive{empty_stage()};
    const std::string text = "orange - grapes - lemon - watermelon \u2013 pear";
    // Every width at which some break falls next to a dash.
    for (double width = 60; width <= 420; width += 7) {
        const std::vector<std::string> lines = text_lines(text, {.size = 36, .wrap_width = width});
        std::string joined;
        for (const std::string& line : lines) {
            EXPECT_FALSE(line.starts_with("-") || line.starts_with("\u2013")) << width << ": " << line;
            joined += (joined.empty() ? "" : " ") + line;
        }
        EXPECT_EQ(joined, text) << width;
    }
    EXPECT_EQ(text_lines("a - b", {.wrap_width = 0}), std::vector<std::string>{"a - b"});
}

TEST(Text, ConjunctsAreShaped)
{
    Driver drive{empty_stage()};
    // Three characters that join into one letter, narrower than the two consonants side by side.
    EXPECT_LT(measure_text("क्ष").x, measure_text("कष").x * 0.8);
    EXPECT_LT(measure_text("ক্ষ").x, measure_text("কষ").x * 0.8);
    EXPECT_LT(measure_text("క్ష").x, measure_text("కష").x * 0.8);
    EXPECT_LT(measure_text("က္က").x, measure_text("ကက").x * 0.8);
}

// Typing adds to the end of a line as it was written, so the caret stands on the far side of the last character as
// that character reads: at its right in Latin, at its left in Hebrew, wherever the mixed line set it.
TEST(Text, TheCaretFollowsTheLastCharacterInItsDirection)
{
    Driver drive{empty_stage()};
    const TextStyle style{.size = 40};
    const auto width = [&](std::string_view text) { return measure_text(text, style).x; };
    const double left = 100;
    const struct {
        std::string_view line;
        std::size_t characters;
        double x; // From the left of the line.
        bool leftwards;
    } cases[] = {
        {"Priya", 5, width("Priya"), false},
        {"Priya", 0, 0, false},
        {"שלום", 4, 0, true},
        {"שלום", 1, width("שלום") - width("ש"), true},
        {"שלום", 0, width("שלום"), true},
        // Begun in Latin, the line reads from the left, and the Hebrew word from its own right after "Priya ".
        {"Priya שלום", 10, width("Priya "), true},
        {"Priya שלום", 7, width("Priya שלום") - width("ש"), true},
        {"Priya שלום", 6, width("Priya "), false},
        {"Priya שלום", 5, width("Priya"), false},
        // Begun in Hebrew, it reads from the right, and "Priya" stands at its left end.
        {"שלום Priya", 10, width("Priya"), false},
        {"שלום Priya", 4, width("Priya "), true},
        {"مرحبا", 5, 0, true},
    };
    for (const auto& [line, characters, x, leftwards] : cases) {
        const Vec2 size = measure_text(line, style);
        const Caret caret = caret_in_line({left, 0, size.x, size.y}, line, characters, style);
        EXPECT_NEAR(caret.x, left + x, 1.5) << line << " after " << characters;
        EXPECT_EQ(caret.leftwards, leftwards) << line << " after " << characters;
    }
    // A line that shrank to fit its box keeps the caret within what was drawn.
    const Vec2 size = measure_text("שלום", style);
    EXPECT_NEAR(caret_in_line({left, 0, size.x / 2, size.y / 2}, "שלום", 1, style).x,
                left + (width("שלום") - width("ש")) / 2, 1);
}

TEST(Sprites, AMaskIsHitOnlyWhereItShows)
{
    Driver drive{empty_stage()};
    const auto star = create<Listener>(200, 200);
    star->sprite_index = spr::rating_star;
    star->shape = Shape::mask;
    EXPECT_TRUE(star->contains({200, 200}));
    EXPECT_FALSE(star->contains({150, 150}));
}

} // namespace
} // namespace wb
