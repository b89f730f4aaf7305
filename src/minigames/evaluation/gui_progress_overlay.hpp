#pragma once

#include "runtime/draw_text.hpp"
#include "runtime/object.hpp"

namespace wb {

/// The result of the placement game: a meter that fills up to the crown of the level reached. It opens the games of
/// that level, and leads on to the reward cards: when it closes, or in the prologue by itself.
class gui_progress_overlay : public Kind<gui_progress_overlay> {
public:
    enum Event { close = 0 };

    int lvalue = 0; ///< The level reached, less one.
    bool good_job = true;
    bool clickable_prologue = false; ///< It has been seen, and the prologue may go on.

private:
    void on_create() override;
    void on_user_event(int event) override;
    void on_draw_interface() override;

    void show();
    void offer_cards() const;
    int flips() const;
    TextStyle caption_style(double size) const;
    void draw_meter() const;

    bool in_prologue = false;
    bool isExploding = false;
    double bar_width = 0;
    double player_x = 0;
    Sprite professor;
};

} // namespace wb
