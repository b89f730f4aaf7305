/*
 * Runs the decoration menu from opening to closing, laying or erasing where the finger touches the
 * town and keeping what is needed to undo it. on_step turns the finger's position into a cell and
 * passes it to the active ghost or, when erasing, to erase_on. Ghosts go at once, while built
 * decorations are just marked in decorations_for_erasing until a finish button decides. The first
 * shapes of changed roads wait in shapes_before for discard_changes; close forgets them.
 */
#include "town/tools/decorator/_decorator.hpp"

#include "art/kit.hpp"
#include "core/audio.hpp"
#include "core/globals.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "player/uploads.hpp"
#include "runtime/input.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/objects/p_building.hpp"
#include "town/tools/builder/_builder.hpp"
#include "town/tools/decorator/b_ghost_decorator.hpp"
#include "town/tools/decorator/smart_roads.hpp"
#include "town/tools/p_store_card.hpp"
#include "town/town.hpp"
#include "town/town_layer.hpp"
#include "ui/dialogs/dialog_guard.hpp"

namespace wb {
namespace {

constexpr double marked_alpha = 0.4;
constexpr Seconds save_delay = 0.3s;

} // namespace

void _decorator::on_user_event(int event)
{
    // A closed menu listens to nothing but the event that opens it.
    if (closed) return event == open_or_close ? open() : void();
    switch (event) {
    case open_or_close: return close();
    case erase_mode: return set_mode(false);
    case place_mode: return set_mode(true);
    case cancel: do_build = !may_close(); return close();
    case expand_roads: return slide_road_panel(true);
    case collapse_roads: Analytics_SendEvent("BuildDecorationRoadExit"); return slide_road_panel(false);
    case go_back:
        Analytics_SendEvent("BuildDecorationBack");
        go_back_to_builder = true;
        return close_after_asking();
    // Confirming and cancelling send the same event, and action_id tells them apart. Ghosts
    // already placed still need finish buttons of their own afterwards.
    case finish_erasing: end_erasing(action_id != cancelled); return create_finish_buttons(!placed_ghosts().empty());
    case erase_tapped: Analytics_SendEvent("BuildDecorationErase"); return set_mode(false);
    case place_tapped:
        Analytics_SendEvent("BuildDecorationPlace");
        set_mode(true);
        return select_default_decoration();
    }
}

void _decorator::open()
{
    road_tiles_string = localizedString("road_tiles");
    take_over_town();
    fxPlay(snd::open);
    stop_tweens(roads_expanded);
    // The menu may have been closed with the road panel expanded, and it opens collapsed.
    roads_expanded = 0;
    add_bottom_bar();
    user_event(place_tapped);
    // The cards wait for the panels to slide in. put_panels_away cancels this call, so a menu
    // closed in the meantime gets none.
    arrival = after(animation_speed, [this] {
        add_decoration_cards();
        add_smart_road_button(false);
        create_finish_buttons(false);
    });
}

void _decorator::close()
{
    if (!may_close()) return;
    fxPlay(snd::close);
    // Marks that were never confirmed are taken off, and those decorations stay in the town.
    end_erasing(false);
    settle_ghosts();
    shapes_before.clear();
    put_panels_away();
    give_town_back();
    upload_cash(the<_player>());
    // Reading the flag also resets it, so the next close leads to the town unless go_back is sent
    // again.
    if (std::exchange(go_back_to_builder, false))
        open_other_menu(the<_builder>());
    else
        return_to_town();
    after(save_delay, [] { perform_event<_town>(_town::save); });
    if (std::exchange(global().close_from_decoration, true)) Analytics_SendEvent("ShowCity", true);
}

void _decorator::discard_changes()
{
    end_erasing(false);
    destroy_all<p_ghost>();
    // The map is emptied before the walk begins, and a road that no longer exists is skipped.
    for (const auto& [instance, old_id] : std::exchange(shapes_before, {})) {
        if (const Ref<p_building> road{instance}) road->change_kind(old_id);
    }
}

void _decorator::reshape_road(p_building& road, int new_id)
{
    // An entry that is already there is kept: a road changed from 3 to 5 and then to 7 is still
    // remembered as 3, the shape a cancel must bring back.
    shapes_before.try_emplace(road.id, road.object_id);
    road.change_kind(new_id);
}

void _decorator::set_mode(bool placing)
{
    build_mode = placing;
    if (place_button) place_button->image_index = placing ? tone::green : tone::paper;
    if (erase_button) erase_button->image_index = placing ? tone::paper : tone::red;
    if (placing) return;
    deselect_store_cards();
    destroy_active_ghost();
}

void _decorator::on_step()
{
    Super::on_step();
    if (closed) return;
    const Pointer& finger = pointer();
    const bool is_on_town = finger.down && !has_pointer();
    const CellIndex cell = is_on_town ? closest_cell(finger.in(View::town)) : CellIndex{};
    // Stored even when the finger is off the town, as a cell off the grid. A drag that comes back
    // elsewhere thus starts afresh instead of drawing a road from where it left.
    const CellIndex before = std::exchange(touched_cell, cell);
    if (!cell.on_grid()) return;
    if (!build_mode) return erase_on(cell);

    // A quick or slanting drag jumps over cells, and a road must not have gaps.
    const bool is_road_drag = use_smart_road_placement && !finger.pressed && before.on_grid() && before != cell;
    // The active ghost is looked up again for every cell, because lay_on settles the one it has
    // just laid.
    for (const CellIndex next : is_road_drag ? road_between(before, cell) : std::vector{cell}) {
        if (const auto ghost = active_ghost().as<b_ghost_decorator>(); ghost && !dialog_is_open()) ghost->lay_on(next);
    }
}

void _decorator::erase_on(CellIndex index)
{
    const grid_cell* cell = scp_grid_get_cell_data_by_indexes(index);
    if (const auto ghost = cell->building_id.as<p_ghost>()) {
        ghost->destroy();
        perform_event<p_store_card>(p_store_card::refresh_price);
    } else if (const auto object = cell->building_id.as<p_building>()) {
        mark_for_erasing(*object);
    }
    // With no marks and no placed ghosts left there is nothing to confirm or cancel, so the finish
    // buttons go.
    if (dismiss_exists && decorations_for_erasing.empty() && placed_ghosts().empty()) create_finish_buttons(false);
}

void _decorator::mark_for_erasing(p_building& object)
{
    // The faded alpha doubles as the mark. A finger resting on a decoration comes here every
    // frame, and without this test would list it again each time.
    if (!object.is_decoration || object.is_landplot || object.image_alpha <= marked_alpha) return;
    object.image_alpha = marked_alpha;
    scp_surface_controller_redraw_surface_view_0();
    // Asked before the object is added, so the buttons are made for the first mark and not for
    // those that follow.
    if (decorations_for_erasing.empty()) create_finish_buttons(true, finish_erasing, finish_erasing);
    decorations_for_erasing.push_back(object.self());
}

void _decorator::end_erasing(bool erase)
{
    // The list is emptied before anything is destroyed, so the loop works on its own copy. Objects
    // that have gone in the meantime are skipped.
    for (const Ref<p_building> object : std::exchange(decorations_for_erasing, {})) {
        if (!object) continue;
        object->image_alpha = 1;
        if (erase) object->destroy();
        scp_surface_controller_redraw_surface_view_0();
    }
}

} // namespace wb
