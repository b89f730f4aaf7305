#include "minigames/sentences/conveyor/gui_mg_8.hpp"

#include "support/seen.hpp"
#include "ui/buttons/close_buttons.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"

#include <algorithm>

namespace wb {
namespace {

/// The warehouse's lamps are yellow, in two shades; nothing else at the top of the conveyor's screen is.
bool lamp_yellow(Pixel pixel)
{
    return pixel.red > 240 && pixel.green > 170 && pixel.green < 230 && pixel.blue < 170;
}

constexpr int lamp_width = 66; ///< Of 68, short of the smoothed edges.

using ConveyorScene = SeenTest;

TEST_F(ConveyorScene, BothLampsShowBesideTheCloseButtonWhichStillAsksToLeave)
{
    gui_mg_8& game = *open_minigame(drive, 8).as<gui_mg_8>();
    drive.until([&] { return bool(game.solo_button); }, "the choice of play alone");
    drive.wait(0.4s);
    drive.tap(game.solo_button);
    drive.until([&] { return game.phase == gui_mg_8::Phase::round; }, "the first round", 20s);
    drive.wait(1s);
    const Bitmap screen = shoot("mg8_lamps.png");

    // Each half of the ceiling holds a lamp seen from side to side: its yellow spans a lamp's width of columns.
    const auto widest_lamp = [&](int from, int to) {
        int widest = 0;
        for (int x = from, run = 0; x < to; ++x) {
            bool yellow = false;
            for (int y = 0; y < 90 && !yellow; ++y) yellow = lamp_yellow(screen.at(x, y));
            run = yellow ? run + 1 : 0;
            widest = std::max(widest, run);
        }
        return widest;
    };
    EXPECT_GE(widest_lamp(0, screen.width / 2), lamp_width);
    EXPECT_GE(widest_lamp(screen.width / 2, screen.width), lamp_width);

    drive.tap(game.quit_button);
    drive.until<p_gui_user_confirm>(3s);
}

} // namespace
} // namespace wb
