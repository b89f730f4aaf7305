#include "minigames/cards/board/p_card_game.hpp"

#include "core/globals.hpp"
#include "drive/virtual_speech.hpp"
#include "minigames/cards/board/btn_image_object.hpp"
#include "multiplayer/enemy_player.hpp"
#include "multiplayer/pieces/duel_cards.hpp"
#include "multiplayer/pieces/duel_emotes.hpp"
#include "multiplayer/pieces/duel_pieces.hpp"
#include "platform/display.hpp"
#include "player/_player.hpp"
#include "runtime/values.hpp"
#include "support/layout.hpp"
#include "support/seen.hpp"
#include "support/word_game.hpp"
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

/// The two games on picture cards that a learner plays as a duel: their search, seen on the screen.
class CardDuelSearch : public WordGameTest, public testing::WithParamInterface<int> {
protected:
    /// Where the text is drawn, or nothing when it is not.
    std::optional<Rect> where(std::string_view text)
    {
        for (const Label& label : drive.labels())
            if (label.text == text) return label.area;
        return std::nullopt;
    }

    /// The text is drawn on the large card of the learner or of the opponent. The board's own panels behind show the
    /// names too, smaller.
    bool on_card(std::string_view text, bool learners)
    {
        return std::ranges::any_of(drive.labels(), [&](const Label& label) {
            return label.text == text && within(label.area, duel_card(learners), 4);
        });
    }
};

TEST_P(CardDuelSearch, ShowsBothPlayersInLargeUntilTheCardsAreDealt)
{
    const int mg = GetParam();
    p_card_game& game = *open_minigame(drive, mg).as<p_card_game>();
    drive.until([&] { return game.duel_button && game.duel_button->can_click; }, "the duel button");
    // The learner has switched the buttons' speech off; the choice of a game still reads itself aloud.
    global().button_speak = false;
    drive.speech().spoken.clear();
    drive.tap(game.duel_button);
    drive.until([&] { return game.btn_cancel && game.btn_cancel->can_click; }, "the search");
    EXPECT_TRUE(std::ranges::any_of(drive.speech().spoken, [](const Utterance& said) { return said.text == "duel"; }));
    drive.shot("mg" + std::to_string(mg) + "_duel_search.png");

    const std::string own_name = to_upper(the<_player>().s_curent_acc_chat);
    EXPECT_TRUE(on_card(own_name, true));
    EXPECT_TRUE(on_card("Offline", true)) << "the learner plays offline";
    EXPECT_TRUE(on_card("??????", false));
    EXPECT_TRUE(on_card("------", false));
    // The large cards stand over the board alone: its panels, scores and clock come with the cards, and showed round
    // the edges of the large ones, with a second "??????".
    EXPECT_EQ(std::ranges::count(drive.labels(), std::string("??????"), &Label::text), 1);
    EXPECT_EQ(std::ranges::count(drive.labels(), own_name, &Label::text), 1);
    EXPECT_FALSE(where("000/" + std::to_string(static_cast<int>(game.max_score)))) << "the score";
    EXPECT_FALSE(where(game.clock_text())) << "the clock";
    ASSERT_TRUE(game.spinner);
    EXPECT_TRUE(duel_card(false).contains({game.spinner->x, game.spinner->y})) << "where the opponent's face will be";
    const Rect cancel = drive.box(*game.btn_cancel);
    EXPECT_TRUE(within(cancel, interface_view));
    EXPECT_FALSE(cancel.overlaps(duel_cards_board())) << "the Cancel button stands under the cards";

    drive.until([&] { return game.gameplay_state == p_card_game::passing; }, "the bot", 15s);
    drive.step();
    drive.shot("mg" + std::to_string(mg) + "_duel_found.png");
    ASSERT_TRUE(game.enemy);
    EXPECT_TRUE(on_card(own_name, true));
    EXPECT_TRUE(on_card(to_upper(game.e_name), false));
    EXPECT_TRUE(on_card("Offline", false));
    EXPECT_FALSE(where("??????"));
    EXPECT_FALSE(where("------"));
    EXPECT_FALSE(game.btn_cancel);

    drive.until([&] { return game.gameplay_state == p_card_game::playing; }, "the cards", 15s);
    drive.step();
    EXPECT_FALSE(on_card(own_name, true)) << "the large cards give way to the board's panels";
    EXPECT_TRUE(where(own_name)) << "on the learner's panel";

    // The emotes come with the play, at the left edge, clear of the cards and the learner's score.
    drive.until(
        [&] {
            return std::ranges::all_of(game.image_objects_list, [](const auto& card) { return card->visible; }) &&
                   count<obj_emoji>() == 4;
        },
        "the cards and the emotes", 5s);
    drive.wait(1s);
    drive.shot("mg" + std::to_string(mg) + "_duel_emotes.png");
    const auto score = where("000/" + std::to_string(static_cast<int>(game.max_score)));
    ASSERT_TRUE(score);
    const Rect tray = the<obj_emoji_container>().tray();
    EXPECT_TRUE(within(tray, interface_view, 4));
    EXPECT_FALSE(tray.overlaps(game.table())) << "the emotes' tray stands over the table's edge";
    for (obj_emoji* emote : all<obj_emoji>()) {
        const Rect box = drive.box(*emote);
        EXPECT_TRUE(within(box, interface_view, 4));
        EXPECT_FALSE(box.overlaps(*score));
        for (const auto& card : game.image_objects_list) EXPECT_FALSE(box.overlaps(drive.box(*card)));
    }
    quit_minigame(drive);
}

INSTANTIATE_TEST_SUITE_P(Games, CardDuelSearch, testing::Values(4, 5),
                         [](const testing::TestParamInfo<int>& info) { return "mg" + std::to_string(info.param); });

} // namespace
} // namespace wb
