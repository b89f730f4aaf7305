#include "art/duels.hpp"
#include "art/kit.hpp"
#include "art/minigames.hpp"
#include "core/numbers.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/framework/result/duel_badges.hpp"
#include "minigames/framework/result/gui_mg_multi_result.hpp"
#include "minigames/framework/result/summaries.hpp"
#include "minigames/framework/stars.hpp"
#include "minigames/framework/traits.hpp"
#include "player/avatars.hpp"
#include "runtime/draw_text.hpp"
#include "runtime/values.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

#include <algorithm>
#include <cmath>

namespace wb {

namespace {

constexpr Vec2 answers_size{380, 280};
constexpr double answers_y = screen_centre.y - 100;
constexpr Vec2 score_panel_size{380, 190};
constexpr double score_panel_y = screen_centre.y + 145;
constexpr double cards_y = screen_centre.y + 110;
constexpr double first_card = -160;
constexpr double card_step = 50;
constexpr double card_scale = 0.55;
constexpr double score_box_x = 125;
constexpr Vec2 bar_size{250, 25};
/// An 8-px fill 10 px inside the trough's ends, at least 25 px long, so that a score of a tenth still shows a bar.
constexpr BarFill bar_fill{.height = 8, .inset = 10, .least = 25};
constexpr double text_line_pitch = 1.25; ///< A line of text is that many of its sizes high.

constexpr Colour right_colour = rgb(0x34D144);
constexpr Colour wrong_colour = rgb(0xFF0000);
constexpr Colour score_colour = rgb(0xFFDE75);
constexpr Colour name_colour = rgb(0x1C4F72);
constexpr Colour vs_colour = rgb(0x43D3FF);

// Memory sequence: six dots over the round's words.
constexpr double dots_above = 215;
constexpr double dot_step = 30;
constexpr double first_dot = -80;
// Each page's words stand in the middle of the box below the dots: a round of six words takes four lines, and moved
// down page by page it ran out of the box.
constexpr double page_text_above = 85;

// The rematch panel.
constexpr Rect rematch_panel = Rect::centred(screen_centre.x, screen_centre.y, 800, 540);
constexpr Rect rematch_picture = Rect::centred(screen_centre.x, screen_centre.y - 30, 300, 190);
constexpr double countdown_y = 170; ///< Above the picture, in a disc of its own.
constexpr double rematch_avatar_above = 50;
constexpr double rematch_plate_below = 88;
constexpr double avatar_diameter = 120;
constexpr double waiting_y = 500; ///< Below the players, in the panel's lower part.

} // namespace

void gui_mg_multi_result::on_draw_interface()
{
    // The room and the game's board go out of sight altogether: dimmed, their shelves, windows and chalkboard still
    // showed round the frame.
    scp_fade_back(image_alpha, backdrop_colour);
    // Behind the reward cards, as a game's own result: the name plates peeked out above the cards' panel.
    const double shown = 1 - hidden_by_cards();
    if (!start_draw || shown <= 0) return;
    const Placed sliding({.x = x - screen_centre.x, .alpha = image_alpha * shown});
    if (rematch_requested) return draw_rematch_panel();
    if (!closed) draw_result_view();
}

void gui_mg_multi_result::draw_result_view() const
{
    draw_nine_slice(spr::panel, frame_area);
    draw_nine_slice(spr::card, vs_area, {.frame = tone::blue});
    // The rematch button takes the column's middle, and "VS" moves up above it.
    const double vs_y = btn_rematch ? vs_area.y + 46 : vs_area.centre().y;
    draw_text(vs_area.centre().x, vs_y, "VS",
              {.size = 40, .colour = vs_colour, .max_width = vs_area.width - 8, .outline = 3});
    draw_column(duel.player, column_x(true), true, score_in_percentage, curr_page);
    draw_column(duel.opponent, column_x(false), false, e_score_in_percentage, e_curr_page);
    // Over both name plates: a duel whose opponent left was finished against the bot, and won or lost against it.
    if (!duel.opponent_left.empty())
        draw_text(screen_centre.x, (frame_area.y + name_plate(true).y) / 2,
                  replace_all(localizedString("duel_opponent_left"), "&&NAME&&", duel.opponent_left),
                  {.size = 24, .colour = name_colour, .max_width = frame_area.width - 80});
}

void gui_mg_multi_result::draw_column(const DuelSide& side, double column, bool is_learner, double percentage,
                                      int page) const
{
    draw_nine_slice(spr::card, name_plate(is_learner), {.frame = is_learner ? tone::blue : tone::red});
    // The winner's name leaves the plate's right end to the medal, and stays in the middle.
    const bool has_medal = outcome != draw && (outcome == learner_won) == is_learner;
    draw_text(column, plate_y - 3, to_upper(side.name),
              {.size = 30, .colour = name_colour, .max_width = plate_size.x - 20 - (has_medal ? 2 * medal_room : 0)});

    draw_nine_slice(spr::inset, Rect::centred(column, answers_y, answers_size.x, answers_size.y));
    // The badges stand over the answers for their few seconds; the answers come out as they go.
    if (!exists<obj_reward_screen_winner, obj_reward_screen_looser>()) {
        if (minigame_traits(mg_index).duel_result.recalls_sequences)
            draw_sequence_page(side, is_learner ? choices : e_choices, column, page);
        else
            draw_answer_lines(side, column);
    }

    const Rect score_panel = Rect::centred(column, score_panel_y, score_panel_size.x, score_panel_size.y);
    draw_nine_slice(spr::card, score_panel, {.frame = tone::yellow});
    for (int place = 0; place < most_stars; ++place) {
        const double card_x = column + first_card + card_step * place;
        const bool won = place < std::clamp(side.stars, 0, most_stars);
        draw_sprite(spr::mg_card, card_x, cards_y,
                    {.frame = won ? card_slot::won : card_slot::empty, .scale = card_scale, .angle = won ? 6.0 : 0.0});
    }
    const double box_x = column + score_box_x;
    draw_nine_slice(spr::inset, Rect::centred(box_x, cards_y - 4, 110, 64));
    draw_text(box_x, cards_y - 6, to_text(side.score),
              {.size = 40, .colour = score_colour, .max_width = 96, .outline = 3});
    draw_text(box_x, cards_y + 46, pad_number_with_zeros(percentage, 3) + "%", {.size = 28, .max_width = 110});
    if (!controls_visible) return;
    const Rect bar = Rect::centred(column - 40, score_panel.bottom() - 30, bar_size.x, bar_size.y);
    draw_bar(bar, std::clamp(percentage / 100, 0.0, 1.0) * entrance, is_learner ? tone::blue : tone::red, bar_fill);
}

void gui_mg_multi_result::draw_answer_lines(const DuelSide& side, double column) const
{
    const DuelResultView& layout = minigame_traits(mg_index).duel_result;
    // A column whose answers and verdicts disagree in length shows nothing rather than pair them wrongly.
    if (side.answers.size() != side.answers_correct.size()) return;
    const int shown = std::min<int>(std::ssize(side.answers), layout.most_lines);
    // Lines close together (the grammar game's eight, the three gaps' nine) take smaller letters, so that neighbours
    // never run into each other: a line's letters, the vowel signs of Hindi above and below them included, keep
    // within their own step.
    const double size = std::min(base_text_size * layout.line_size * 1.4, layout.line_step / text_line_pitch);
    for (int line = 0; line < shown; ++line) {
        std::string text = summary::shown_answer(side.answers[line]);
        if (text.find_first_not_of(' ') == std::string::npos) text = "---";
        const bool is_right = side.answers_correct[line] == 1;
        // The list stands in the middle of its box: six lines of tap-and-say, laid from the top, touched its edge.
        draw_text(column, answers_y + layout.line_step * (line - (shown - 1) / 2.0), text,
                  {.font = Font::reading,
                   .size = size,
                   .colour = is_right ? right_colour : wrong_colour,
                   .max_width = 300,
                   .outline = 2,
                   .back = colour::white});
    }
}

void gui_mg_multi_result::draw_sequence_page(const DuelSide& side, const std::vector<std::string>& lines, double column,
                                             int page) const
{
    const std::vector<std::string> row =
        page < std::ssize(side.rounds) ? side.rounds[page] : std::vector<std::string>{};
    const bool won = page < std::ssize(side.answers_correct) && side.answers_correct[page] == 1;
    // A cursor walks the round's recalled words: an empty word stops it, and what lies past the words was missed.
    // In a lost round the last word recalled is the one that went wrong.
    std::size_t cursor = 0;
    for (int dot = 0; dot < 6; ++dot) {
        Look look{.frame = mark::empty, .scale = 0.45};
        if (dot <= page) {
            if (cursor < row.size() && !row[cursor].empty()) {
                look.frame = won || cursor + 1 < row.size() ? mark::right : mark::wrong;
                ++cursor;
            } else if (cursor >= row.size()) {
                look.frame = mark::wrong;
                look.alpha = 0.45;
                ++cursor;
            }
        }
        draw_sprite(spr::mg_mark, column + first_dot + dot_step * dot, screen_centre.y - dots_above, look);
    }
    const std::string text = page < std::ssize(lines) ? lines[page] : std::string{};
    TextStyle style = page_style;
    style.colour = won ? right_colour : wrong_colour;
    draw_text(column, screen_centre.y - page_text_above, text, style);
}

void gui_mg_multi_result::draw_rematch_panel() const
{
    draw_nine_slice(spr::panel, rematch_panel);
    if (current_mg_shot_for_rematch) {
        draw_nine_slice(spr::card, rematch_picture.grown(10), {.frame = tone::blue});
        draw_sprite_fitted(current_mg_shot_for_rematch, rematch_picture);
    }
    if (!rematch_accepted) {
        const double left = std::max(0.0, rematch_timer.time_left().count());
        draw_sprite(spr::button_round, screen_centre.x, countdown_y, {.frame = tone::blue, .scale = 1.2});
        draw_text(screen_centre.x, countdown_y - 4, localized_seconds(static_cast<int>(std::round(left))),
                  {.size = base_text_size * 1.4, .colour = colour::white, .max_width = 96, .outline = 3});
    }
    // Asked for or accepted, the rematch now waits for the other player.
    draw_paragraph(Rect::centred(screen_centre.x, waiting_y, rematch_panel.width - 120, 90),
                   localizedString("cards_waiting_for_opponent"), {.font = Font::reading, .size = 32});
    for (const bool is_learner : {true, false}) {
        const DuelSide& side = is_learner ? duel.player : duel.opponent;
        const Vec2 at{column_x(is_learner), screen_centre.y - rematch_avatar_above};
        draw_circle(at, avatar_diameter / 2 + 6, colour::sand);
        draw_circle(at, avatar_diameter / 2, colour::white);
        draw_avatar(side.icon, at, avatar_diameter - 12);
        const double plate_at = at.y + rematch_plate_below;
        draw_nine_slice(spr::duel_name_plate, Rect::centred(at.x, plate_at, 170, 50),
                        {.frame = is_learner ? duel_side::learner : duel_side::opponent});
        draw_text(at.x, plate_at - 3, to_upper(side.name), {.size = 26, .colour = colour::white, .max_width = 140});
    }
}

} // namespace wb
