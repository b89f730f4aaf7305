/*
 * Draws the spelling board afresh from the state of the game, changing none of it. `draw_play`
 * paints from back to front: panel, round banner, card, status, text box and, over them all, the
 * praise for a right word. The fields of `round` that run from 0 to 1 set positions, sizes and
 * opacity, so the timing lies with the tweens that move them. `layout()` supplies the places for a
 * computer or a phone, and the input code uses the same ones for its buttons.
 */
#include "art/kit.hpp"
#include "art/word_games.hpp"
#include "core/globals.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/framework/category_names.hpp"
#include "minigames/speaking/board_parts.hpp"
#include "minigames/speaking/spelling/gui_mg_6.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

#include <numbers>

namespace wb {

namespace {

constexpr Rect board{130, 66, 1020, 616};
constexpr double listen_y = 590;

constexpr gui_mg_6::Layout over_the_board{
    .card_aside = Rect::centred(320, 256, 290, 290),
    .title_at = {770, 130},
    .category_gap = 70,
    .pool_at = {1050, 130},
    .time_bar = {540, 248, 420, 32},
    .hints_at = {770, 378},
    .hint_text_gap = 64,
    .text_box = Rect::centred(screen_centre.x, 524, 690, 136),
    .letter_scale = 1,
    .ok_at = {1060, 524},
    .prompt_at = {screen_centre.x, 630},
    .prompt_width = 800,
};

// A phone's keys cover the lower two fifths of the screen while she types: the word's cells, the OK button and what
// tells her to type must stand above them, and the rest of the round closes up over them.
constexpr gui_mg_6::Layout above_the_keys{
    .card_aside = Rect::centred(290, 205, 220, 220),
    .title_at = {770, 104},
    .category_gap = 50,
    .pool_at = {1050, 104},
    .time_bar = {540, 182, 420, 26},
    .hints_at = {770, 290},
    .hint_text_gap = 56,
    .text_box = Rect::centred(screen_centre.x, 382, 518, 92),
    .letter_scale = 0.7,
    .ok_at = {1000, 376},
    .prompt_at = {262, 382},
    .prompt_width = 230,
};

// Cells stand 75 apart, so eight letters span 8 * 75 - 15 = 585 units. That fits the computer's
// box of 690, and at 0.7 scale, about 410, the phone's box of 518.
constexpr double cell_width = 60;
constexpr double cell_gap = 15;
constexpr double roomy_letters = 8;

constexpr Colour right_ink = rgb(0x008000);
constexpr Colour wrong_ink = rgb(0xFF0000);
constexpr Colour revealed_ink = rgb(0xFF7F00);
constexpr double prompt_size = 30;

} // namespace

// The result refers to one of two constants, which `draw_text_box` tells apart by address.
// Returning a copy would break that test.
const gui_mg_6::Layout& gui_mg_6::layout()
{
    return global().isPC ? over_the_board : above_the_keys;
}

void gui_mg_6::draw_play() const
{
    {
        const Placed rising({.y = (1 - board_in) * screen_height});
        draw_nine_slice(spr::panel, board);
    }
    // Before the first round `current()` would read index -1 of `words`, so nothing below may run
    // yet.
    if (round_num == 0) return;
    {
        // The banner sinks from 250 to 300 as it fades in, and rises again as it fades out.
        const Placed banner({.x = screen_centre.x, .y = 250 + 50 * round.banner, .alpha = round.banner});
        draw_banner(Rect::centred(0, -10, 400, 110), round_title(round_num), tone::purple);
        draw_text(0, 100, category_in_language(s_category_name_for_draw),
                  {.font = Font::reading, .size = 72, .max_width = 860});
    }
    draw_card();
    draw_status();
    draw_text_box();
    draw_well_done();
}

void gui_mg_6::draw_card() const
{
    if (mg_state == State::introduction && round.card > 0)
        draw_text(screen_centre.x, listen_y, localizedString("mg6_listen"), {.size = 40, .max_width = 800});
    const Rect aside = layout().card_aside;
    const Vec2 at = card_at + (aside.centre() - card_at) * round.card_aside;
    // The card is drawn at the computer's size, and scaled to its place at the side.
    const double aside_scale = aside.width / over_the_board.card_aside.width;
    // The scale goes from 1.2 in the middle to the aside scale: 1 on a computer, 220 / 290 or
    // about 0.76 on a phone.
    const double scale = round.card * (1.2 + (aside_scale - 1.2) * round.card_aside);
    // The turn is a change of width: full at 0, nothing at 0.5, full again at 1. The picture
    // replaces the blank face at the halfway point, when the card is edge on and the swap cannot
    // be seen.
    const Placed local({at.x, at.y, scale * std::abs(1 - 2 * round.card_turn), scale});
    const Sprite picture = current().picture ? current().picture : Sprite(spr::mg_no_picture);
    draw_picture_card({}, over_the_board.card_aside.width, round.card_turn > 0.5 ? picture : Sprite(), tone::blue);
    // The small speaker marks the time when `on_global_release` takes a tap on the card as a
    // request to hear the word again.
    if (mg_state == State::typing && round.card_aside == 1) {
        draw_sprite(spr::button_round, 122, 126, {.frame = tone::green, .scale = 0.8});
        draw_sprite(spr::glyph_speaker, 122, 122, {.scale = 0.5});
    }
    if (round.draw_hand) draw_tapping_hand({50, 56});
}

void gui_mg_6::draw_status() const
{
    const Placed sliding({.x = 60 * (1 - round.text_box), .alpha = round.text_box});
    // These names bind to the members of `Layout` by position, so a member added or moved there
    // must be matched here.
    const auto& [aside, title_at, category_gap, pool_at, time_bar, hints_at, hint_text_gap, box, scale, ok, prompt,
                 prompt_width] = layout();
    draw_title_ribbon(Rect::centred(title_at.x, title_at.y, 250, 68), round_title(round_num), tone::purple);
    draw_text(title_at.x, title_at.y + category_gap, category_in_language(s_category_name_for_draw),
              {.font = Font::reading, .size = 40, .max_width = 500});

    // The bar fills as time is spent. It turns red at three quarters, on its way from the seventh
    // tick to the eighth.
    draw_bar(time_bar, round.time_bar, round.time_bar < 0.75 ? tone::blue : tone::red);
    draw_sprite(spr::icon_clock, time_bar.x, time_bar.centre().y - 2, {.scale = 0.45});
    draw_sprite(spr::icon_star, time_bar.right() + 44, time_bar.centre().y - 2, {.scale = 0.42});
    draw_text(time_bar.right() + 76, time_bar.centre().y, "x" + to_text(round.potent_star),
              {.size = 36, .halign = HAlign::left});

    draw_sprite(spr::rating_star, pool_at.x, pool_at.y, {.frame = star_frame::earned, .scale = 0.92});
    draw_text_outline_auto(pool_at.x, pool_at.y + 2, to_text(star_pool), 36);
    draw_text(hints_at.x, hints_at.y - hint_text_gap, localizedString("use_hint"),
              {.size = 24, .colour = colour::faded_ink, .max_width = 400});
}

void gui_mg_6::draw_text_box() const
{
    const Placed rising({.y = 60 * (1 - round.text_box), .alpha = round.text_box});
    const Rect text_box = layout().text_box;
    draw_nine_slice(spr::inset, text_box);
    // The mark takes the place of the OK button, which `start_check` has dismissed by then.
    if (round.verdict) draw_outcome(layout().ok_at, *round.verdict ? Outcome::won : Outcome::lost, {.scale = 1.6});

    const bool reveals = mg_state == State::wrong;
    // While the letters are being checked neither condition holds, so no prompt is shown.
    if (reveals || takes_keys())
        draw_text(layout().prompt_at.x, layout().prompt_at.y,
                  localizedString(reveals  ? "mg6_spelled_so"
                                  : btn_ok ? "mg6_check"
                                           : "mg6_type"),
                  {.size = prompt_size,
                   .colour = colour::faded_ink,
                   // Beside the cells on a phone, in lines; under them on a computer, in one.
                   .wrap_width = &layout() == &above_the_keys ? layout().prompt_width : 0,
                   .max_width = layout().prompt_width,
                   .max_height = text_box.height});

    // Both strings are split into characters, so that one cell holds one letter even where a
    // letter takes several bytes. While the spelling is revealed, `shown` is the start of the
    // right word: 3 letters of TIGER give TIG.
    const auto wanted = characters(to_upper(current().word));
    const auto shown =
        characters(reveals ? substring(to_upper(current().word), 0, round.revealed) : round.typed.input_txt);
    const int cells = static_cast<int>(wanted.size());
    // Up to eight letters keep full size. Twelve are drawn at 8 / 12, about 0.67, which brings
    // their 885 units down to 590.
    const double scale = std::min(1.0, roomy_letters / cells) * layout().letter_scale;
    const Placed local({text_box.centre().x, text_box.centre().y, scale, scale});
    for (int cell = 0; cell < cells; ++cell) {
        // The row is centred on 0: three cells stand at -75, 0 and 75.
        const double x = (cell - (cells - 1) / 2.0) * (cell_width + cell_gap);
        const bool is_next = cell == std::ssize(shown) && takes_keys();
        if (is_next) draw_rounded_rectangle({x - 34, -50, 68, 100}, 12, colour::blue, 0.1 + 0.15 * throb(0.5));
        if (wanted[cell] != " ")
            draw_rounded_rectangle(Rect::centred(x, 44, cell_width, 7), 3.5, is_next ? colour::blue : colour::silver);

        TextStyle style{.font = Font::reading, .size = 72, .max_width = cell_width + cell_gap + 4, .literal = true};
        if (cell < std::ssize(shown)) {
            // Only letters already checked are coloured by right or wrong. The reveal then
            // overrides this, since `total_checked` still covers the whole word.
            if (cell < round.total_checked) style.colour = shown[cell] == wanted[cell] ? right_ink : wrong_ink;
            if (reveals) style.colour = revealed_ink;
            draw_text(x, -6, shown[cell], style);
        } else if (cell == std::ssize(shown)) {
            style.colour = right_ink;
            // The waiting hint swells and fades once in 20 frames: invisible at frame 0, full at
            // 10, invisible at 20. `blink_hint` counts at the full point, so the two periods must
            // stay equal.
            style.alpha = std::abs(std::sin(std::numbers::pi * hint_blink / 20));
            draw_text(x, -6, round.hint_char, style);
        }
    }
}

void gui_mg_6::draw_well_done() const
{
    if (round.well_done <= 0) return;
    scp_fade_back(0.55 * round.well_done);
    draw_sunray({screen_centre.x, 300}, 1.6 * round.well_done, round.well_done);
    const Placed local({screen_centre.x, 300, round.well_done, round.well_done, 0, round.well_done});
    draw_sprite(spr::mg6_well_done, 0, 0);
    draw_text_outline_auto(0, 210, localizedString("correct"), 80, 900);
}

} // namespace wb
