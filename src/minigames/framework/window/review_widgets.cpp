/*
 * Lists the words of a finished game as rows that can be tapped and, when they do not all fit,
 * scrolled. A tap counts when press and release fall on the same visible row, which then hands its
 * word to the game window to practise. The slider turns dragging and the wheel into one
 * percentage, from which it places every row anew and hides those outside the box.
 */
#include "minigames/framework/window/review_widgets.hpp"

#include "art/kit.hpp"
#include "core/audio.hpp"
#include "minigames/framework/window/p_gui_mg_parent.hpp"
#include "rewards/fwd.hpp"
#include "runtime/input.hpp"
#include "runtime/values.hpp"
#include "ui/buttons/result_buttons.hpp"

#include <algorithm>

namespace wb {

namespace {

constexpr Vec2 row_size{340, review_row_height};
constexpr double knob_travel = 190;
constexpr Vec2 knob_size{28, 50};

} // namespace

void btn_review::on_create()
{
    Super::on_create();
    ignore_click_arr.push_back(Target::all<gui_card_reward>());
}

void btn_review::on_tapped()
{
    report_result_action("ReviewOpen");
}

bool word_review_open()
{
    return exists<btn_word_review>();
}

void btn_word_review::on_create()
{
    // The unscrolled height, from which `slide_to` works out each position, so that shifts never
    // add up.
    ystart = y;
    hit_size = row_size;
}

void btn_word_review::draw_attention()
{
    tween_scale().to(0.9).over(0.15s).play(Play::there_and_back);
}

void btn_word_review::on_user_event(int event)
{
    if (event == dismiss) destroy();
}

void btn_word_review::on_press()
{
    was_pressed = true;
}

void btn_word_review::on_release()
{
    // A row that is scrolled away still exists outside the box, so it has to refuse the tap
    // itself.
    if (!was_pressed || hidden || !visible || !parent) return;
    fxPlay(snd::click);
    if (dialog_is_open()) return;
    // Both are set before the event, because the window practises `word_to_review` when it gets
    // it.
    parent->word_to_review = parent->rv_selection = text;
    parent->user_event(WordReview::practise_word);
}

void btn_word_review::on_global_release()
{
    was_pressed = false;
}

void btn_word_review::on_draw_interface()
{
    if (hidden) return;
    const Placed local(placement());
    const Colour hue = correct ? colour::blue : colour::yellow;
    const bool is_selected = parent && parent->rv_selection == text;
    draw_rounded_rectangle(Rect::centred(0, 0, row_size.x, row_size.y - 4), 18, hue, is_selected ? 0.55 : 0.18);
    draw_circle({-148, 0}, 16, hue);
    draw_sprite(spr::glyph_speaker, -148, 0, {.scale = 0.24});
    draw_text(-120, -1, text, {.font = Font::reading, .size = 26, .halign = HAlign::left, .max_width = 240});
    draw_sprite(correct ? spr::glyph_check : spr::glyph_cross, 146, 0,
                {.scale = 0.28, .tint = correct ? colour::green : colour::red});
}

void obj_review_slide::on_create()
{
    hit_size = {56, knob_travel + knob_size.y};
}

void obj_review_slide::on_press()
{
    grab = visible && !dialog_is_open();
}

void obj_review_slide::on_step()
{
    // Once caught, the knob follows the pointer even off the bar, until it is let go.
    grab = grab && pointer().down;
    if (grab) slide_to((pointer().position.y - y) / knob_travel * 100 + 50);
}

void obj_review_slide::on_wheel(int notches_up)
{
    // One notch is one row: with ten words the helper is 160, so a notch is 25 %.
    if (visible) slide_to(percentage - notches_up * review_row_height / slider_percentage_helper * 100);
}

/// The rows move by whole rows, so that none is ever half outside the box.
void obj_review_slide::slide_to(double percent)
{
    percentage = std::clamp(percent, 0.0, 100.0);
    // With a helper of 160, 40 % is 64, or 1.6 rows, which rounds to 2 rows and a shift of 80.
    const double shift =
        round_even(slider_percentage_helper * percentage / 100 / review_row_height) * review_row_height;
    for (btn_word_review* row : all<btn_word_review>()) {
        row->y = row->ystart - shift;
        row->hidden = row->y <= rv_toplimit || row->y >= rv_botlimit;
    }
}

void obj_review_slide::on_draw_interface()
{
    draw_rounded_rectangle(Rect::centred(x, y, 14, hit_size.y), 7, colour::sand);
    const double knob_y = y + (percentage - 50) / 100 * knob_travel;
    draw_rounded_rectangle(Rect::centred(x, knob_y, knob_size.x, knob_size.y), 14, colour::blue);
}

} // namespace wb
