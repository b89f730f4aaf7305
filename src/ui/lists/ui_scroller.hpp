#pragma once

#include "runtime/object.hpp"
#include "ui/lists/ui_slider.hpp"

#include <optional>
#include <vector>

namespace wb {

/// Scrolls a list by drag, wheel and scroll bar. A screen lays its rows out as if nothing scrolled, from the window's
/// top downwards, and adds them; the scroller moves them, cuts them off at the window's edge and keeps a drag from
/// counting as a tap. It takes its rows along when it is destroyed.
///
///     list = widgets.add(create_scroller({300, 150, 640, 420}, elements_layer()));
///     list->add(createButtonTargeted(620, 190 + 80 * row, ...));
///
/// A screen that draws its rows itself sets `content_height`, draws inside `Clipped(window)` at y - `offset()`, and
/// asks `tapped_point()` in its on_global_release.
class ui_scroller : public Kind<ui_scroller> {
public:
    Rect window;                          ///< The bar stands just outside its right edge.
    double content_height = 0;            ///< From the window's top. Adding a row that has bounds raises it as needed.
    double wheel_step = 0;                ///< Pixels a notch; 0 is a tenth of the list, but no less than a row.
    std::vector<Target> ignore_click_arr; ///< The list is dead while any of these exists.
    Ref<ui_slider> slider;                ///< Only while there is something to scroll.

    /// Add a row's buttons and bars too, each by itself.
    template <class T>
    Ref<T> add(Ref<T> row)
    {
        add_row(row);
        return row;
    }

    /// Destroys the rows and goes back to the top.
    void clear();

    /// Lets go of a row that went (its buttons too), and moves every row laid out below `below` up by `distance`.
    void close_gap(double below, double distance);

    /// How far the rows have moved up, and how far they can.
    double offset() const { return scrolled; }
    double range() const;
    bool show_scroll() const { return range() > 0; }

    /// Clamped.
    void scroll_to(double distance);
    void scroll_to_end() { scroll_to(range()); }

    /// In the frame of a release that ends a tap in the window: where it was, as the rows were laid out.
    std::optional<Vec2> tapped_point() const;

    /// From when a press has moved too far to be a tap until after its release.
    bool is_dragging() const { return dragged; }
    Rect bounds() const override { return window; }

private:
    struct Row {
        Ref<> instance;
        double start_y = 0;
        bool is_hidden = false; ///< By the scroller, so it is the scroller's to show again.
    };

    void on_destroy() override;
    void on_room_end() override;
    void on_press() override;
    void on_wheel(int notches_up) override;
    void on_step() override;
    void on_end_step() override;

    void add_row(Ref<> row);
    bool is_blocked() const;
    void follow_pointer();
    void keep_bar();
    void place(Row& row) const;

    std::vector<Row> rows;
    double scrolled = 0;
    double speed = 0; ///< Pixels a frame; a flick goes on for a moment.
    bool held = false;
    bool dragged = false;
    double press_y = 0;
    double press_offset = 0;
};

Ref<ui_scroller> create_scroller(Rect window, int layer, double content_height = 0);

} // namespace wb
