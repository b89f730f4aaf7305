/*
 * Draws a card in layers around its own centre, reading the state that the card's events and
 * tweens change. A tap-and-say card without show_image gets the closed face and its attempt dots;
 * any other card gets the picture, the mark and the word button. The arrows follow for both games,
 * and the listening panel comes after them in tap-and-say so that it lies over the card. The hover
 * values x5, y5 and image_xscale_4 stretch the parts from their resting sizes.
 */
#include "art/cards.hpp"
#include "art/kit.hpp"
#include "art/minigames.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/cards/board/btn_image_object.hpp"
#include "minigames/cards/board/p_card_game.hpp"
#include "ui/drawing/text.hpp"

namespace wb {

namespace {

// Round the card's centre.
constexpr double picture_top = -117;
constexpr double picture_width = 194;
constexpr double tall_picture = 224; ///< Memory sequence.
constexpr double short_picture = 200;
constexpr double frame_top = -126;
constexpr double frame_width = 208;
constexpr double frame_extra = 6; ///< How much taller the frame is than the picture box.
constexpr double word_line = 102;
// Cards stand 256 apart: the word buttons leave room between them for one card's opponent arrow and the next one's own.
constexpr double word_width = 176;
constexpr double panel_line = 40;
constexpr Vec2 mark_at{72, -92};
constexpr double dots_line = -94;
constexpr double dot_gap = 50;
constexpr double arrow_beside = 20; ///< From the word button's end to an arrow's centre.
constexpr double arrow_scale = 0.75;
constexpr double picture_inset = 18;

constexpr Colour grey_blend = rgb(0x808080);

} // namespace

void btn_image_object::draw_content() const
{
    if (hide) return;
    const bool closed = !is_sequence() && !show_image;
    if (closed) {
        draw_closed();
    } else {
        draw_picture();
        draw_sprite(spr::mg_mark, mark_at.x, mark_at.y,
                    {.frame = user_correct ? mark::right : mark::wrong, .scale = 0.9, .alpha = image_alpha_7});
        // In memory sequence the button fades in with its word; in tap-and-say it stands there
        // from the start and only the word fades in.
        draw_word_button(is_sequence() ? image_alpha_3 : 1, image_alpha_3);
    }
    // At rest this is 88 + 20 = 108. The neighbour's arrow on the facing side is then 256 - 108 =
    // 148 from this centre, 40 beyond this card's own. The arrows move outwards as the button
    // grows.
    const double arrow_x = word_width * (1 + image_xscale_4) / 2 + arrow_beside;
    draw_sprite(spr::cards_arrow, -arrow_x, word_line,
                {.frame = pick_arrow::learner, .scale = arrow_scale, .alpha = blue_arrow_alpha});
    draw_sprite(spr::cards_arrow, arrow_x, word_line,
                {.frame = pick_arrow::opponent, .scale = arrow_scale, .alpha = orange_arrow_alpha});
    if (is_sequence()) return;
    draw_listening();
    if (closed) draw_attempt_dots();
}

void btn_image_object::draw_picture() const
{
    const double height = is_sequence() ? tall_picture : short_picture;
    // At full hover x5 is 16 and y5 is 8: the 194 by 224 box becomes 210 by 240 and its top moves
    // from -117 to -125, so it gains 8 on each side.
    const Rect box{-picture_width / 2 - x5 / 2, picture_top - y5, picture_width + x5, height + x5};
    if (image) {
        draw_sprite_stretched(spr::cards_paper, box, {.alpha = image_alpha_2});
        draw_sprite_fitted(image, box.grown(-picture_inset), {.alpha = image_alpha_2});
    } else {
        draw_sprite_stretched(spr::cards_face, box, {.frame = card_face::sequence, .alpha = image_alpha_2});
    }
    // The face lies over the picture and uncovers it as face_alpha falls to 0.
    if (is_sequence()) draw_sprite_stretched(spr::cards_face, box, {.frame = card_face::sequence, .alpha = face_alpha});
    // The frame starts 9 above the box and, being 6 taller, ends 3 above the box's lower edge: 104
    // against 107 in memory sequence.
    const Rect frame{-frame_width / 2 - x5 / 2, frame_top - y5, frame_width + x5, height + frame_extra + x5};
    // Review shows the pictures in full colour, even those whose attempts ran out.
    const bool greyed = is_grey() && !(parent && parent->in_review());
    draw_nine_slice(spr::cards_frame, frame, {.tint = greyed ? grey_blend : colour::white});
}

void btn_image_object::draw_word_button(double alpha, double word_alpha) const
{
    const double scale = 1 + image_xscale_4;
    // button_collor serves directly as the sprite's frame number, so ButtonFrame must keep the
    // order of the frames.
    draw_nine_slice(spr::cards_word_button, Rect::centred(0, word_line, word_width * scale, 56 * scale),
                    {.frame = button_collor, .alpha = alpha});
    const std::string shown = word.empty() ? localizedString("cards_tap") : word;
    const Colour ink = button_collor == plain ? colour::ink : colour::white;
    draw_text(0, word_line - 3, shown,
              {.font = Font::reading,
               .size = 40 * (0.7 + image_xscale_4),
               .colour = ink,
               .alpha = word_alpha,
               .max_width = word_width - 24,
               .literal = true});
}

// Uses the same box and frame as an open tap-and-say card, so opening one does not shift its
// outline. The word button keeps its size under the pointer.
void btn_image_object::draw_closed() const
{
    const Colour blend = is_grey() ? grey_blend : colour::white;
    const Rect box{-picture_width / 2 - x5 / 2, picture_top - y5, picture_width + x5, short_picture + x5};
    draw_sprite_stretched(spr::cards_face, box, {.frame = card_face::tap_and_say, .tint = blend});
    const Rect frame{-frame_width / 2 - x5 / 2, frame_top - y5, frame_width + x5, short_picture + frame_extra + x5};
    draw_nine_slice(spr::cards_frame, frame, {.tint = blend});
    draw_nine_slice(spr::cards_word_button, Rect::centred(0, word_line, word_width, 56),
                    {.frame = word_button::plain, .tint = blend});
    // A closed card that has a word shows an empty button, so the word is not given away before
    // the tap.
    if (word.empty()) draw_text(0, word_line - 3, localizedString("cards_tap"), {.font = Font::reading, .size = 28});
}

void btn_image_object::draw_listening() const
{
    // After a wrong answer judge() puts the heard text into s_mic_status, which takes the panel
    // down unless stt_thinking holds it.
    const bool listening = s_mic_status == s_listening_for_input;
    if (!listening && !stt_thinking) return;
    // image_scale_2 swings between 1 and 1.2, so the panel grows from 192 by 60 to 230.4 by 72.
    // The microphone's offset from the left edge scales with it and keeps its place.
    const Rect panel = Rect::centred(0, panel_line, 192 * image_scale_2, 60 * image_scale_2);
    draw_nine_slice(spr::cards_speak_panel, panel, {.alpha = image_alpha_4});
    const std::string_view key = stt_thinking ? "cards_thinking" : "cards_speak";
    draw_sprite(spr::glyph_microphone, panel.x + 30 * image_scale_2, panel_line - 2,
                {.scale = image_scale_1 * 0.7, .alpha = image_alpha_4});
    draw_text(12, panel_line - 2, localizedString(key),
              {.size = 30, .colour = colour::white, .alpha = image_alpha_4, .max_width = 120});
}

void btn_image_object::draw_attempt_dots() const
{
    if (!draw_attempts) return;
    for (int attempt = 0; attempt < attemps_number; ++attempt) {
        // Two dots fall at -25 and 25, either side of the centre. The 0.5 suits exactly two
        // attempts; another attemps_number needs another offset.
        const Vec2 at{(attempt - 0.5) * dot_gap, dots_line};
        draw_circle(at, 11, colour::white);
        // After one wrong answer the left dot is red and the right one still silver.
        draw_circle(at, 8, attempt < attemps_used ? (user_correct ? colour::green : colour::red) : colour::silver);
    }
}

} // namespace wb
