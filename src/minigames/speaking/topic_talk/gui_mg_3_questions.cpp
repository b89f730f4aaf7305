/*
 * Lets the learner mark five statements by switches and keeps the marks as one string. The
 * switches are made once the window has opened; each tap sends `check`, which rebuilds the string
 * from all five, and the first complete check also adds the next button. That button copies the
 * string into the game, queues the game's `advance` and closes the window. The statements' texts
 * stay in the game and are read from it while drawing.
 */
#include "minigames/speaking/topic_talk/gui_mg_3_questions.hpp"

#include "art/kit.hpp"
#include "art/topic_talk.hpp"
#include "art/ui.hpp"
#include "core/audio.hpp"
#include "core/text.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/framework/guides.hpp"
#include "minigames/speaking/topic_talk/gui_mg_3.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

#include <fmt/format.h>

namespace wb {

namespace {

constexpr double toggle_dx = 404;
// The rows lie 55 apart. Switches and statements both take their height from here, so they stay
// side by side.
constexpr std::array<double, 5> row_dy{-260, -205, -150, -95, -40};
// The button stands right of the rows' frame, inside the body, which reaches that much further right than left. It
// takes the width between the two, so that a long "next" keeps the size of the rows' headings.
constexpr Vec2 confirm_offset{554, -120};
constexpr Vec2 confirm_size{190, 80};
constexpr Rect body_area{-512, -320, 1144, 640};
constexpr double confirm_scale = 0.69;
constexpr double statement_dx = -470;
constexpr double heading_dx = 372;
constexpr double heading_dy = -320;

} // namespace

void btn_toggle_question::on_create()
{
    Super::on_create();
    set_face(spr::ui_switch, 0);
    use_nineslice = false;
    doSpeak = false;
    do_pulse = false;
}

void btn_toggle_question::on_dispatch()
{
    if (!may_dispatch()) return;
    // The mark changes before the base class dispatches, because `check` reads `state`; in the
    // other order the string could be one tap behind.
    state = state == yes ? no : yes;
    fxPlay(snd::mg3_switch, {.pitch = state == yes ? 1.2 : 0.9});
    Super::on_dispatch();
    image_index = state;
}

void gui_mg_3_questions::on_create()
{
    Super::on_create();
    set_transition({.closed_at = closed_at, .open_at = open_at});
    sEval = localizedString("evaluate");
    sYesNo = localizedString("yesno");
    open_window();
}

void gui_mg_3_questions::on_opened()
{
    tween(text_alpha).to(1).over(open_time / 2);
    for (std::size_t row = 0; row < toggles.size(); ++row)
        toggles[row] = widgets.add(
            createButtonTargeted<btn_toggle_question>(x + toggle_dx, y + row_dy[row], elements_layer(), {this, check}));
    // One check comes without a tap, so a learner who leaves every switch on no still gets the
    // next button.
    event_after(open_time * 2, check);
}

void gui_mg_3_questions::on_closing()
{
    tween(text_alpha).to(0).over(open_time / 2);
}

void gui_mg_3_questions::on_user_event(int event)
{
    switch (event) {
    case check: return check_marks();
    case confirm: return hand_over();
    default: return Super::on_user_event(event);
    }
}

void gui_mg_3_questions::check_marks()
{
    if (closed || handed_over) return;
    std::vector<std::string> marks;
    for (const auto& toggle : toggles) {
        if (!toggle) return;
        marks.push_back(std::to_string(static_cast<int>(toggle->state)));
    }
    // Row order gives digit order: yes on the first and third rows makes "1-0-1-0-0".
    user_answer_string = scp_array_to_string(marks, "-");
    if (b_yes) return;
    b_yes = widgets.add(createButtonTargeted(*chatter_next_button.type(), x + confirm_offset.x, y + confirm_offset.y,
                                             elements_layer(), {this, confirm},
                                             {.size = confirm_size, .scale = confirm_scale}));
}

/// Once only: a second tap on the button before it has gone is no second answer.
void gui_mg_3_questions::hand_over()
{
    // `move_on` asks for this flag through `has_handed_over` and ignores any advance out of the
    // marking step until it is set.
    if (closed || std::exchange(handed_over, true)) return;
    check_marks();
    if (const auto game = first<gui_mg_3>()) {
        // The marks must be in the game before the advance arrives, since the grading reads them
        // there. The event is queued on the game because this panel is closing by then.
        game->user_answer_string = user_answer_string;
        game->event_after(open_time + 0.1s, gui_mg_3::advance);
    }
    close_window();
}

Rect gui_mg_3_questions::body() const
{
    return {x + body_area.x, y + body_area.y, body_area.width, body_area.height};
}

void gui_mg_3_questions::on_draw_interface()
{
    const Placed fading({.alpha = text_alpha});
    draw_nine_slice(spr::panel, body());
    // The rows' frame closes above the screen's foot, under the last switch.
    draw_nine_slice(spr::inset, {x - 480, y - 300, 960, 297});
    draw_title_ribbon(Rect::centred(x - heading_dx, y + heading_dy, 240, 56), localizedString("evaluate"),
                      tone::purple);
    draw_title_ribbon(Rect::centred(x + heading_dx, y + heading_dy, 240, 56), sYesNo, tone::green);
    const auto game = first<gui_mg_3>();
    if (!game) return;
    // A label is 48 high and starts 24 above its row's line, which centres it there. It runs from
    // -470 to 330 and so ends before the switches at 404.
    for (std::size_t row = 0; row < row_dy.size(); ++row)
        draw_label({x + statement_dx, y + row_dy[row] - 24, 800, 48}, game->sQuestText[row],
                   {.font = Font::reading, .size = 30, .halign = HAlign::left});
}

} // namespace wb
