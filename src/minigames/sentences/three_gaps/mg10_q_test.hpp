#pragma once

#include "minigames/sentences/three_gaps/three_gaps_rules.hpp"
#include "runtime/object.hpp"

#include <array>

namespace wb {

/// The sentence of the three-gap game, with what has been put into each gap. It wraps the sentence into lines, keeps
/// the gaps numbered across them, and makes the gap that waits for a word glow.
class mg10_q_test : public Kind<mg10_q_test> {
public:
    std::string text; ///< The prepared sentence, with its blanks.
    std::array<std::string, three_gaps::n_of_blanks> answer;
    std::array<bool, three_gaps::n_of_blanks> is_correct_answ{};
    int curr_blank = -1;
    bool highlight = false;
    double scale = 0.8;

    /// Lays the sentence out again, after `text` changed.
    void lay_out();

    /// Where gap `index` lies, in interface coordinates.
    Rect blank_area(int index) const;

private:
    struct Piece {
        std::string text; ///< Empty for a gap.
        int blank = -1;
        Vec2 at; ///< Its top-left corner, from the view's position.
        double width = 0;
    };

    void on_draw_interface() override;

    void draw_blank(const Piece& piece) const;

    std::vector<Piece> pieces;
    double line_height = 0;
};

} // namespace wb
