/*
 * Draws the board of the scramble around the tiles, which draw themselves. It changes nothing: the
 * time, the alphas of hints and verdict and the state of the rack are set by the round logic and
 * only read here. The verdict comes last, since its banner lies over the hints panel.
 */
#include "art/kit.hpp"
#include "core/clock.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/speaking/scramble/gui_mg_1.hpp"
#include "minigames/speaking/scramble/mg1_tiles.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

namespace wb {

namespace {

constexpr Vec2 marks_at{screen_centre.x, 44};
constexpr Vec2 clock_at{100, 160};
constexpr Rect definition_panel{190, 112, 900, 164};
constexpr Rect hints_panel{190, 506, 900, 204};
constexpr Vec2 prompt_at{screen_centre.x, 456};
constexpr double hint_step = 50;

void draw_labelled_panel(Rect area, std::string_view label_key, int ribbon_tone)
{
    draw_nine_slice(spr::panel, area);
    draw_title_ribbon({area.x + 24, area.y - 26, 200, 58}, localizedString(label_key), ribbon_tone);
}

/// The word's type in the learner's language, as the panel beside it speaks: the word lists name it in English.
std::string word_type_text(const std::string& type)
{
    const std::string key = "word_type_" + type;
    // A type without a translation is shown as the word list gives it.
    return has_localized_string(key) ? localizedString(key) : type;
}

} // namespace

void gui_mg_1::draw_play() const
{
    if (!reviewing_word) draw_round_marks(marks_at, rd_data, iCurrentRound - 1);
    // The factor 1.0 keeps the division from being a whole-number one: 45 of 60 seconds give 0.75
    // instead of 0.
    draw_clock(clock_at, 1.0 * iTime / iTimeRound);
    draw_text_outline_auto(clock_at.x, clock_at.y + 92, scp_format_time(Seconds(iTime)), 40);
    draw_definition();
    draw_hints();

    // The rack is destroyed between the last round and the result, so it is tested before its row
    // is read.
    if (!rd_over && tiles) {
        // The learner is told to watch during the demonstration, and also when it has spelled a
        // short word but the tiles are still locked. Once they are free, a spelled word asks for a
        // tap and an unfinished one for dragging.
        const bool watching = !first_time_hint_done || (tiles->row.is_spelled() && !tiles->can_drag);
        const char* key = watching ? "mg1_watch" : tiles->row.is_spelled() ? "mg1_tap_word" : "mg1_how_to";
        draw_prompt(prompt_at, localizedString(key));
    }
    // The banner is drawn every frame and shows only while verdict_alpha is above 0.
    const Placed fading({.alpha = verdict_alpha});
    draw_banner(Rect::centred(hints_panel.centre().x, hints_panel.centre().y + 6, 720, 110),
                localizedString(was_spelled ? "correct" : "notcorrect"), was_spelled ? tone::green : tone::red);
}

void gui_mg_1::draw_definition() const
{
    const Rect& panel = definition_panel;
    draw_labelled_panel(panel, "definition", tone::purple);
    draw_text(panel.right() - 34, panel.y + 26, word_type_text(puzzle.s_type),
              {.font = Font::reading, .size = 26, .colour = colour::purple, .halign = HAlign::right});
    draw_paragraph({panel.x + 36, panel.y + 40, panel.width - 72, 100}, puzzle.s_def,
                   {.font = Font::reading, .size = 40});
}

void gui_mg_1::draw_hints() const
{
    draw_labelled_panel(hints_panel, "solve", tone::yellow);
    for (std::size_t hint = 0; hint < hint_alpha.size(); ++hint) {
        // The three lines are centred at 564, 614 and 664.
        const double middle = hints_panel.y + 58 + hint * hint_step;
        const Rect line{hints_panel.x + 92, middle - 24, hints_panel.width - 124, 48};
        // The placeholder fades out as its hint fades in: a hint at 0.25 leaves the icon at 0.75
        // and the bar at 0.375. The second factor clears the placeholders away from behind the
        // verdict.
        const double waiting = (1 - hint_alpha[hint]) * (1 - verdict_alpha);
        draw_sprite(spr::icon_hint, line.x - 36, middle,
                    {.scale = 0.32, .tint = colour::sand, .alpha = waiting, .silhouette = true});
        draw_rounded_rectangle({line.x, middle - 6, 420, 12}, 6, colour::sand, waiting / 2);
        if (hint_alpha[hint] <= 0) continue;
        const Placed fading({.alpha = hint_alpha[hint]});
        draw_sprite(spr::icon_hint, line.x - 36, middle, {.scale = 0.32});
        draw_label(line, puzzle.hints[hint], {.font = Font::reading, .size = 30, .halign = HAlign::left});
    }
}

} // namespace wb
