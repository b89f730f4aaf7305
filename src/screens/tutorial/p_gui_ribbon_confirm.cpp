#include "screens/tutorial/p_gui_ribbon_confirm.hpp"

#include "art/kit.hpp"
#include "ui/buttons/btn_parent.hpp"

namespace wb {
namespace {

constexpr int panel_layout = 8;

// Round the dialog's centre.
constexpr Rect panel_area = Rect::centred(0, 0, 400, 300);
constexpr Rect panel_ribbon_area = Rect::centred(0, -143, 360, 68);
constexpr Rect lone_ribbon_area = Rect::centred(0, 50, 470, 96);
constexpr Vec2 button_offset{124, 150};
constexpr Vec2 button_size{190, 80};

constexpr TextStyle title_style{.colour = colour::white, .max_width = 320, .outline = 4};
constexpr TextStyle body_style{.size = 28, .max_width = 350, .max_height = 190};

} // namespace

void p_gui_ribbon_confirm::on_create()
{
    if (count<p_gui_ribbon_confirm>() > 1) return destroy();
    Super::on_create();
    event_after(spawn_in_time, build_buttons);
}

void p_gui_ribbon_confirm::on_user_event(int event)
{
    switch (event) {
    case close:
    case close_unanswered: return dismiss();
    case answered_no: return report_and_close("TutorialSkip");
    case answered_yes: return report_and_close("TutorialPlay");
    case build_buttons: return add_buttons();
    }
}

void p_gui_ribbon_confirm::add_buttons()
{
    // TODO(ui): make these a btn_gui_no and a btn_login_rect
    btn_yes = createButtonTargeted(x + button_offset.x, y + button_offset.y, elements_layer(), {t__, yes_event_user},
                                   {.text = yes_text,
                                    .parent = {this, answered_yes},
                                    .sprite = spr::button,
                                    .frame = tone::green,
                                    .size = button_size,
                                    .icon = spr::glyph_check});
    btn_no = createButtonTargeted(x - button_offset.x, y + button_offset.y, elements_layer(), {t__, no_event_user},
                                  {.text = no_text,
                                   .parent = {this, answered_no},
                                   .sprite = spr::button,
                                   .frame = tone::red,
                                   .size = button_size});
}

void p_gui_ribbon_confirm::report_and_close(std::string_view /*analytics_event*/)
{
    // TODO(player): send the event while _player.b_current_play_tutorial is set
    dismiss();
}

void p_gui_ribbon_confirm::dismiss()
{
    cancel_calls(); // Buttons that are still to come would outlive the dialog.
    perform_event(std::exchange(btn_yes, {}), btn_parent::dismiss);
    perform_event(std::exchange(btn_no, {}), btn_parent::dismiss);
    scale_out();
}

void p_gui_ribbon_confirm::on_draw_interface()
{
    const Placed local(placement());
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
    draw_nine_slice(spr::ribbon, area, {.frame = tone::purple});
    draw_text(area.centre().x, area.centre().y - 6, title, title_style);
}

} // namespace wb
