/*
 * Plays the decoration menu against a local server: draws roads, places and erases pieces, and
 * compares cash, ground and saved data afterwards. A smart road picks the piece for each cell from
 * its neighbours and changes the street it meets, so cancelling has to restore that street as well
 * as the money. The fixture reaches the menu through the build menu, and several tests go back
 * that way to have the labels made anew in another language.
 */
#include "data/localisation/localisation.hpp"
#include "local_server/database.hpp"
#include "support/layout.hpp"
#include "support/learner.hpp"
#include "support/town_hands.hpp"
#include "town/tools/builder/builder_buttons.hpp"
#include "town/tools/decorator/_decorator.hpp"
#include "town/tools/decorator/decorator_buttons.hpp"
#include "town/tools/decorator/smart_roads.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace wb {
namespace {

// The default town has a street along j = 21.
constexpr CellIndex street{25, 21};
// Holds a built decoration from the start, which the erasing test removes.
constexpr CellIndex tree{26, 23};
constexpr int straight_along_i = 40;
constexpr int straight_along_j = 41;

class DecorationMenu : public OnlineTownTest {
protected:
    // Sets the cash before the menu opens, so that every price and refund is measured against
    // 5000.
    DecorationMenu()
    {
        settle_town(drive);
        cash() = 5000;
        look_at({25, 24});
        tap_row_button<obj_context_build>(drive);
        tap_label(drive, "Decorations");
    }

    static double& cash() { return the<_player>().iCash; }
    static _decorator& menu() { return the<_decorator>(); }

    // Lays five cells, j = 22 to 26. The first touches the street at j = 21, which is what makes
    // the street's own piece change.
    void draw_side_street()
    {
        tap_and_wait(drive, first<btn_smart_road_placement>(), 0.3s);
        drive.drag(on_screen({25, 22}), on_screen({25, 26}), 1s);
    }

    // Returns the value as JSON text: a number reads plainly and can be parsed, while a string
    // keeps its quotes. The column is part of the statement because a bound value cannot name one.
    std::string on_server(const std::string& column)
    {
        return server.db().value("SELECT " + column + " FROM players WHERE id = ?", {the<_player>().iUID}).dump();
    }
};

TEST_F(DecorationMenu, ADraggedRoadJoinsItselfAndTheStreet)
{
    draw_side_street();
    drive.drag(on_screen({24, 25}), on_screen({27, 25}), 1s);
    drive.shot("decorator.png");
    double price = 0;
    // Eight pieces are paid for: five from the side street and four from the crossing drag, less
    // the cell {25, 25} they share. The street's changed piece is free. Each costs 5% of the base
    // more than the one before, rounded singly, so the last is at 1.35 times the base.
    for (int laid = 0; laid < 8; ++laid) price += round_even(job_record(51, 0).cost_cash * (1 + laid * 0.05));
    EXPECT_NEAR(cash(), 5000 - price, 2);
    tap_and_wait(drive, menu().confirm_build_button, 8s);
    drive.shot("decorator_built.png");

    // The pieces are checked after a restart, so they come from the saved town.
    drive.restart();
    reach_town(drive);
    settle_town(drive);
    // The drags cross at {25, 25}, so that cell takes a crossing, while {26, 25} and {25, 23}
    // between their neighbours stay straight.
    const std::pair<CellIndex, int> pieces[] = {{street, 45},   {{25, 23}, straight_along_j}, {{25, 25}, 42},
                                                {{25, 26}, 63}, {{26, 25}, straight_along_i}, {{24, 25}, 52},
                                                {{27, 25}, 64}};
    for (const auto& [cell, piece] : pieces) EXPECT_EQ(object_at(cell)->object_id, piece) << cell.i << "-" << cell.j;
    EXPECT_NEAR(cash(), 5000 - price, 2);
}

TEST_F(DecorationMenu, AQuickSlantingDragLeavesNoGap)
{
    tap_and_wait(drive, first<btn_smart_road_placement>(), 0.3s);
    drive.press(on_screen({23, 24}));
    // One move jumps over the cells between. They must be filled so that each shares a side with
    // the next: the start, 4 steps along i and 2 along j make seven.
    drive.move(on_screen({27, 26}));
    drive.release(on_screen({27, 26}));
    for (const CellIndex cell : {CellIndex{23, 24}, {24, 24}, {24, 25}, {25, 25}, {26, 25}, {26, 26}, {27, 26}})
        EXPECT_TRUE(scp_decorator_check_if_road(cell)) << cell.i << "-" << cell.j;

    tap_cell(drive, {23, 27});
    // Seven from the drag and this one; a road carried on from {27, 26} would have filled the
    // cells between.
    EXPECT_EQ(placed_ghosts().size(), 8) << "a new touch starts a new road";
}

TEST_F(DecorationMenu, CancellingRefundsAndRestoresBeforeItUploads)
{
    draw_side_street();
    EXPECT_EQ(object_at(street)->object_id, 45);
    tap_and_wait(drive, menu().cancel_build_button, 5s);
    EXPECT_EQ(object_at(street)->object_id, straight_along_i);
    EXPECT_FALSE(scp_grid_cell_is_blocked({25, 22}));
    EXPECT_EQ(std::stod(on_server("cash")), 5000);
    // The saved entry starts with the cell's i and j and its piece: {25, 21} holds 40 again, the
    // straight one.
    EXPECT_TRUE(contains_text(on_server("town"), "25-21-40-"));
}

TEST_F(DecorationMenu, AChosenPieceLeavesItsNeighboursAlone)
{
    tap_and_wait(drive, menu().road_panel_button, 1.6s);
    tap_and_wait(drive, card_for(47), 0.3s);
    tap_cell(drive, {25, 22});
    drive.shot("decorator_pieces.png");
    // Closing the panel chooses the smart road again, as the next line checks; the piece already
    // placed must keep its shape.
    tap_and_wait(drive, menu().road_panel_button, 1.6s);
    EXPECT_TRUE(first<btn_smart_road_placement>()->selected);
    tap_and_wait(drive, menu().confirm_build_button);
    EXPECT_EQ(object_at({25, 22})->object_id, 47);
    EXPECT_EQ(object_at(street)->object_id, straight_along_i);
}

TEST_F(DecorationMenu, ErasingRefundsGhostsAndAsksAboutWhatIsBuilt)
{
    tap_label(drive, "Place", 0.5s);
    tap_cell(drive, {25, 25});
    EXPECT_LT(cash(), 5000);
    tap_label(drive, "Erase", 0.5s);
    tap_cell(drive, {25, 25});
    // A ghost goes at once and returns its price, without a question.
    EXPECT_EQ(cash(), 5000);

    tap_cell(drive, tree);
    // Here cancel answers the question about the marked tree and leaves the menu open; the tree
    // gets its full opacity back.
    tap_and_wait(drive, menu().cancel_build_button);
    EXPECT_EQ(object_at(tree)->image_alpha, 1);
    tap_cell(drive, tree);
    // The town hall is tapped along with the tree, to show that confirming removes the one and
    // spares the other.
    tap_cell(drive, {19, 19});
    tap_and_wait(drive, menu().confirm_build_button);
    EXPECT_FALSE(object_at(tree));
    EXPECT_TRUE(object_at({19, 19})) << "the town hall is no decoration";
    EXPECT_FALSE(menu().closed);
    // What was already built gives no money back when erased.
    EXPECT_EQ(cash(), 5000);
}

TEST_F(DecorationMenu, TheBottomBarsLabelsKeepClearOfTheirEnds)
{
    // The longest labels of the bar: "Colocar", "Kembali", "Quay lại" and the Burmese "back".
    for (const char* language : {"es", "id", "vi", "my"}) {
        scp_set_lang(language);
        // Goes by way of the build menu and returns through its section 5, so that the bar is made
        // in the new language.
        tap_and_wait(drive, menu().home_button, 2s);
        drive.tap<btn_builder_section>(5);
        drive.wait(2.5s);
        // On these small square faces a label closer than 10 px to an end runs into the rim.
        EXPECT_THAT(crowded_labels(drive, menu(), 10), testing::IsEmpty()) << language;
    }
    scp_set_lang("en");
}

// "Desde nivel 4" ran from one side of a locked decoration's small card to the other.
TEST_F(DecorationMenu, ALockedCardsLevelKeepsClearOfItsSides)
{
    for (const char* language : {"en", "es", "hi", "my"}) {
        scp_set_lang(language);
        tap_and_wait(drive, menu().home_button, 2s);
        drive.tap<btn_builder_section>(5);
        drive.wait(2.5s);
        const auto labels = drive.labels();
        int locked = 0;
        for (const btn_decorator_buildings* card : all<btn_decorator_buildings>()) {
            if (!card->visible || !card->i_locked) continue;
            const Rect face = drive.box(*card);
            // Several cards can carry the same text, so a label counts for this card only when it
            // lies within its face.
            for (const Label& label : labels)
                if (label.text == card->t_lock_text && within(label.area, face)) {
                    ++locked;
                    // The narrower of the two gaps decides: on a face from 200 to 300 a label from
                    // 216 to 290 leaves 16 and 10, and fails.
                    EXPECT_GE(std::min(label.area.x - face.x, face.right() - label.area.right()), 14)
                        << language << ": " << label.text;
                }
        }
        // Without a locked card in sight the loop would check nothing and pass.
        EXPECT_GT(locked, 0) << language;
    }
    scp_set_lang("en");
}

} // namespace
} // namespace wb
