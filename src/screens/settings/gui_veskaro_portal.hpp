#pragma once

#include "server/replies/inbox_replies.hpp"
#include "ui/panels/p_modal_gui.hpp"

#include <vector>

namespace wb {

class btn_parent;
class p_btn_text_box;

/// The teachers and parents who follow the learner, with whether each one does already or has still to answer, and
/// the box in which the learner types a new observer's code. Adding goes through gui_veskaro_popup.
class gui_veskaro_portal : public Kind<gui_veskaro_portal, p_modal_gui> {
public:
    enum Event { open_or_close = 0, add = 3, fetch_list = 5 };

    static constexpr int max_display = 4;

    int observer_number = 0;            ///< Rows of the last list.
    int first_index = 0;                ///< The first row shown.
    std::vector<Observer> parents_list; ///< The observers as the server last listed them.

    /// Shows the row at `first_index` that far on, within the list.
    void scroll_by(int rows);

private:
    void on_create() override;
    void on_back() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_opened() override;
    void on_closing() override;
    void on_step() override;
    void on_wheel(int notches_up) override;
    void on_draw_interface() override;

    void request_list();
    void take_list();
    void add_observer();
    void draw_rows() const;
    void draw_slider() const;

    std::vector<Observer> rows;
    Ref<p_btn_text_box> code_box;
    bool dragging = false;
    double drag_y = 0;
    int drag_wait = 0;
};

} // namespace wb
