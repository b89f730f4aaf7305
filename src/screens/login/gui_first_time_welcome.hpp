#pragma once

#include "runtime/geometry.hpp"
#include "runtime/object.hpp"
#include "ui/fwd.hpp"

#include <string>

namespace wb {

/// Greets a new guest in her town: a guide's line in a box at the bottom over the dimmed town, and "next", which
/// leads to the register panel. The town stands still until the first-welcome panels end and take this with them.
class gui_first_time_welcome : public Kind<gui_first_time_welcome> {
public:
    enum Event { next = 0, end = 1 };

    /// The greeting's box, across three quarters of the interface view at its bottom.
    static constexpr Rect box_area{160, 500, 960, 200};

    std::string npc_text;
    bool draw = true; ///< Its own box; the register panel takes its place.

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_draw_interface() override;

    void open_register_panel();

    Ref<btn_parent> btn_next;
};

} // namespace wb
