#include "art/kit.hpp"
#include "drive/scratch_folder.hpp"
#include "platform/bitmap.hpp"
#include "platform/files.hpp"
#include "runtime/draw_text.hpp"
#include "support/stage.hpp"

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

class Drawing : public testing::Test {
protected:
    void paint(std::function<void()> picture)
    {
        create<Painter>()->paint = std::move(picture);
        drive.shot("screen.png");
        screen = decode_bitmap(read_file(folder.path() / "screen.png").value()).value();
    }

    Colour at(int x, int y) const { return {screen.at(x, y).red, screen.at(x, y).green, screen.at(x, y).blue}; }

#ifdef __SANITIZE_ADDRESS__
    __lsan::ScopedDisabler graphics_drivers_leak;
#endif
    ScratchFolder folder;
    Driver drive{{.shots = folder.path(), .room_start = [] {}}};
    Bitmap screen;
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

TEST(Text, ConjunctsAreShaped)
{
    Driver drive{empty_stage()};
    // Three characters that join into one letter, narrower than the two consonants side by side.
    EXPECT_LT(measure_text("क्ष").x, measure_text("कष").x * 0.8);
    EXPECT_LT(measure_text("ক্ষ").x, measure_text("কষ").x * 0.8);
    EXPECT_LT(measure_text("క్ష").x, measure_text("కష").x * 0.8);
    EXPECT_LT(measure_text("က္က").x, measure_text("ကက").x * 0.8);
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
