#pragma once

#include "ui/panels/p_window.hpp"

namespace wb {

/// Inherited by what the town keeps under the interface's windows, such as its camera, which holds still while one is
/// up.
class WindowListener {
public:
    virtual void on_window_opened() = 0;
    /// The last window that showed has gone.
    virtual void on_windows_closed() {}

protected:
    ~WindowListener() = default;
};

/// The parent of every modal window. While one exists, the town's camera is locked.
class p_modal_gui : public Kind<p_modal_gui, p_window> {
public:
    bool hide_only = false; ///< Hidden for now, so the town takes taps as if it were gone.
    /// Its buttons take no taps while another window stands in front of it: a tap on that window's face would
    /// otherwise reach whichever of them lies under it.
    bool shielded_when_covered = false;
    Seconds ui_time{};

protected:
    void on_create() override;
    void on_destroy() override;
};

/// Whether a modal window exists that is not merely hidden.
bool modal_is_showing();

/// Whether another modal window, open or on its way in and not merely hidden, stands in front of this one.
bool is_covered(const p_modal_gui& window);

} // namespace wb
