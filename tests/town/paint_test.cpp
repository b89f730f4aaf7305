/*
 * Draws one house on a dark ground in a given paint, takes a screenshot and counts the nearly
 * white pixels in it. White paint is then told from no paint by how far the counts lie apart, and
 * its two stored forms by how close they are.
 */
#include "drive/scratch_folder.hpp"
#include "platform/bitmap.hpp"
#include "platform/files.hpp"
#include "support/stage.hpp"
#include "town/images.hpp"

#include <gtest/gtest.h>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace wb {
namespace {

constexpr int house = 2;
constexpr Rect picture{100, 100, 300, 300};

class Painter : public Kind<Painter> {
public:
    Colour paint;

private:
    void on_draw_interface() override
    {
        // Covers the screen first, so that the pixels counted as white can come from the house
        // alone.
        draw_rectangle(screen_area, colour::ink);
        draw_town_picture(house, 1, picture, paint);
    }
};

/// How many pixels of the house are nearly white, as the house is drawn in that paint.
int white_pixels(Colour paint)
{
#ifdef __SANITIZE_ADDRESS__
    const __lsan::ScopedDisabler graphics_drivers_leak;
#endif
    const ScratchFolder folder;
    // The empty room_start leaves the stage to the Painter created next.
    Driver drive{{.shots = folder.path(), .room_start = [] {}}};
    create<Painter>()->paint = paint;
    drive.shot("house.png");
    const Bitmap screen = decode_bitmap(read_file(folder.path() / "house.png").value()).value();
    int count = 0;
    for (int y = picture.y; y < picture.y + picture.height; ++y) {
        for (int x = picture.x; x < picture.x + picture.width; ++x) {
            const auto pixel = screen.at(x, y);
            // The comparison adds 1 or 0. The bound of 235 lets 254 and 255 count alike.
            count += pixel.red > 235 && pixel.green > 235 && pixel.blue > 235;
        }
    }
    return count;
}

TEST(TownPaint, WhitePaintShowsAlikeInBothOfItsStoredForms)
{
    // Pure white means unpainted, so the paint panel stores white as 254, 254, 254; older saves hold 254, 255, 255.
    const int unpainted = white_pixels(colour::white);
    const int white = white_pixels({254, 254, 254});
    // 5000 of the 300 x 300 = 90,000 pixels looked at.
    EXPECT_GT(white, unpainted + 5000);
    EXPECT_NEAR(white, white_pixels({254, 255, 255}), 100) << "both are drawn as white paint";
    EXPECT_LT(white_pixels({63, 167, 245}), unpainted + 500) << "other paint tints, and is not white";
}

} // namespace
} // namespace wb
