/*
 * Turns the saved layout strings into the objects of a town, either the player's own or the one
 * being visited. Loading creates the buildings, paints them, adds the plots and, at home, resumes
 * the building jobs; paint and jobs find their objects by root cell, so the objects must exist
 * first. Ahead of that, `foresee_town` reads the player's same strings without creating anything,
 * and works out which different pictures the town will need.
 */
#include "core/globals.hpp"
#include "player/_player.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/grid.hpp"
#include "town/layout_strings.hpp"
#include "town/objects/p_building.hpp"
#include "town/town.hpp"
#include "town/town_layer.hpp"
#include "town/town_scene.hpp"
#include "ui/dialogs/loading.hpp"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace wb {

namespace {

constexpr CellIndex town_hall_cell{19, 19};
constexpr Seconds popup_linger = 0.35s;

void create_objects(std::string_view layout, bool plots)
{
    for (const LayoutEntry& entry : read_layout(layout)) {
        // Entries of the other kind are passed over, so a plot id among the buildings creates
        // nothing, nor does a building id among the plots.
        if (is_plot_id(entry.object_id) == plots) create_town_object(entry.object_id, entry.cell, entry.value);
    }
}

void apply_paint(std::string_view colours)
{
    const std::vector<PaintEntry> entries = read_paint(colours);
    for (const PaintEntry& entry : entries) {
        if (entry.old_form) firebase_analytics_event("OLD_TOWN_DATA_LOADED", 1);
    }
    // The first entry for a cell holds, as it did when each object searched the list.
    std::map<std::pair<int, int>, const PaintEntry*> by_cell;
    // The map holds pointers into `entries`, which must therefore outlive it and not grow from
    // here on.
    for (const PaintEntry& entry : entries) by_cell.try_emplace({entry.cell.i, entry.cell.j}, &entry);
    for (p_building* object : all<p_building>()) {
        const auto found = by_cell.find({object->root_cell.i, object->root_cell.j});
        if (found == by_cell.end()) continue;
        object->paint = found->second->paint;
        object->i_fruit = found->second->fruit;
        object->i_cur_graf = found->second->graffiti;
    }
}

void resume_jobs(std::string_view jobs)
{
    // Objects may share a root cell, hence the multimap: a job marks every one of them. If two
    // jobs name the same cell, the later time replaces the earlier.
    std::multimap<std::pair<int, int>, p_building*> by_cell;
    for (p_building* object : all<p_building>())
        by_cell.emplace(std::pair(object->root_cell.i, object->root_cell.j), object);
    for (const LayoutEntry& entry : read_layout(jobs)) {
        const auto [first, last] = by_cell.equal_range({entry.cell.i, entry.cell.j});
        for (auto at = first; at != last; ++at) {
            at->second->has_timer = true;
            at->second->build_time = entry.value;
        }
    }
}

void create_town(std::string_view buildings, std::string_view colours, std::string_view plots)
{
    create_objects(buildings, false);
    apply_paint(colours);
    create_objects(plots, true);
}

} // namespace

void foresee_town()
{
    const _player& player = the<_player>();
    std::set<std::pair<int, int>> in_fruit;
    // As the town paints its buildings: the first entry for a cell holds.
    std::map<std::pair<int, int>, Colour> paints;
    for (const PaintEntry& entry : read_paint(player.dColors)) {
        if (entry.fruit > 0) in_fruit.emplace(entry.cell.i, entry.cell.j);
        paints.try_emplace({entry.cell.i, entry.cell.j}, entry.paint);
    }
    std::set<std::pair<int, int>> being_built;
    for (const LayoutEntry& entry : read_layout(player.dActiveJobs)) being_built.emplace(entry.cell.i, entry.cell.j);
    // One object of each look is enough: its pictures are those of all the others. A painted one draws its mask too.
    const auto hex = [](Colour paint) { return std::uint32_t{paint.red} << 16 | paint.green << 8 | paint.blue; };
    // The town hall at level 1 is put in from the start, since loading adds one when the layout
    // has none.
    std::set<std::tuple<int, int, bool, bool, std::uint32_t>> looks{
        {town_hall_id, 1, false, false, hex(colour::white)}};
    const auto add_looks = [&](std::string_view layout, bool painted) {
        for (const LayoutEntry& entry : read_layout(layout)) {
            const std::pair cell{entry.cell.i, entry.cell.j};
            const auto paint = painted ? paints.find(cell) : paints.end();
            looks.emplace(entry.object_id, entry.value, in_fruit.contains(cell), being_built.contains(cell),
                          hex(paint == paints.end() ? colour::white : paint->second));
        }
    };
    add_looks(player.dTown, true);
    add_looks(player.dPlot, false); // The plots come after the paint, and take none.
    foresee_in_town_picture([&looks] {
        for (const auto& [object_id, level, fruit, building, paint] : looks)
            draw_foreseen_object(object_id, level, fruit, building, rgb(paint));
    });
}

void prepare_town_picture()
{
    if (_surface_controller* layer = first<_surface_controller>().get()) layer->prepare();
}

void _grid::load()
{
    town_grid_loaded = false;
    if (global().is_visitor) {
        const _town& town = the<_town>();
        create_town(town.dOtherTown, town.dColors, town.dPlot);
    } else {
        const _player& player = the<_player>();
        create_town(player.dTown, player.dColors, player.dPlot);
        // Jobs are resumed at home only; a visited town gets no timers from here.
        resume_jobs(player.dActiveJobs);
    }
    // This check must follow the layout, or a town with a saved hall would get a second one.
    if (!exists<building_1>()) create_town_object(town_hall_id, town_hall_cell, 1);
    // The flag is down from the start of the load until all objects stand, so code that reads it
    // can tell a half-filled town from a full one.
    town_grid_loaded = true;
    scp_destroy_loading_gui(popup_linger);
}

} // namespace wb
