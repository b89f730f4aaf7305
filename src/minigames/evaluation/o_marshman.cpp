/*
 * Runs the tappable pieces of the placement game: answers, sentence slots, the start button and a
 * passing sound hint. A tap on an answer passes on_release() and then the stricter tests of
 * on_dispatch(), which either gives a slot's word back or leaves the tapped piece in the window's
 * ret_man and tells the target. The text doubles as state: while it is empty, a piece is a faint
 * outline that takes no taps.
 */
#include "minigames/evaluation/o_marshman.hpp"

#include "art/kit.hpp"
#include "art/placement.hpp"
#include "core/audio.hpp"
#include "core/globals.hpp"
#include "minigames/evaluation/gui_mg_0.hpp"
#include "runtime/random.hpp"
#include "server/fwd.hpp"
#include "speech/voice.hpp"
#include "ui/buttons/answer_buttons.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

namespace wb {
namespace {

constexpr Vec2 token_size{196, 160};
constexpr Vec2 card_size{440, 88};
constexpr Rect sign_area = Rect::centred(0, -48, 188, 62);
constexpr double figure_y = 26;
constexpr Colour waiting_edge = rgb(0xFFA040);

} // namespace

void o_marshman::on_create()
{
    Super::on_create();
    set_face(spr::card, tone::white, token_size);
    marshman_index = random_int(0, spr::mg0_marshman.frames - 1);
    p_time = Seconds(random_int(2, 5));
    p_xscale_dest = p_yscale_dest = 0.85;
    ui_time = 0.35s;
    ignore_click_arr = {Target::all<gui_connection_hints>()};
}

void o_marshman::make_card()
{
    is_card = true;
    // show_word() with a text turns the pulse on again, so a card stays still only when this is
    // called after it.
    do_pulse = false;
    set_face(spr::card, tone::white, card_size);
}

void o_marshman::show_word(const std::string& word)
{
    text = word;
    // can_return has to be set before the word is shown, or a filled slot would pulse like an
    // answer.
    do_pulse = !word.empty() && !can_return;
}

void o_marshman::show_verdict(bool right)
{
    do_ring = true;
    ring_color = right ? colour::green : colour::red;
}

void o_marshman::on_release()
{
    if (!did_once && !text.empty()) Super::on_release();
}

void o_marshman::on_dispatch()
{
    const auto window = first<gui_mg_0>();
    if (!window || did_once || text.empty() || !may_dispatch() || exists<p_gui_user_confirm>()) return;
    // did_once stays false here, so a slot can be filled and emptied any number of times.
    if (can_return) return window->take_back(display_index);
    // Words of a sentence skip this block: they get no verdict and are not locked here.
    if (judges_itself) {
        did_once = true;
        show_verdict(is_answer);
        if (is_answer) {
            tween(image_alpha_0).to(0).over(1s);
            forceVoice(text, global().lang_en_country);
        }
    }
    // A right answer is spoken instead, so the pop is left to wrong answers and to the words of a
    // sentence.
    if (!judges_itself || !is_answer) fxPlay(snd::pop);
    // Set before the target is told, so that the window already knows which piece was tapped.
    window->ret_man = self();
    tell_target();
}

void o_marshman::draw_content() const
{
    if (text.empty()) {
        draw_rounded_rectangle(sign_area.grown(3), 21, colour::ink, 0.22);
        draw_nine_slice(spr::mg0_sign, sign_area, {.alpha = 0.45});
        return;
    }
    // A card's sign fills its face but for 4 on each side: 440 x 88 gives 432 x 80.
    const Rect sign = is_card ? Rect::centred(0, 0, card_size.x - 8, card_size.y - 8) : sign_area;
    if (do_ring && !is_card)
        draw_sprite(spr::sunray, 0, sign.centre().y,
                    {.scale = 0.55, .angle = global().rot, .tint = ring_color, .silhouette = true});
    // Only the figure takes image_alpha_0, so the word stays readable while a right answer's
    // marshmallow fades away.
    if (!is_card) draw_sprite(spr::mg0_marshman, 0, figure_y, {.frame = marshman_index, .alpha = image_alpha_0});
    draw_rounded_rectangle(sign.grown(3), 21, do_ring ? ring_color : waiting_edge);
    draw_nine_slice(spr::mg0_sign, sign, {.tint = do_ring ? mix(ring_color, colour::white, 0.75) : colour::white});
    if (is_card)
        draw_paragraph({sign.x + 18, sign.y + 2, sign.width - 36, sign.height - 4}, text,
                       {.font = Font::reading, .size = 24, .halign = HAlign::left});
    else
        draw_text(0, sign.centre().y - 2, text,
                  {.font = Font::reading, .size = char_count(text) <= 2 ? 44.0 : 36.0, .max_width = sign.width - 18});
}

void btn_PlayAudio::on_create()
{
    Super::on_create();
    set_face(spr::button, tone::green, {300, 104});
    text_size = 42;
    doSpeak = false;
    ui_time = 0.25s;
    ignore_click_arr = {Target::all<gui_connection_hints>()};
}

void btn_PlayAudio::on_dispatch()
{
    if (did_once || !may_dispatch() || exists<p_gui_user_confirm, gui_yes_text_top>()) return;
    did_once = true;
    tell_target();
}

void obj_first_hint::on_create()
{
    constexpr Seconds swell = 0.6s;
    tween_scale().from(0).to(1.3).over(swell).ease(Ease::out_back).play(Play::there_and_back);
    // Growing and shrinking take 0.6 s each, so the hint goes after 1.2 s, when its scale is back
    // at 0.
    destroy_after(swell * 2);
}

void obj_first_hint::on_draw_interface()
{
    const Placed local(placement());
    draw_sunray({}, 0.4);
    draw_circle({}, 46, colour::blue);
    draw_sprite(spr::glyph_speaker, 0, 0, {.scale = 0.62});
}

} // namespace wb
