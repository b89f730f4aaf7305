#include "art/kit.hpp"
#include "art/sentences.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/sentences/sentence_board.hpp"
#include "minigames/sentences/three_gaps/gui_mg_10.hpp"
#include "minigames/sentences/three_gaps/mg10_q_test.hpp"
#include "runtime/values.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

namespace wb {

namespace {

constexpr Rect board_area{262, 92, 752, 382};
constexpr Rect review_board{262, 150, 752, 300};
constexpr Rect player_card{22, 92, 222, 300};
constexpr Vec2 tries_at{133, 50};
constexpr double try_step = 56;
constexpr Vec2 prompt_at{screen_centre.x, 432};
constexpr double category_y = screen_height * 0.93;

int try_frame(int mark)
{
    return mark < 0 ? try_mark::empty : mark == 0 ? try_mark::wrong : try_mark::right;
}

} // namespace

void gui_mg_10::draw_play() const
{
    if (mode == 0) return draw_mode_panel(mg_index);
    draw_nine_slice(spr::mg_board, board_area);
    draw_player_card(player_card, leaderboard_score == "Online", three_gaps::score_label(p_score));
    draw_nine_slice(spr::pill, Rect::centred(tries_at.x, tries_at.y + 4, try_step * 3 + 24, 70));
    for (int mark = 0; mark < std::ssize(answers); ++mark)
        draw_sprite(spr::mg10_try, tries_at.x + (mark - 1) * try_step, tries_at.y, {.frame = try_frame(answers[mark])});
    if (cur_round == 1 && curr_blank == 0 && q && q->answer[0].empty())
        draw_prompt(prompt_at, localizedString("mg10_fill"));
    draw_text_outline_auto(screen_centre.x, category_y, to_upper(s_category_name_for_draw), 30, 700);
}

/// While the learner pages through her sentences, they lie on a board of their own in place of the result.
void gui_mg_10::on_draw_interface()
{
    Super::on_draw_interface();
    if (!review || openness <= 0) return;
    draw_titled_panel(review_board, localizedString("gameresults"));
}

} // namespace wb
