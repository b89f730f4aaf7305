/*
 * Draws the grammar game's screen from its current state, without changing it. draw_play first
 * deals with the phases that have a screen of their own or none, then builds the rest in layers:
 * the board, the players' cards, the question or the picture card, the clock, and the effects on
 * top. The fixed areas below are shared by these steps, so moving one can make it overlap another.
 */
#include "art/kit.hpp"
#include "art/sentences.hpp"
#include "art/word_games.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/framework/category_names.hpp"
#include "minigames/sentences/grammar/gui_mg_7.hpp"
#include "minigames/sentences/sentence_board.hpp"
#include "runtime/values.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

#include <fmt/format.h>

namespace wb {

namespace {

// The board fills x 262 to 1014, between the player's card, which ends at 244, and the opponent's,
// which starts at 1036. Both balloons lie inside it, 15 px apart.
constexpr Rect board_area{262, 92, 752, 410};
constexpr Rect upper_balloon{285, 115, 703, 180};
constexpr Rect lower_balloon{285, 310, 703, 178};
constexpr Rect player_card{22, 92, 222, 300};
constexpr Rect opponent_card{1036, 92, 222, 300};
// A duel needs its own place for the clock: the opponent's card covers x 1036 to 1258 and y 92 to
// 392, where clock_at lies.
constexpr Vec2 duel_clock_at{1182, 500};
constexpr Vec2 marks_at{screen_centre.x, 44};
constexpr Vec2 clock_at{1146, 250};
constexpr Vec2 card_at{screen_centre.x, 272};
constexpr double card_size = 270;
constexpr double category_y = screen_height * 0.93;
constexpr Vec2 double_round_at{screen_centre.x, screen_centre.y - 140};
constexpr Vec2 time_up_at{screen_centre.x, screen_centre.y - 160};

constexpr TextStyle prompt_style{.font = Font::reading, .size = 38, .halign = HAlign::left, .valign = VAlign::top};
constexpr TextStyle sentence_style{.font = Font::reading, .size = 46, .halign = HAlign::left, .valign = VAlign::top};

// Questions from `answered` on stay open whatever their verdict holds: verdicts 1 0 0 0 with two
// answered give won, lost, open, open. An `answered` beyond the list is cut off at its end.
std::vector<Outcome> answer_marks(const std::vector<int>& verdicts, int answered)
{
    std::vector<Outcome> marks(verdicts.size(), Outcome::open);
    for (int index = 0; index < answered && index < std::ssize(marks); ++index)
        marks[index] = verdicts[index] == 1 ? Outcome::won : Outcome::lost;
    return marks;
}

/// A balloon that asks when its text is a question, and tells otherwise.
void draw_balloon(Rect area, std::string_view text, const TextStyle& style, double alpha)
{
    // A question mark anywhere in the text counts, not just one at the end.
    const bool asks = text.find('?') != std::string_view::npos;
    draw_nine_slice(spr::mg7_balloon, area, {.frame = asks ? balloon::asks : balloon::tells});
    // The style is copied because the caller's is constant. Only the text takes the alpha; the
    // balloon is drawn without it.
    TextStyle faded = style;
    faded.alpha = alpha;
    // The insets are 55 px left, 35 right, 26 above and 36 below. The upper balloon, 703 by 180,
    // leaves 613 by 118 for its text.
    draw_paragraph({area.x + 55, area.y + 26, area.width - 90, area.height - 62}, text, faded);
}

} // namespace

void gui_mg_7::draw_play() const
{
    if (phase == Phase::choosing) return draw_mode_panel(mg_index);
    // Until the opponent is known its name plate stays empty.
    if (phase == Phase::searching || (is_duel() && phase == Phase::waiting))
        return draw_duel_cards(leaderboard_score == "Online", opponent, {.unknown_name = "", .golden_trim = true});
    // Before a mode is chosen there is nothing to draw. Alone, the waiting phase after the choice
    // goes on to the board, which is how the board is seen before the count.
    if ((phase == Phase::waiting && mode == 0) || phase == Phase::results) return;
    draw_board();
    draw_player_card(player_card, leaderboard_score == "Online", grammar::score_label(p_score), true);
    if (is_duel()) draw_opponent_card(opponent_card, opponent, grammar::score_label(e_score), true);
    // The question also stays up in the cleared phase. The other phases that get this far show the
    // picture card.
    if (phase == Phase::question || phase == Phase::cleared)
        draw_question();
    else
        draw_card();
    if (phase == Phase::countdown && count_down >= 0) draw_clock_panel(count_down);
    if (phase == Phase::question || phase == Phase::cleared) draw_clock_panel(curr_timer);
    draw_effects();
}

void gui_mg_7::draw_board() const
{
    draw_nine_slice(spr::mg_board, board_area);
    draw_round_marks(marks_at, answer_marks(l_iscorrect, curr_question), curr_question);
    draw_text_outline_auto(screen_centre.x, category_y, to_upper(category_in_language(s_category_name_for_draw)), 30,
                           700);
}

/// The picture's card: it grows in with the round, opens its picture sideways, and shrinks away before the question.
void gui_mg_7::draw_card() const
{
    // A bonus round has no picture card: the banner and the double sign take its place, and only
    // the sign grows with card_grow.
    if (is_bonus_round) {
        draw_banner(Rect::centred(double_round_at.x, double_round_at.y, 520, 96), localizedString("double_round"),
                    tone::yellow);
        draw_sprite(spr::mg7_double, card_at.x, card_at.y + 70, {.scale = 0.8 * card_grow});
        return;
    }
    if (card_grow <= 0) return;
    const double size = card_size * card_grow;
    draw_picture_card(card_at, size, {}, tone::yellow);
    if (picture_open <= 0) return;
    // A round number past the list shows the last record: with four records, round 5 reads index
    // 3.
    const Record& record = records[std::min<std::size_t>(curr_round - 1, records.size() - 1)];
    const Sprite& picture = record.picture ? record.picture : Sprite(spr::mg_no_picture);
    // Only the width follows picture_open. At full size the picture is 270 * 0.84 = 226.8 px high,
    // and half open it is 113.4 px wide.
    const Rect fitted = Rect::centred(card_at.x, card_at.y, size * 0.84 * picture_open, size * 0.84);
    draw_sprite_stretched(picture, fitted);
    // The prompt is placed from card_size, not from the growing size, so it keeps still while the
    // card changes.
    if (phase == Phase::countdown || phase == Phase::picture)
        draw_prompt({card_at.x, card_at.y + card_size / 2 + 40}, localizedString("mg7_look"));
}

void gui_mg_7::foresee_picture() const
{
    // With no records, size() - 1 would wrap round and the index would point at nothing.
    if (records.empty()) return;
    const Record& record = records[std::min<std::size_t>(curr_round - 1, records.size() - 1)];
    const Sprite& picture = record.picture ? record.picture : Sprite(spr::mg_no_picture);
    // Uses the same record, fallback and full size as draw_card. A change to the picture's size or
    // choice there has to be made here too.
    foresee([&picture] { draw_sprite_stretched(picture, Rect::centred(0, 0, card_size * 0.84, card_size * 0.84)); });
}

void gui_mg_7::draw_clock_panel(int seconds) const
{
    const Vec2 at = is_duel() ? duel_clock_at : clock_at;
    // The count-in uses the same scale as a question, so a count of 3 fills 3 / timer_round of the
    // clock. Values below 0 are drawn as 0.
    draw_clock(at, std::max(seconds, 0) / static_cast<double>(grammar::timer_round));
    // This side has answered and its time is up, but the opponent's answer is still on its way: say so, rather than
    // stand at nought.
    if (phase == Phase::question && seconds <= 0 && p_select && !e_select && against_live_opponent()) {
        // Narrow enough for the clock's place near the screen's edge, and below the clock's foot.
        draw_text(at.x, at.y + 106, localizedString("cards_waiting_for_opponent"),
                  {.size = 22, .colour = colour::white, .wrap_width = 170, .outline = 3});
        // The waiting message replaces the digits, which would otherwise be drawn into it.
        return;
    }
    // Two digits after fixed minutes: 7 reads 00:07. The format holds for times below a minute.
    draw_text_outline_auto(at.x, at.y + 94, fmt::format("00:{:02}", std::max(seconds, 0)), 40);
}

// Both texts share one alpha, so the prompt and the sentence fade together inside balloons that
// stay solid.
void gui_mg_7::draw_question() const
{
    draw_balloon(upper_balloon, shown.prompt, prompt_style, texts_alpha);
    draw_balloon(lower_balloon, shown.sentence, sentence_style, texts_alpha);
}

// Each effect shows while its own alpha is above 0, so both can be on screen at once; the time-up
// sign is then drawn over the double sign.
void gui_mg_7::draw_effects() const
{
    if (double_alpha > 0) {
        draw_sunray(screen_centre, 0.9, double_alpha);
        draw_sprite(spr::mg7_double, screen_centre.x, screen_centre.y, {.scale = 0.9, .alpha = double_alpha});
    }
    if (time_up_alpha > 0) {
        draw_sprite(spr::mg7_time_up, time_up_at.x, time_up_at.y, {.scale = 1.1, .alpha = time_up_alpha});
        draw_banner(Rect::centred(time_up_at.x, time_up_at.y + 150, 420, 84), localizedString("mg7_time_up"),
                    tone::red);
    }
}

} // namespace wb
