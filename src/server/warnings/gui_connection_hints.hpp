#pragma once

#include "ui/panels/p_sole_window.hpp"

namespace wb {

/// Two tips for a better connection. While it is open, only its own close button takes taps.
class gui_connection_hints : public Kind<gui_connection_hints, p_sole_window> {
private:
    void on_create() override;
    void on_key_release(Key key) override;
    void on_opening() override;
    void on_draw_interface() override;
};

} // namespace wb
