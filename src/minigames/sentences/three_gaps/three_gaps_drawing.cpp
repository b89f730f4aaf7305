/*
 * Draws the game's screens from its state, which it reads and does not change. draw_play picks one
 * picture by how far play has come: the mode panel, the duel's cards, or the board with the
 * player's card, to which a duel adds draw_duel_board and play alone adds the tries and the
 * prompt. Later drawings cover earlier ones, so the order of calls matters.
 */
#include "art/kit.hpp"
#include "art/sentences.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/framework/category_names.hpp"
#include "minigames/sentences/sentence_board.hpp"
#include "minigames/sentences/three_gaps/gui_mg_10.hpp"
#include "minigames/sentences/three_gaps/mg10_q_test.hpp"
#include "runtime/values.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

#include <fmt/format.h>

namespace wb {

namespace {

constexpr Rect board_area{262, 92, 752, 382};
// The review's sentence starts at 300, 188, which lies inside this board.
constexpr Rect review_board{262, 150, 752, 300};
constexpr Rect player_card{22, 92, 222, 300};
constexpr Rect opponent_card{1036, 92, 222, 300};
constexpr Vec2 clock_at{screen_centre.x, 50};
constexpr double current_answer_y = 430;
constexpr Vec2 time_up_at{screen_centre.x, screen_centre.y - 160};
constexpr Colour answer_green = rgb(0x34D144);
constexpr Colour answer_red = rgb(0xF2625A);
// The middle of the player's card: 22 + 222 / 2 = 133.
constexpr Vec2 tries_at{133, 50};
constexpr double try_step = 56;
constexpr Vec2 prompt_at{screen_centre.x, 404};        // Inside the board, above its frame.
constexpr double prompt_width = board_area.width - 80; // Clear of the frame on both sides.
constexpr double category_y = screen_height * 0.93;

int try_frame(int mark)
{
    return mark < 0 ? try_mark::empty : mark == 0 ? try_mark::wrong : try_mark::right;
}

} // namespace

void gui_mg_10::draw_play() const
{
    // Comes first, since before a choice there is neither a board nor an opponent to show.
    if (mode == 0) return draw_mode_panel(mg_index);
    // The search's cards write the players' names in light golden.
    if (is_duel() && (searching || !duel_started))
        return draw_duel_cards(leaderboard_score == "Online", opponent, {.golden_names = true});
    draw_nine_slice(spr::mg_board, board_area);
    draw_player_card(player_card, leaderboard_score == "Online", three_gaps::score_label(p_score));
    // A duel allows one pick for each gap, so the try marks and the prompt below are for play
    // alone.
    if (is_duel()) return draw_duel_board();
    draw_nine_slice(spr::pill, Rect::centred(tries_at.x, tries_at.y + 4, try_step * 3 + 24, 70));
    // The middle mark sits on the centre, so the three lie at x 77, 133 and 189.
    for (int mark = 0; mark < std::ssize(answers); ++mark)
        draw_sprite(spr::mg10_try, tries_at.x + (mark - 1) * try_step, tries_at.y, {.frame = try_frame(answers[mark])});
    // Goes with the first pick, even a wrong one, because take_pick writes that word into the gap
    // too.
    if (cur_round == 1 && curr_blank == 0 && q && q->answer[0].empty())
        draw_prompt(prompt_at, localizedString("mg10_fill"), prompt_width);
    draw_text_outline_auto(screen_centre.x, category_y, to_upper(category_in_language(s_category_name_for_draw)), 30,
                           700);
}

/// The opponent's card, the gap's clock, each side's last answer under its card, and the time-up face.
void gui_mg_10::draw_duel_board() const
{
    draw_opponent_card(opponent_card, opponent, three_gaps::score_label(e_score));
    draw_nine_slice(spr::pill, Rect::centred(clock_at.x, clock_at.y + 4, 180, 64));
    draw_sprite(spr::icon_clock, clock_at.x - 52, clock_at.y, {.scale = 0.34});
    // A timer below zero still reads 00:00; 5 reads 00:05.
    draw_text(clock_at.x + 20, clock_at.y, fmt::format("00:{:02}", std::max(cur_timer, 0)),
              {.size = 32, .colour = colour::ink});
    const auto current = [](Rect card, const std::string& text, int verdict) {
        // A side that has no answer yet gets no line under its card.
        if (text.empty()) return;
        // Any verdict but 0 or 1, such as the initial -1, leaves the word white, so it can be
        // shown before it is judged.
        const Colour ink = verdict == 1 ? answer_green : verdict == 0 ? answer_red : colour::white;
        draw_text(card.centre().x, current_answer_y, text,
                  {.font = Font::reading,
                   .size = 34,
                   .colour = ink,
                   .max_width = card.width,
                   .outline = 3,
                   .back = colour::ink,
                   .literal = true});
    };
    current(player_card, p_current_answer, p_current_answer_verdict);
    current(opponent_card, e_current_answer, e_current_answer_verdict);
    draw_text_outline_auto(screen_centre.x, category_y, to_upper(category_in_language(s_category_name_for_draw)), 30,
                           700);
    // Drawn last so that it lies over the board and the cards.
    if (time_up_alpha > 0) {
        draw_sprite(spr::mg7_time_up, time_up_at.x, time_up_at.y, {.scale = 1.1, .alpha = time_up_alpha});
        draw_banner(Rect::centred(time_up_at.x, time_up_at.y + 150, 420, 84), localizedString("mg7_time_up"),
                    tone::red);
    }
}

/// While the learner pages through her sentences, they lie on a board of their own in place of the result.
void gui_mg_10::on_draw_interface()
{
    Super::on_draw_interface();
    // The openness check keeps the panel from being drawn while the game is fully closed, even if
    // review is still set.
    if (!review || openness <= 0) return;
    draw_titled_panel(review_board, localizedString("gameresults"));
}

} // namespace wb
