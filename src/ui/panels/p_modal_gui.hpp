#pragma once

#include "ui/panels/p_window.hpp"

namespace wb {

/// The parent of every modal window. While one exists, the town's camera is locked.
class p_modal_gui : public Kind<p_modal_gui, p_window> {
public:
    bool hide_only = false; ///< Hidden for now, so the town takes taps as if it were gone.
    Seconds ui_time{};

protected:
    void on_create() override;
    void on_destroy() override;
};

/// Whether a modal window exists that is not merely hidden.
bool modal_is_showing();

} // namespace wb
