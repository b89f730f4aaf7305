/*
 * Tests the geometry of the town grid, which cells a building takes, and the text forms in which
 * layouts and paint are kept. The lookup of the nearest cell is compared with a slow search
 * through the whole grid, and the other tests use fixed cases with known results. The footprint
 * test builds on its own earlier steps, so their order matters.
 */
#include "support/stage.hpp"
#include "town/grid.hpp"
#include "town/layout_strings.hpp"

namespace wb {
namespace {

TEST(TownGrid, APointBelongsToTheNearestCellWhoseBoxHoldsIt)
{
    // Each cell's box reaches 32 to either side of its centre and 16 up and down. A point in no
    // box returns the default index, which is off the grid, and on a tie the cell met first stays.
    const auto by_full_search = [](Vec2 point) {
        CellIndex best;
        for (int number = 0; number < grid_size * grid_size; ++number) {
            const CellIndex cell = scp_grid_tile_to_indexes(number);
            const Vec2 centre = cell_centre(cell);
            if (std::abs(point.x - centre.x) > 32 || std::abs(point.y - centre.y) > 16) continue;
            if (!best.on_grid() || distance(point, centre) < distance(point, cell_centre(best))) best = cell;
        }
        return best;
    };
    for (const Vec2 corner : {Vec2{1230, 60}, Vec2{-20, 690}, Vec2{1280, 720}, Vec2{1850, 1020}}) {
        for (int step = 0; step < 144; ++step) {
            // The 144 steps form 12 rows of 12 points: step 143 adds 88 across and 44 down, more
            // than one 64 by 32 box.
            const Vec2 point = corner + Vec2{step % 12 * 8.0, step / 12 * 4.0};
            EXPECT_EQ(closest_cell(point), by_full_search(point)) << point.x << ", " << point.y;
        }
    }
    EXPECT_EQ(cell_centre({0, 0}), (Vec2{1280, 96}));
    // This lookup wants the exact centre: one unit to the right is still inside the cell's box but
    // finds nothing.
    EXPECT_FALSE(scp_grid_get_cell_indexes_by_coordinates({1281, 96}).on_grid());
}

TEST(TownGrid, FootprintsMustBeFreeAndInside)
{
    Driver drive{empty_stage()};
    drive.game();
    const Ref<> owner = create<_grid>();
    const auto fits = [](CellIndex root, int size) {
        return scp_grid_building_can_be_placed(scp_grid_get_cell_data_by_indexes(root), size);
    };
    EXPECT_FALSE(fits({39, 5}, 2));
    // A footprint of 4 starts two cells before its root, so root 1 would begin at -1, while root 2
    // covers 0 to 3.
    EXPECT_FALSE(fits({1, 1}, 4));
    EXPECT_TRUE(fits({2, 2}, 4));
    EXPECT_FALSE(fits({20, 20}, 8));

    scp_grid_building_block_cells(cell_centre({10, 10}), 4, owner);
    EXPECT_EQ(scp_grid_get_cell_data_by_indexes({10, 10})->building_id, owner);
    // The root alone carries the owner; the other cells are just blocked, so an empty building_id
    // doesn't mean a free cell.
    EXPECT_FALSE(scp_grid_get_cell_data_by_indexes({8, 11})->building_id);
    EXPECT_FALSE(fits({8, 11}, 1));
    // Size 2 runs from the root to the next cell, so 7,7 touches the blocked 8,8, while 12,10
    // starts just past the block.
    EXPECT_FALSE(fits({7, 7}, 2));
    EXPECT_TRUE(fits({12, 10}, 2));

    scp_grid_building_block_cells(cell_centre({11, 11}), 3, owner);
    EXPECT_TRUE(fits({12, 12}, 1)) << "a blocked root changes nothing";
    scp_grid_building_free_cells({7, 7}, 2);
    EXPECT_FALSE(fits({8, 8}, 1)) << "a free root changes nothing";
    scp_grid_building_free_cells({10, 10}, 4);
    EXPECT_TRUE(fits({10, 10}, 4));
}

TEST(TownLayout, ReadsBothFormsAndSkipsDamage)
{
    const LayoutEntry library{{7, 7}, 12, 3};
    // The short form joins row and column into one number: 287 is 7 * 40 + 7.
    EXPECT_EQ(read_layout("7-7-12-3,287-12-3"), (std::vector{library, library}));
    // The one survivor is the last entry, whose doubled and trailing dashes are ignored; 40 and
    // 1600 are the first values past the grid.
    EXPECT_EQ(read_layout(",,1-2,1-2-3-4-5,40-1-2-1,1600-2-1,99999999999999-1-2-1,junk,7--7-12-3-"),
              std::vector{library});

    const std::vector<PaintEntry> expected{{{7, 7}, {200, 10, 10}, 0, 0, true},
                                           {{8, 8}, {0, 0, 255}},
                                           {{7, 7}, {255, 255, 255}, 1, 4},
                                           {{1, 1}, {1, 2, 3}}};
    // The colour value 999 is capped at 255, the three-part entry is dropped, and the eight-part
    // one keeps its cell and colour but not its tail.
    EXPECT_EQ(read_paint("287-200-10-10,8-8-0-0-999,1-2-3,7-7-255-255-255-1-4,1-1-1-2-3-1-1-1"), expected);
    // A tail is written when its first number isn't 0, and the -1 after it becomes 0.
    EXPECT_EQ(write_paint({{{7, 7}, {1, 2, 3}, 1, -1}, {{8, 8}, {4, 5, 6}, 0, -1}}), "7-7-1-2-3-1-0,8-8-4-5-6");
}

TEST(TownLayout, AVisitedTownMustBeSound)
{
    EXPECT_TRUE(is_sound_town("19-19-1-1,287-12-3", "287-1-2-3,7-7-1-2-3-0-1", ""));
    // The refused cases each spoil one string: layout and paint may not be empty, while the third
    // may be empty but not malformed.
    EXPECT_FALSE(is_sound_town("", "7-7-1-2-3", ""));
    EXPECT_FALSE(is_sound_town("19-19-1-1", "", ""));
    EXPECT_FALSE(is_sound_town("19-19-1-1", "7-7-1", ""));
    EXPECT_FALSE(is_sound_town("19-19-1-1", "7-7-1-2-3", "1-2"));
}

} // namespace
} // namespace wb
