#include "minigames/cards/board/p_card_game.hpp"

#include "platform/display.hpp"
#include "support/seen.hpp"
#include "ui/buttons/btn_parent.hpp"

namespace wb {
namespace {

/// Where a duel shows the opponent, at the board's upper right, short of the board's rounded corner. Alone, the
/// learner sees only the sky there, which changes from top to bottom and not from side to side.
constexpr PixelBox opponents_corner{900, 24, 240, 104};

/// The two games on picture cards that a learner also plays alone, seen on the screen.
class SoloCardBoard : public SeenTest, public testing::WithParamInterface<int> {};

TEST_P(SoloCardBoard, ShowsNoOpponentWhereADuelHasOne)
{
    const int mg = GetParam();
    p_card_game& game = *open_minigame(drive, mg).as<p_card_game>();
    drive.until([&] { return game.solo_button && game.solo_button->can_click; }, "the solo button");
    drive.tap(game.solo_button);
    drive.until([&] { return game.gameplay_state == p_card_game::playing; }, "the play");
    drive.wait(1s);
    const Bitmap screen = shoot("playing.png");

    int drawn = 0;
    for (int y = opponents_corner.y; y < opponents_corner.y + opponents_corner.height; ++y) {
        const Pixel sky = screen.at(opponents_corner.x - 10, y);
        for (int x = opponents_corner.x; x < opponents_corner.x + opponents_corner.width; ++x)
            drawn += screen.at(x, y) != sky;
    }
    EXPECT_EQ(drawn, 0) << "pixels of the corner where something stands in front of the sky";
}

INSTANTIATE_TEST_SUITE_P(Games, SoloCardBoard, testing::Values(4, 5),
                         [](const testing::TestParamInfo<int>& info) { return "mg" + std::to_string(info.param); });

} // namespace
} // namespace wb
