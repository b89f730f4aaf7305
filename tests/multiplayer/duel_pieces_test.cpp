#include "art/cards.hpp"
#include "core/layers.hpp"
#include "multiplayer/pieces/duel_pieces.hpp"
#include "support/stage.hpp"

#include <algorithm>

namespace wb {
namespace {

// The face's lip, below which a name reads as run over the card's edge.
constexpr double lip = 11;

// A play-mode card's name stands on its foot, on one line or on two: Burmese "Play alone" wrapped its second line
// over the card's lower edge.
TEST(PlayModeCards, ANameStaysOnTheCardsFoot)
{
    Driver drive{empty_stage()};
    for (const std::string text : {"Play alone", "Duel", "တစ်ယောက်တည်း ကစားရန်", "ఒంటరిగా ఆడు"}) {
        const auto card = createButtonTargeted<btn_play_mode>(
            640, 360, layer_gui_elements, {}, {.text = text, .sprite = spr::cards_play_mode, .frame = play_mode::solo});
        card->draw_texts = true;
        card->text_yoff = 82;
        card->text_size = 34;
        drive.wait(1s);
        const std::vector<Label> labels = drive.labels();
        const auto label = std::ranges::find(labels, text, &Label::text);
        ASSERT_NE(label, labels.end()) << text;
        const Rect face = card->bounds();
        EXPECT_LE(label->area.bottom(), face.bottom() - lip) << text;
        EXPECT_GE(label->area.x, face.x) << text;
        EXPECT_LE(label->area.right(), face.right()) << text;
        // Below the middle of the picture window: on its empty lower edge at most.
        EXPECT_GE(label->area.y, face.centre().y) << text;
        destroy_instance(card);
        drive.step();
    }
}

} // namespace
} // namespace wb
