#pragma once

#include "ui/panels/p_modal_gui.hpp"

#include <string>

namespace wb {

/// Invites the learner to play in English, and pays reward cards for it. It has one button and no way to decline:
/// the button switches the game to English, deals the cards and closes the popup.
class gui_language_change : public Kind<gui_language_change, p_modal_gui> {
public:
    enum Event { open_or_close = 0, reveal = 1, confirm = 5 };

    int streak = 1;    ///< The card flips to deal.
    std::string title; ///< In the language of its opening, which it keeps after the switch.
    std::string text;
    Ref<> b_yes;

    /// Where the cards to win stand, around the popup's centre, in a row below the invitation.
    Rect cards_area() const;

private:
    void on_create() override;
    void on_user_event(int event) override;
    void on_opened() override;
    void on_closing() override;
    void on_draw_interface() override;

    void show_texts();
    void switch_to_english();

    double texts_in = 0;
    double stars_out = 0;
};

} // namespace wb
