#pragma once

#include "accounts/account_record.hpp"
#include "accounts/registry.hpp"
#include "core/_mgc.hpp"
#include "core/_timer.hpp"
#include "core/layers.hpp"
#include "data/_meta.hpp"
#include "drive/driver.hpp"
#include "player/_player.hpp"
#include "player/levels.hpp"
#include "town/grid.hpp"
#include "town/layout_strings.hpp"
#include "town/objects/build_timers.hpp"
#include "town/objects/p_building.hpp"
#include "town/objects/town_taps.hpp"
#include "town/town.hpp"
#include "town/town_layer.hpp"

#include <optional>

namespace wb {

/// The layout strings that a test's town starts from.
struct TownLayout {
    std::string buildings;
    std::string colours;
    std::string plots;
    std::string jobs;
};

/// A learner and their town without start-up, login or server. A restart finds what was saved.
inline void set_up_lone_town(const std::optional<TownLayout>& layout)
{
    constexpr UserId uid = 77;
    create<obj_background>(0, 0, layer_background);
    create<_surface_controller>(0, 0, layer_background);
    create<_meta>();
    create<_timer>();
    create<_mgc>();
    create<_buildings_controller>();
    create<_build_timers_manager>(0, 0, layer_building_timers);
    xmlSetData(the<_meta>().config_meta, "root.R1.manifest_packages", "");

    const bool is_new = scp_get_account_index_by_uid(uid) == no_account;
    if (is_new) {
        const int index = add_account_record();
        change_account(index, [&](AccountRecord& record) { record.identity.user_id = uid; });
        scp_set_last_account(index);
    }
    _player& player = *create<_player>();
    player.user_event(_player::load);
    set_level(player, player.iLevel);
    if (is_new) {
        const TownLayout start =
            layout.value_or(TownLayout{player.defaultTown, player.defaultTownColor, player.defaultPlot});
        player.dTown = start.buildings;
        player.dColors = start.colours;
        player.dPlot = start.plots;
        player.dActiveJobs = start.jobs;
        player.iCash = 5000;
    }
    create<_town>();
}

/// Without a layout it is the default town.
inline DriverOptions lone_town(std::optional<TownLayout> layout = {})
{
    return {.room_start = [layout] { set_up_lone_town(layout); }};
}

/// A town of that many objects: streets, every kind of building at mixed levels, and greenery in between.
inline TownLayout grown_town(std::size_t objects)
{
    constexpr int block = 6;
    constexpr int blocks = 6;
    std::vector<LayoutEntry> entries;
    for (int n = 0; n < blocks * blocks; ++n) {
        const int id = n < 29 ? n + 1 : n + 3; // The plots lie between the buildings and the landmarks.
        const int place = (n * 11 + 14) % (blocks * blocks);
        entries.push_back({{5 + place / blocks * block, 5 + place % blocks * block}, id, 1 + n * 4 % 9});
    }
    for (int along = 2; along < 38; ++along) {
        for (const int street : {8, 20, 32}) {
            const bool crosses = along % 12 == 8;
            entries.push_back({{along, street}, crosses ? 42 : 40, 1});
            if (!crosses) entries.push_back({{street, along}, 41, 1});
        }
    }
    for (int n = 0; n < 2 * blocks * blocks; ++n) {
        entries.push_back({{7 + n / 2 / blocks * block, 4 + n / 2 % blocks * block + n % 2 * 3}, 53 + n * 7 % 10, 1});
    }
    entries.resize(std::min(objects, entries.size()));
    return {.buildings = write_layout(entries)};
}

/// Waits until the town stands, is drawn and may be saved.
inline void settle_town(Driver& drive)
{
    drive.until([] { return exists<_grid>() && the<_grid>().town_grid_loaded; }, "the town");
    drive.step(16);
}

inline Ref<p_building> object_at(CellIndex root)
{
    return scp_grid_get_cell_data_by_indexes(root)->building_id.as<p_building>();
}

} // namespace wb
