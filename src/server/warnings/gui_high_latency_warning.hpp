#pragma once

#include "runtime/object.hpp"

#include <string>

namespace wb {

/// The banner that slides in for a few seconds when the connection turns slow. A tap on it opens the hints.
class gui_high_latency_warning : public Kind<gui_high_latency_warning> {
public:
    enum Event { open_or_close = 0 };
    enum Alarm { enter = 0, time_is_up = 1, arrived = 2 };

    std::string text;
    bool isBottom = false; ///< Comes in from the bottom edge.

private:
    void on_create() override;
    void on_user_event(int event) override;
    void on_alarm(int number) override;
    void on_release() override;
    void on_draw_interface() override;

    void toggle();
    double start_y() const;

    bool closed = true;
    double image_alpha_0 = 0; ///< Of the red copy of the text, which makes it blink.
};

} // namespace wb
