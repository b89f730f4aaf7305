#pragma once

#include "ui/panels/p_modal_gui.hpp"

namespace wb {

/// A window that, while it is open, lets nothing but its own buttons take taps, type text or open links.
class p_sole_window : public Kind<p_sole_window, p_modal_gui> {
protected:
    void on_create() override;
};

} // namespace wb
