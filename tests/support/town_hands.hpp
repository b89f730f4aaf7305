#pragma once

#include "drive/driver.hpp"
#include "player/_player.hpp"
#include "player/levels.hpp"
#include "support/lone_town.hpp"
#include "town/interaction/_room_view_controller.hpp"
#include "town/interaction/row/default_buttons.hpp"
#include "town/interaction/row/object_buttons.hpp"
#include "town/tools/p_store_card.hpp"

// A learner's gestures in the town.
namespace wb {

inline Vec2 on_screen(CellIndex cell)
{
    return town_to_interface(cell_centre(cell));
}

/// Brings the cell a little above the middle of the screen, clear of the menus.
inline void look_at(CellIndex cell)
{
    the<_room_view_controller>().centre = cell_centre(cell) + Vec2{0, 80};
    perform_event<_room_view_controller>(_room_view_controller::apply);
}

/// Taps, and waits for whatever slides in or out.
inline void tap_and_wait(Driver& drive, Ref<> widget, Seconds span = 1.4s)
{
    drive.tap(widget);
    drive.wait(span);
}

inline void tap_label(Driver& drive, std::string_view text, Seconds span = 1.6s)
{
    drive.tap_text(text);
    drive.wait(span);
}

template <class Button>
void tap_row_button(Driver& drive)
{
    drive.until<Button>(4s);
    drive.wait(0.8s);
    drive.tap<Button>();
    drive.wait(1.6s);
}

inline void tap_cell(Driver& drive, CellIndex cell)
{
    drive.tap(on_screen(cell));
    drive.wait(0.5s);
}

/// The oldest card on show that sells this.
inline Ref<p_store_card> card_for(int id, int level = 0)
{
    for (p_store_card* card : all<p_store_card>()) {
        if (card->item_id == id && card->my_level == level && !card->is_imploding) return card;
    }
    return {};
}

} // namespace wb
