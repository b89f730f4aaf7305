#pragma once

#include "ui/panels/p_modal_gui.hpp"

namespace wb {

/// A modal panel that scales in by itself (or falls in, when created above the screen) and scales out when closed.
/// It is open from the start, so `open_or_close` closes it.
class p_guiback : public Kind<p_guiback, p_modal_gui> {
public:
    enum Alarm { entrance = 1 };

    Seconds spawn_in_time = 0.65s; ///< When the panel stands still enough for its widgets.
    bool skip_an = false;          ///< No entrance.
    double image_alpha_2 = 0;
    double image_alpha_3 = 0;
    double image_alpha_4 = 0;

protected:
    void on_create() override;
    void on_alarm(int number) override;
    void on_user_event(int event) override;

    virtual void play_entrance();

    /// Dismisses the widgets, shrinks away and is destroyed. A second call does nothing.
    void scale_out();

private:
    bool is_scaling_out = false;
};

} // namespace wb
