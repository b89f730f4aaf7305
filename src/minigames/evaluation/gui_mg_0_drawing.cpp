/*
 * Places and paints the placement window in coordinates measured from its centre. token_place and
 * slot_place turn an index into an offset, which the round code adds to the window's position when
 * it creates the tokens; the paths are drawn from the same row heights, so they stay under the
 * tokens. on_draw_interface paints the frame and board first, then the instructions or the current
 * stage, depending on display_stage, content_alpha and the dealt task. Drawing changes none of the
 * game's state.
 */
#include "art/kit.hpp"
#include "art/placement.hpp"
#include "core/text.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/evaluation/gui_mg_0.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace wb {
namespace {

// Round the window's centre.
constexpr Rect frame_area = Rect::centred(0, 0, 1014, 674);
constexpr double board_y = -6;
constexpr Rect banner_area = Rect::centred(0, -266, 600, 84);
constexpr Rect clock_area = Rect::centred(-394, -266, 164, 64);
constexpr Rect round_area = Rect::centred(394, -266, 164, 64);
constexpr Rect counter_area = Rect::centred(0, -184, 116, 56);
/// The practice rounds' name: flat and without a lip, so that it reads as a tag on the grass and not as a button.
constexpr Rect practice_area = Rect::centred(0, 262, 240, 50);
constexpr Rect sentence_area{-450, 184, 900, 116};
constexpr Rect passage_area{-455, -216, 910, 318};
constexpr double token_step = 226;
constexpr double path_drop = 82; ///< From a token's centre to the path under its feet.
constexpr double slots_y = 214;
constexpr Vec2 first_card{-228, 156};
constexpr Vec2 card_step{456, 96};
constexpr int warning_seconds = 20;

/// The heights of a stage's rows of tokens.
std::vector<double> token_rows(int stage)
{
    // A stage without an entry gets no rows and therefore no path, and token_place must not look
    // up a row's height for it.
    switch (stage) {
    case stage::listening: return {100};
    case stage::categories: return {-56, 152};
    case stage::gap:
    case stage::sentence: return {-134, 48};
    default: return {};
    }
}

// The icon keeps a fixed distance from the left edge, and the text is centred 20 right of the
// middle to leave it room.
void draw_box(Rect area, const Sprite& icon, std::string_view text, Colour colour = colour::ink)
{
    draw_nine_slice(spr::pill, area);
    draw_sprite(icon, area.x + 32, area.centre().y - 5, {.scale = 0.32});
    draw_text(area.centre().x + 20, area.centre().y - 5, text, {.size = 30, .colour = colour, .max_width = 98});
}

} // namespace

Vec2 gui_mg_0::token_place(int index) const
{
    // Reading has to return before the row lookup, as it has no rows. Its cards fill two columns:
    // index 3 is column 1, row 1, which gives {228, 252}.
    if (display_stage == stage::reading) return first_card + Vec2{card_step.x * (index % 2), card_step.y * (index / 2)};
    const auto rows = token_rows(display_stage);
    const int count = static_cast<int>(task.marshmen_values.size());
    // With two rows the upper one takes the odd token: of 5 tokens, 3 stand above at -226, 0 and
    // 226, and 2 below at -113 and 113.
    const int upper = rows.size() == 1 ? count : (count + 1) / 2;
    if (index < upper) return {(index - (upper - 1) / 2.0) * token_step, rows.front()};
    return {(index - upper - (count - upper - 1) / 2.0) * token_step, rows.back()};
}

Vec2 gui_mg_0::slot_place(int index) const
{
    const double count = static_cast<double>(task.marshmen_answers.size());
    // Slots stand 160 apart until that would need more than 952 in all: 5 slots start at -320,
    // while 8 stand 119 apart and start at -416.5.
    return {(index - (count - 1) / 2) * std::min(952 / count, 160.0), slots_y};
}

void gui_mg_0::on_draw_interface()
{
    draw_backdrop();
    if (!pictures.board) return;
    const Placed local(placement());
    draw_nine_slice(spr::panel, frame_area);
    draw_sprite(pictures.board, 0, board_y);

    // The frame and board are drawn before this, so they keep their full strength while the
    // content fades.
    const Placed fading({.alpha = content_alpha});
    if (display_stage == stage::how_to_play)
        draw_how_to_play();
    else if (display_stage <= stage::reading)
        draw_stage();
}

void gui_mg_0::draw_how_to_play() const
{
    draw_titled_panel(Rect::centred(0, -62, 820, 410), localizedString_en("howtoplay"), tone::purple);
    for (int step = 0; step < 2; ++step) {
        const double centre = step == 0 ? -192 : 192;
        draw_sprite(pictures.steps[step], centre, -104);
        draw_circle({centre - 158, -188}, 27, colour::purple);
        draw_text(centre - 158, -189, std::to_string(step + 1), {.size = 34, .colour = colour::white});
        draw_label(Rect::centred(centre, 22, 350, 44), localizedString_en(fmt::format("mg0_howto_{}", step + 1)),
                   {.size = 25});
    }
    draw_text(0, 84, localizedString_en("mg0_howto_cheer"), {.size = 26, .colour = colour::purple, .max_width = 740});
    // side and place pick frames 0 and 1 on the left and 2 and 3 on the right. The sway is
    // mirrored by side and shifted by place, so neighbours do not move in step.
    for (const int side : {-1, 1})
        for (const int place : {0, 1})
            draw_sprite(spr::mg0_marshman, side * (220 + 150 * place), 236 - 14 * place,
                        {.frame = 1 + side + place, .angle = side * 7 * std::sin(uptime().count() * 3 + place)});
}

void gui_mg_0::draw_stage() const
{
    for (const double row : token_rows(display_stage)) draw_sprite(pictures.path, 0, row + path_drop);
    // token_rows lists just the two rows of words, so the slots get their own path, at 214 + 64 =
    // 278.
    if (display_stage == stage::sentence) draw_sprite(pictures.path, 0, slots_y + 64);
    draw_top_row();
    draw_task_text();
}

void gui_mg_0::draw_top_row() const
{
    // Rounding up keeps the display from reaching zero early: 0.2 s left still reads 1s.
    const int seconds = to_int(std::ceil(test_timer_time.count()));
    draw_box(clock_area, spr::icon_clock, fmt::format("{}s", seconds),
             seconds <= warning_seconds ? colour::red : colour::ink);
    draw_box(round_area, spr::icon_star, round_text);
    draw_nine_slice(spr::ribbon, banner_area, {.frame = tone::purple});
    draw_sprite(spr::icon_happy, banner_area.x + 44, banner_area.centre().y - 5, {.scale = 0.42});
    draw_text_outline_auto(28, banner_area.centre().y - 6, top_text, 34, 490);
    if (shows_practice) draw_practice_tag();
}

void gui_mg_0::draw_practice_tag() const
{
    draw_rounded_rectangle(practice_area, practice_area.height / 2, colour::white, 0.75);
    draw_label(practice_area.grown(-8), localizedString_en("mg0_practice"), {.size = 28, .colour = colour::purple});
}

void gui_mg_0::draw_task_text() const
{
    // The task stays empty until the learner starts the round, so nothing of it shows beforehand.
    if (task.marshmen_values.empty()) return;
    if (display_stage == stage::categories) {
        // There is one colour for each count from 0 to 3, and inputs.size() is the index, so a
        // larger category_words would need more entries here.
        constexpr Colour by_count[] = {rgb(0x800000), colour::red, rgb(0xE8801A), rgb(0x008000)};
        draw_nine_slice(spr::pill, counter_area);
        draw_text(0, counter_area.centre().y - 5, fmt::format("{}/{}", inputs.size(), category_words),
                  {.size = 30, .colour = by_count[inputs.size()]});
    } else if (display_stage == stage::gap) {
        draw_nine_slice(spr::panel, sentence_area);
        draw_title_ribbon(Rect::centred(0, sentence_area.y + 2, 320, 50), localizedString_en("solve_this_sentence"),
                          tone::blue);
        draw_text(0, sentence_area.centre().y + 2, task.text, {.font = Font::reading, .size = 34, .max_width = 850});
    } else if (display_stage == stage::reading && !tokens_due.pending()) {
        // The last line of a passage is its question.
        const std::size_t question = task.text.rfind('#');
        const Rect inner = passage_area.grown(-30);
        draw_nine_slice(spr::panel, passage_area);
        // The last # parts the passage from its question: "Tom ran.#Who ran?" is cut at 8. Without
        // a # the position is npos, so substr takes the whole text and no question is drawn.
        draw_paragraph({inner.x, inner.y - 14, inner.width, 216}, task.text.substr(0, question),
                       {.font = Font::reading, .size = 29, .halign = HAlign::left});
        if (question != std::string::npos)
            draw_text(0, inner.bottom() - 22, task.text.substr(question + 1),
                      {.font = Font::reading, .size = 28, .colour = rgb(0x6B3FC4), .max_width = inner.width});
    }
}

} // namespace wb
