#pragma once

#include "runtime/object.hpp"
#include "runtime/sprite.hpp"
#include "screens/tutorial/fwd.hpp"

#include <string>

namespace wb {

class btn_parent;

/// The tour of the town screen: Zavu speaks six lines while a dark cover with a hole shows one part of the screen
/// after another, and a next arrow steps on. An account that still owes the tour is asked first, sees five card
/// slots fill and is dealt the cards at the end; later tours just end with a finish button.
class gui_tutorial : public Kind<gui_tutorial> {
public:
    using enum intro_event::Event;

    bool first_run = false; ///< The account still owes the tour.

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
};

/// The tour's cover: the darkening with its hole, the title ribbon, the card slots, the arrow and the finish button.
class gui_tutorial_bg : public Kind<gui_tutorial_bg> {
public:
    enum Event {
        show_finish = 3,
        show_arrow = 8,
        go_on = 9,
        ask_to_end = 10,
        arrow_pressed = 11,
        end_early = 12,
        finished = 14,
    };

    static constexpr int star_num = 5;

    bool first_run = false;
    std::string slide_title;
    bool is_intro = true;
    int star_fill = 0;
    bool can_progress = false;
    bool hide_next = false;
    bool has_hole = false;
    Vec2 hole;
    double circle_size = 105;

    /// Line `n` (0 to 5) of Zavu's dialog has been shown.
    void slide(int n);

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_step() override;
    void on_draw_interface() override;

    void press_arrow();
    void finish();
    void end_tour();
    void draw_cover();

    Ref<btn_parent> arrow;
    Ref<btn_parent> finish_button;
    bool asked = false;
    bool ending = false;
    bool finished_tour = false;
    int presses = 0;
    Surface cover;
    Vec2 hole_in_cover{-1, -1};
    double radius_in_cover = 0;
};

} // namespace wb
