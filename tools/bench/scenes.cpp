/*
 * Prepares the towns and driver options that benches run in. A large town is made by playing a
 * fresh start, ending that game, replacing the layout in its save file and restarting, so that the
 * game loads the crowded layout itself. Other helpers find a free cell in the running town and
 * list the minigames on offer.
 */
#include "bench/scenes.hpp"

#include "accounts/account_files.hpp"
#include "art/kit.hpp"
#include "art/town.hpp"
#include "minigames/actions.hpp"
#include "minigames/framework/catalogue.hpp"
#include "platform/platform.hpp"
#include "runtime/engine/game.hpp"
#include "support/lone_town.hpp"
#include "support/minigame.hpp"
#include "town/catalogue.hpp"
#include "town/grid.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/layout_strings.hpp"

#include <set>

namespace wb::bench {
namespace {

constexpr int level_with_every_game = 3;
// 40 stands twice, so it comes up in two of every seven turns.
constexpr int crowd_ids[] = {40, 53, 41, 56, 59, 40, 61};

/// Where the benches place their buildings.
bool is_kept_free(CellIndex cell)
{
    // Six by six cells, 24 to 29 both ways.
    return cell.i >= 24 && cell.i < 30 && cell.j >= 24 && cell.j < 30;
}

} // namespace

std::string crowded_town(std::size_t objects)
{
    std::vector<LayoutEntry> entries = read_layout(grown_town(objects).buildings);
    // Cells already covered, by whole footprints, so that nothing added below overlaps a larger
    // building.
    std::set<std::pair<int, int>> taken;
    const auto take = [&](CellIndex root, int id) {
        for (const CellIndex cell : footprint(root, object_record(id).size)) taken.emplace(cell.i, cell.j);
    };
    take({19, 19}, town_hall_id);
    for (const LayoutEntry& entry : entries) take(entry.cell, entry.object_id);
    for (int n = 0; n < grid_size * grid_size && entries.size() < objects; ++n) {
        // Walks i from 1 to grid_size - 2, then starts the next j; n = grid_size - 2 gives {1, 2}.
        // Once the cells run out, the town stays smaller than asked for.
        const CellIndex cell{1 + n % (grid_size - 2), 1 + n / (grid_size - 2)};
        if (!cell.on_grid() || taken.contains({cell.i, cell.j}) || is_kept_free(cell)) continue;
        // The choice follows the cell's number, not the count placed, so skipped cells use up
        // their turn too.
        const int id = crowd_ids[n % std::size(crowd_ids)];
        taken.emplace(cell.i, cell.j);
        entries.push_back({cell, id, 1});
    }
    return write_layout(entries);
}

CellIndex free_cell(int size)
{
    // Widens a square around {20, 20}: reach 0 tries that cell alone, reach 1 tries 19 to 21 both
    // ways. Inner cells are tried again but were already refused, so a hit lies on the newest
    // edge.
    for (int reach = 0; reach < grid_size / 2; ++reach) {
        for (int i = 20 - reach; i <= 20 + reach; ++i) {
            for (int j = 20 - reach; j <= 20 + reach; ++j) {
                if (scp_grid_building_can_be_placed(scp_grid_get_cell_data_by_indexes({i, j}), size)) return {i, j};
            }
        }
    }
    throw DriveError("the town has no room left");
}

void settle_in_grown_town(Driver& drive, std::size_t objects)
{
    start_in_town(drive, {.cash = 50'000});
    place_learner(drive, level_with_every_game);
    // The first game must be over before its save is edited, and the restart must come after the
    // edited file is written.
    drive.game().end();

    const std::string file = account_file("player_save", the<_player>().iUID);
    const Xml save = xmlFromFile(file);
    xmlSetData(save, "root.player.dTown", crowded_town(objects));
    xmlToFile(save, file);

    drive.restart();
    reach_town(drive);
    drive.wait(10s);
}

std::vector<int> playable_minigames()
{
    std::vector<int> numbers;
    for (int number = 1; number <= last_minigame(); ++number)
        if (minigame_exists(number) && is_action_offered(context_action::minigame(number))) numbers.push_back(number);
    return numbers;
}

DriverOptions with_pixels(DriverOptions options)
{
    options.shots = std::filesystem::temp_directory_path();
    // As in the real game, and unlike a test's, pictures are decoded on other threads.
    options.equip = [equip = std::move(options.equip)](Platform& platform) {
        // The caller's own setup runs first, so the pace set after it prevails; the check is
        // needed because calling an empty std::function throws.
        if (equip) equip(platform);
        platform.pace = Pace::background;
    };
    return options;
}

} // namespace wb::bench
