#pragma once

#include "runtime/listeners.hpp"
#include "runtime/time.hpp"

namespace wb {

/// What the floors below the town ask of the row of context buttons at the foot of the town screen. The row
/// implements it; outside the town there is none, and nobody hears the asking.
class ContextRow {
public:
    virtual void bring_default_row() = 0;
    virtual void bring_default_row_in(Seconds delay) = 0;
    /// The row of the tapped object, or of the mode in force.
    virtual void bring_object_row() = 0;
    virtual void take_row_down() = 0;
    /// The next guide dialog to close brings the default row back.
    virtual void bring_default_row_after_dialog() = 0;
    /// Closes the menu of a tapped building.
    virtual void close_object_menu() = 0;

protected:
    ~ContextRow() = default;
};

/// Asks the town's row, if there is one: `ask_context_row(&ContextRow::take_row_down);`
inline void ask_context_row(void (ContextRow::*ask)())
{
    for (ContextRow* row : listeners<ContextRow>()) (row->*ask)();
}

} // namespace wb
