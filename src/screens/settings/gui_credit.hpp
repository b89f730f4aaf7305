#pragma once

#include "screens/settings/credits.hpp"
#include "ui/panels/p_window.hpp"

namespace wb {

/// The credits of the About tab: who made the game and what it stands on. It scrolls by a drag held above or below
/// where it began, and by the wheel; the settings window closes it with the tab.
class gui_credit : public Kind<gui_credit, p_window> {
public:
    enum Event { open_or_close = 0 };

    static constexpr double drag_step = 6;
    static constexpr double wheel_step = 12;

    double scroll = 0; ///< How far the text has moved up.

    double text_height() const;
    /// The most that the text can move up.
    double scroll_limit() const;

private:
    void on_create() override;
    void on_user_event(int event) override;
    void on_step() override;
    void on_wheel(int notches_up) override;
    void on_draw_interface() override;

    void scroll_by(double distance);
    Rect panel() const;

    Credits credits;
    bool touched = false;
    double press_y = 0;
};

} // namespace wb
