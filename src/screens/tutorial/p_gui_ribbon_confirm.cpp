/*
 * Asks a yes-or-no question, reports the answer to analytics and closes itself. Creation schedules
 * build_buttons, and the buttons then send their events back to on_user_event, where the caller's
 * callback and the dialog's own closing are separate events. Every answer, and a close without
 * one, ends in dismiss.
 */
#include "screens/tutorial/p_gui_ribbon_confirm.hpp"

#include "art/kit.hpp"
#include "player/_player.hpp"
#include "server/telemetry/analytics.hpp"
#include "ui/buttons/answer_buttons.hpp"
#include "ui/buttons/plain_buttons.hpp"
#include "ui/drawing/panels.hpp"

namespace wb {
namespace {

constexpr int panel_layout = 8;

// Round the dialog's centre.
// It reaches below the buttons, which stand at its foot.
constexpr Rect panel_area{-260, -150, 520, 360};
constexpr Rect panel_ribbon_area = Rect::centred(0, -143, 360, 68);
constexpr Rect lone_ribbon_area = Rect::centred(0, 50, 470, 96);
constexpr Vec2 button_offset{124, 150};

constexpr TextStyle body_style{.size = 28, .wrap_width = 440, .max_width = 440, .max_height = 190};

} // namespace

void p_gui_ribbon_confirm::on_create()
{
    // The new dialog counts itself, so a count above 1 means another one already exists; the
    // newcomer leaves before it sets up anything or schedules buttons.
    if (count<p_gui_ribbon_confirm>() > 1) return destroy();
    Super::on_create();
    buttons_due = event_after(spawn_in_time, build_buttons);
}

void p_gui_ribbon_confirm::on_user_event(int event)
{
    switch (event) {
    // Toggling this window can only close it, and neither of these two events reports an answer.
    case open_or_close:
    case close_unanswered: return dismiss();
    case answered_no: return report_and_close("TutorialSkip");
    case answered_yes: return report_and_close("TutorialPlay");
    case build_buttons: return add_buttons();
    case yes_chosen: return run_answer(on_yes);
    case no_chosen: return run_answer(on_no);
    }
}

void p_gui_ribbon_confirm::add_buttons()
{
    const double row = y + button_offset.y;
    // The callbacks are examined now, after the spawn-in delay, so the caller has to set them
    // before that. Without one the button gets an empty callback but still sends its answer to the
    // dialog. Yes stands 124 to the right of the centre and no 124 to the left.
    btn_yes = widgets.add(createButtonTargeted<btn_gui_no>(x + button_offset.x, row, elements_layer(),
                                                           on_yes ? Callback{this, yes_chosen} : Callback{},
                                                           {.text = yes_text,
                                                            .parent = {this, answered_yes},
                                                            .sprite = spr::button,
                                                            .frame = tone::green,
                                                            .icon = spr::glyph_check}));
    btn_no = widgets.add(createButtonTargeted<btn_login_rect>(
        x - button_offset.x, row, elements_layer(), on_no ? Callback{this, no_chosen} : Callback{},
        {.text = no_text, .parent = {this, answered_no}, .frame = tone::red, .icon = spr::glyph_cross}));
}

void p_gui_ribbon_confirm::report_and_close(std::string_view analytics_event)
{
    const auto player = first<_player>();
    // The answer is sent only while the player is marked as playing the tutorial; the dialog
    // closes either way.
    if (player && player->b_current_play_tutorial) Analytics_SendEvent(analytics_event);
    dismiss();
}

void p_gui_ribbon_confirm::dismiss()
{
    // A dialog closed during its spawn-in still has the call pending, and without the cancel it
    // would add buttons to a window that is shrinking away.
    buttons_due.cancel();
    scale_out();
}

void p_gui_ribbon_confirm::on_draw_interface()
{
    const Placed local(placement());
    // Only this layout draws the body text. With another bType the title ribbon stands alone,
    // lower and larger.
    if (bType == panel_layout)
        draw_panel();
    else
        draw_ribbon(lone_ribbon_area);
}

void p_gui_ribbon_confirm::draw_panel() const
{
    draw_nine_slice(spr::panel, panel_area);
    draw_ribbon(panel_ribbon_area);
    draw_text(x_offset, 0, body, body_style);
}

void p_gui_ribbon_confirm::draw_ribbon(Rect area) const
{
    draw_title_ribbon(area, title, tone::purple);
}

} // namespace wb
