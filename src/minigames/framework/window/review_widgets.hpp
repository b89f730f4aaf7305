#pragma once

#include "minigames/fwd.hpp"
#include "ui/buttons/btn_parent.hpp"

namespace wb {

inline constexpr int review_rows_shown = 6;
inline constexpr double review_row_height = 40;

/// Opens the word review of a finished game.
class btn_review : public Kind<btn_review, btn_parent> {
private:
    void on_create() override;
    void on_tapped() override;
};

/// One word of the review. A tap has the game practise it.
class btn_word_review : public Kind<btn_word_review> {
public:
    enum Event { dismiss = 0 };

    std::string text;
    Ref<p_gui_mg_parent> parent;
    bool correct = true;
    bool hidden = false; ///< Scrolled out of the list.
    double ystart = 0;

    void draw_attention();

private:
    void on_create() override;
    void on_user_event(int event) override;
    void on_press() override;
    void on_release() override;
    void on_global_release() override;
    void on_draw_interface() override;

    bool was_pressed = false;
};

/// The bar and knob that scroll a review of more than six words.
class obj_review_slide : public Kind<obj_review_slide> {
public:
    double percentage = 0;
    double slider_percentage_helper = 0; ///< How far the rows have moved at 100 %.

    /// Rows show between these heights.
    double rv_toplimit = 0;
    double rv_botlimit = 0;

private:
    void on_create() override;
    void on_press() override;
    void on_step() override;
    void on_wheel(int notches_up) override;
    void on_draw_interface() override;

    void slide_to(double percent);

    bool grab = false;
};

} // namespace wb
