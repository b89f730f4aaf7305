#pragma once

#include "ui/buttons/btn_parent.hpp"
#include "ui/panels/p_window.hpp"

#include <array>

namespace wb {

class gui_mg_3;

/// A yes/no switch beside one of the statements.
class btn_toggle_question : public Kind<btn_toggle_question, btn_parent> {
public:
    /// Its frame shows the mark, and the answer string writes it as the digit.
    enum Mark : int { no = 0, yes = 1 };

    Mark state = no;

private:
    void on_create() override;
    void on_dispatch() override;
};

/// Part one's five statements about Zar's reply, each with its switch, and a button that hands the marks to the game.
class gui_mg_3_questions : public Kind<gui_mg_3_questions, p_window> {
public:
    enum Event { open_or_close = 0, check = 3, confirm = 4 };

    /// Its lower half stays below the screen, and its last row a little above the screen's foot. It stands left of
    /// the screen's middle by as much as its body reaches further right, to hold the button beside the rows.
    static constexpr Vec2 open_at{580, 700};
    static constexpr Vec2 closed_at{580, 1040};

    std::array<Ref<btn_toggle_question>, 5> toggles;
    Ref<btn_parent> b_yes;
    std::string user_answer_string = "0-0-0-0-0";
    std::string sEval, sYesNo; ///< The two headings.

    /// The panel's body, which holds the rows, their switches and the button.
    Rect body() const;

    /// Whether her marks have gone to the game, by the button.
    bool has_handed_over() const { return handed_over; }

private:
    void on_create() override;
    void on_opened() override;
    void on_closing() override;
    void on_user_event(int event) override;
    void on_draw_interface() override;

    void check_marks();
    void hand_over();

    double text_alpha = 0;
    bool handed_over = false;
};

} // namespace wb
