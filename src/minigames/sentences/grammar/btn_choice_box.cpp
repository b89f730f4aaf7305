#include "minigames/sentences/grammar/btn_choice_box.hpp"

#include "art/kit.hpp"
#include "art/sentences.hpp"
#include "core/globals.hpp"
#include "minigames/sentences/grammar/gui_mg_7.hpp"
#include "speech/voice.hpp"

namespace wb {

namespace {

// As wide as the board's balloons: the columns keep a gap that holds a hand beside each button of a row, clear of
// the other button, and the outer hands keep off the emotes and the clock.
constexpr Vec2 choice_size{280, 68};
constexpr double hand_scale = 0.75;
constexpr double hand_width = 66;                                      ///< The marker's hand, 88 px, at its scale.
constexpr double hand_offset = choice_size.x / 2 + hand_width / 2 + 4; ///< Its tip just off the face's edge.
constexpr double label_size = 34;

int tone_of(btn_choice_box::Look look)
{
    switch (look) {
    case btn_choice_box::Look::plain: return tone::blue;
    case btn_choice_box::Look::right: return tone::green;
    default: return tone::red;
    }
}

} // namespace

void btn_choice_box::on_create()
{
    Super::on_create();
    set_face(spr::button, tone::blue, choice_size);
    text = "?";
    m_draw_font = Font::reading;
    text_size = label_size;
    text_yoff = -2;
    force_eng_tts = forceSpeak = true;
    clicks = do_pulse = false;
    p_xscale_dest = p_yscale_dest = 0.8;
}

void btn_choice_box::label(std::string choice, bool is_answer)
{
    text = std::move(choice);
    answer = is_answer;
    can_click = true;
}

void btn_choice_box::press_for_opponent()
{
    if (!game || !game->take_opponent_pick(text, answer)) return;
    depth = game->buttons_layer() - 1;
    draw_hand = hand_e = true;
}

// Once the learner has picked on a question her buttons stand still: the chosen one dipped at every further tap and
// looked narrower than the others.
void btn_choice_box::on_press()
{
    if (!picked) Super::on_press();
}

void btn_choice_box::on_enter()
{
    if (!picked) Super::on_enter();
}

Rect btn_choice_box::hand_area(Picker whose) const
{
    const double side = whose == Picker::player ? -1 : 1;
    return Rect::centred(x + side * hand_offset, y - 4, hand_width, hand_width);
}

void btn_choice_box::on_step()
{
    Super::on_step();
    if (!game) return destroy();
    image_index = tone_of(shown_look());
}

btn_choice_box::Look btn_choice_box::shown_look() const
{
    if (draw_hand && picked) return answer ? Look::right : Look::wrong;
    return look == Look::wrong_at_press ? Look::wrong : look;
}

void btn_choice_box::on_dispatch()
{
    const Picker pressed_for = std::exchange(picker, Picker::player);
    if (!may_dispatch() || !game) return;
    if (pressed_for == Picker::player && picked) return;
    if (!game->timer_stat) return;
    depth = game->buttons_layer() - 1; // Its hand lies over the other answers.

    if (pressed_for == Picker::player && !std::exchange(skipSpeak, false) && text != "?") speak_label();
    for (const auto& button : game->choice_buttons())
        if (button) button->picked = true;
    draw_hand = hand_p = true;
    look = answer ? Look::right : Look::wrong_at_press;
    if (game->take_pick(text, answer)) tell_target();
}

void btn_choice_box::draw_content() const
{
    Super::draw_content();
    if (!draw_hand || !picked) return;
    if (hand_p) draw_sprite(spr::mg7_marker, -hand_offset, -4, {.frame = 0, .scale = hand_scale});
    if (hand_e) draw_sprite(spr::mg7_marker, hand_offset, -4, {.frame = 1, .scale = hand_scale});
}

} // namespace wb
