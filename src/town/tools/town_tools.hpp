#pragma once

#include "runtime/ref.hpp"
#include "town/cell.hpp"
#include "town/fwd.hpp"

// What the rest of the game asks of the build menu, the decoration menu and the panels of a town object.
namespace wb {

/// These two make the panel off screen; its event 0 slides it in.
Ref<> create_detail_slide(Ref<p_building> object);
Ref<> create_paint_panel(Ref<p_building> object);

Ref<> show_info_bubble(const p_building& object);

/// Hands a see-through copy of the object to the finger.
void create_move_ghost(const p_building& object);
/// Where that copy stands, if the object fits there; else nowhere.
CellIndex move_ghost_target();

/// The build menu will open on its first page of homes.
void show_residences_first();
/// Has the cards of both menus check their costs and locks again in the next frame.
void recheck_store_cards();

/// Tells an open menu that a tax batch has come due.
void defer_tax_batch();

} // namespace wb
