#include "art/kit.hpp"
#include "art/sentences.hpp"
#include "art/word_games.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/framework/category_names.hpp"
#include "minigames/sentences/conveyor/gui_mg_8.hpp"
#include "minigames/sentences/sentence_board.hpp"
#include "runtime/values.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

#include <fmt/format.h>

namespace wb {

namespace {

constexpr Rect board_area{262, 92, 752, 352};
constexpr Rect conveyor_window{282, 106, 716, 322}; ///< What the pictures ride through.
constexpr Rect player_card{22, 92, 222, 300};
constexpr Rect opponent_card{1036, 92, 222, 300};
constexpr Vec2 marks_at{182, 50};
constexpr Vec2 opponent_marks_at{1000, 50}; ///< Clear of the lamp by the clock and of the close button.
/// A duel's cards are longer by this: under the score, a plate with the seconds left of an answer window.
constexpr double seconds_room = 46;
constexpr Vec2 clock_at{screen_centre.x, 50};
constexpr double picture_y = 240;
constexpr double card_size = 264;
constexpr double cover_size = 320;
constexpr double verdict_scale = 1.4;    ///< A mark 70 px across.
constexpr double verdict_beside = 52;    ///< From the card's right edge to the mark's middle.
constexpr double verdict_below_top = 48; ///< From the card's top to the mark's middle.
constexpr Rect belt{282, 392, 716, 28};
constexpr Rect word_plate = Rect::centred(screen_centre.x, 476, 440, 58);
constexpr double slot_width = 36;
constexpr double slot_gap = 6;
constexpr int slots_at_full_size = 8;
constexpr double category_y = screen_height * 0.97;
constexpr Colour right_green = rgb(0x1E9B34);
constexpr Colour wrong_red = rgb(0xE0302A);

Rect with_seconds_room(Rect card)
{
    card.height += seconds_room;
    return card;
}

std::string score_label(int points)
{
    return fmt::format("{:03}/{}", std::max(points, 0), gui_mg_8::max_round * gui_mg_8::score_step);
}

} // namespace

void gui_mg_8::draw_play() const
{
    if (phase == Phase::choosing) return draw_mode_panel(mg_index);
    // Until the opponent is known its name plate stays empty.
    if (phase == Phase::searching || (is_duel() && phase == Phase::waiting && playfield_alpha <= 0))
        return draw_duel_cards(leaderboard_score == "Online", opponent, {.unknown_name = ""});
    if ((phase == Phase::waiting && mode == 0) || phase == Phase::results) return;
    const Placed sliding({.x = x1 - screen_centre.x, .alpha = playfield_alpha});
    draw_nine_slice(spr::mg_board, board_area);
    draw_player_card(is_duel() ? with_seconds_room(player_card) : player_card, leaderboard_score == "Online",
                     score_label(p_score), true);
    draw_round_marks(marks_at, rd_data, curr_round - 1);
    if (is_duel()) draw_duel_opponent();
    draw_belt();
    if (phase == Phase::round) draw_picture();
    draw_nine_slice(spr::pill, word_plate);
    if (phase == Phase::round) draw_letter_row();
    draw_top();
    draw_text_outline_auto(screen_centre.x, category_y, to_upper(category_in_language(s_category_name_for_draw)), 30,
                           700);
    if (phase == Phase::countdown && count_down > 0) {
        draw_rounded_rectangle(
            {board_area.x + 14, board_area.y + 14, board_area.width - 28, belt.y - board_area.y - 14}, 44, colour::ink,
            0.5);
        draw_text_outline_auto(screen_centre.x, picture_y, to_text(count_down), 90 * count_scale);
    }
}

void gui_mg_8::draw_belt() const
{
    draw_rounded_rectangle(belt, belt.height / 2, colour::ink);
    const Clipped inside(belt);
    for (double stripe = belt.x - belt_pattern + bgb_start; stripe < belt.right(); stripe += belt_pattern)
        draw_rounded_rectangle({stripe, belt.y + 9, belt_pattern / 2, belt.height - 18}, 6, rgb(0x8E94B8));
}

/// The picture on its card under what is left of the cover, and the verdict once the word is said.
void gui_mg_8::draw_picture() const
{
    const Clipped inside(conveyor_window);
    const Vec2 at{x2, picture_y};
    const Sprite& picture = current().picture ? current().picture : Sprite(spr::mg_no_picture);
    draw_picture_card(at, card_size, picture, tone::white);
    const double scale = card_size * 0.9 / cover_size;
    const Rect cover_area = Rect::centred(at.x, at.y, card_size * 0.9, card_size * 0.9);
    {
        const Clipped covered(cover_area);
        const double cell = cover.cell_size() * scale;
        for (const RevealCover::Cell& square : cover.covered())
            draw_rectangle({cover_area.x + square.x * scale, cover_area.y + square.y * scale, cell + 0.5, cell + 0.5},
                           colour::ink);
    }
    // The verdict stands beside the card's upper corner: over the corner it hid the picture's edge, and the window's
    // top cut it off.
    if (verdict_alpha > 0 && !rd_data.empty() && rd_data[curr_round - 1] != Outcome::open)
        draw_outcome({at.x + card_size / 2 + verdict_beside, at.y - card_size / 2 + verdict_below_top},
                     rd_data[curr_round - 1], {.scale = verdict_scale, .alpha = verdict_alpha});
}

/// A slot for each letter, smaller for a long word; a blank has no underline. The letters show once a hint or the
/// answer gave them.
void gui_mg_8::draw_letter_row() const
{
    const std::vector<std::string> letters = characters(input_txt);
    const std::vector<std::string> answer = characters(word());
    const int count = static_cast<int>(answer.size());
    const double shrink = count > slots_at_full_size ? 9.0 / count : 1;
    const double width = slot_width * shrink;
    const double gap = slot_gap * shrink;
    const double left = screen_centre.x - (count * width + (count - 1) * gap) / 2;
    Outcome outcome = rd_data[curr_round - 1];
    // Before this player's own verdict, a duel shows the word in the colour of the opponent's answer.
    if (outcome == Outcome::open && std::ssize(enemy_correct) >= curr_round)
        outcome = enemy_correct[curr_round - 1] ? Outcome::won : Outcome::lost;
    const Colour ink = outcome == Outcome::won ? right_green : outcome == Outcome::lost ? wrong_red : colour::ink;
    for (int index = 0; index < count; ++index) {
        const double slot_x = left + index * (width + gap);
        if (answer[index] != " ") draw_rounded_rectangle({slot_x, word_plate.bottom() - 16, width, 5}, 2, colour::ink);
        if (hints_used == 0 || index >= std::ssize(letters)) continue;
        draw_text(slot_x + width / 2, word_plate.centre().y - 6, letters[index],
                  {.font = Font::reading, .size = 40 * std::max(shrink, 0.6), .colour = ink, .literal = true});
    }
}

/// The opponent's card with its score, its five rounds, and the seconds left of either side's answer window.
void gui_mg_8::draw_duel_opponent() const
{
    draw_opponent_card(with_seconds_room(opponent_card), opponent, score_label(e_score), true);
    std::vector<Outcome> marks(max_round, Outcome::open);
    for (std::size_t round = 0; round < enemy_correct.size() && round < marks.size(); ++round)
        marks[round] = enemy_correct[round] ? Outcome::won : Outcome::lost;
    draw_round_marks(opponent_marks_at, marks, static_cast<int>(enemy_correct.size()));
    const auto seconds = [](Rect card, int left) {
        if (left <= -5) return;
        const Rect plate{card.x + 16, card.bottom() + 2, card.width - 32, seconds_room - 14};
        draw_nine_slice(spr::pill, plate);
        draw_sprite(spr::icon_clock, plate.x + 28, plate.centre().y, {.scale = 0.22});
        draw_text(plate.centre().x + 10, plate.centre().y, fmt::format("{:02}", std::max(left, 0)),
                  {.size = 26, .colour = colour::ink});
    };
    seconds(player_card, respond_time_draw);
    seconds(opponent_card, opponents_time_draw);
}

void gui_mg_8::draw_top() const
{
    draw_nine_slice(spr::pill, Rect::centred(clock_at.x, clock_at.y + 4, 180, 64));
    draw_sprite(spr::icon_clock, clock_at.x - 52, clock_at.y, {.scale = 0.34});
    const int seconds = time_when_answered >= 0 ? time_when_answered : reveal_start ? reveal_cd : reveal_time;
    draw_text(clock_at.x + 20, clock_at.y, fmt::format("00:{:02}", seconds), {.size = 32, .colour = colour::ink});
}

} // namespace wb
