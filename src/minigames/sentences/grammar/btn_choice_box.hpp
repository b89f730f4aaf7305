#pragma once

#include "ui/buttons/btn_parent.hpp"

namespace wb {

class gui_mg_7;

/// One of the four answers of the grammar game. It shows "?" until the question's choices arrive, takes one pick per
/// question while the game's clock runs, reads the pick aloud in English, and once the learner has picked shows
/// whether each chosen answer was right, with the chooser's hand beside it.
class btn_choice_box : public Kind<btn_choice_box, btn_parent> {
public:
    enum class Look { plain = 0, right = 1, wrong = 2, wrong_at_press = 3 };
    enum class Picker { player = 1, opponent = 2 };

    Ref<gui_mg_7> game;
    bool answer = false; ///< This choice is the right one.
    Picker picker = Picker::player;
    bool skipSpeak = false; ///< The next press is not read aloud.
    bool no_hand = false;   ///< The next press leaves neither hand nor colour.
    bool draw_hand = false; ///< It was chosen with a hand.
    bool hand_p = false;
    bool hand_e = false;
    bool picked = false; ///< The learner has picked on this question; colours and hands show from then on.
    Look look = Look::plain;

    /// Shows a choice and takes picks.
    void label(std::string choice, bool is_answer);

    /// The duel's opponent chose this answer. Its hand shows once the learner has picked too.
    void press_for_opponent();

    /// Where the hand of the one who chose it stands, on the screen.
    Rect hand_area(Picker whose) const;

private:
    void on_create() override;
    void on_press() override;
    void on_enter() override;
    void on_step() override;
    void on_dispatch() override;
    void draw_content() const override;

    Look shown_look() const;
};

} // namespace wb
