#pragma once

#include "town/tools/p_ghost.hpp"

namespace wb {

/// The decoration menu's ghost. It is placed as soon as the finger holds it over a free cell, and the next one takes
/// over, so a drag lays a trail. It costs cash only, which the menu uploads when it closes.
class b_ghost_decorator : public Kind<b_ghost_decorator, p_ghost> {
public:
    /// Pays for it and puts it on the cell, if that is free.
    void lay_on(CellIndex cell);

private:
    void on_step() override;
    void refund() override;
};

} // namespace wb
