/*
 * Draws and runs the settings buttons, radio buttons and tabs. The first two mostly adjust layout
 * and tap handling; a tab also negotiates with its target, writing the wanted tab into a
 * TabbedScreen, sending the event, and moving the selection only if the screen took the request.
 */
#include "ui/buttons/option_buttons.hpp"

#include "art/kit.hpp"
#include "art/ui.hpp"

namespace wb {
namespace {

constexpr double radio_reach = 30;
constexpr double radio_label_x = 38;
constexpr double selected_tab_swell = 1.2;

} // namespace

void btn_setting_element::on_create()
{
    Super::on_create();
    width = 250;
    height = 71;
    do_pulse = false;
    text_size = 28;
}

void btn_setting_element::on_spawn()
{
    if (icon && icon_alignment == IconAlignment::centred) draw_texts = false;
    Super::on_spawn();
}

void btn_setting_element::on_step()
{
    Super::on_step();
    // Rewritten each step, so an inherited lock on clicking does not last here; `disabled` is the
    // lasting way to block the button.
    can_click = !disabled;
}

void btn_setting_element::on_release()
{
    // Forgets a press that began before the button was disabled, ahead of the inherited release.
    if (disabled) was_pressed = false;
    Super::on_release();
}

void btn_setting_element::draw_content() const
{
    const Placed faded({.alpha = disabled ? 0.5 : 1});
    if (!icon || icon_alignment != IconAlignment::right_end) return Super::draw_content();
    const Rect top = face_top().grown(-4);
    draw_face();
    // At a height of 71 the icon's centre lies 35.5 from the right edge, and the label gives up 81
    // of the width: 10 on the left and 71 for the icon.
    draw_icon({top.right() - height / 2, top.centre().y});
    draw_caption({top.x + 10, top.y, top.width - height - 10, top.height});
}

void btn_circle_with_text::on_create()
{
    Super::on_create();
    set_face(spr::ui_radio);
    f_c = colour::ink;
    fn_halign = HAlign::left;
    text_size = 26;
    do_pulse = false;
}

Rect btn_circle_with_text::bounds() const
{
    const Rect circle = Super::bounds();
    if (!click_the_text) return circle;
    // With the default reach of 180 this runs from x - 30 to x + 180, so 210 wide.
    return {x - radio_reach, circle.y, radio_reach + click_text_expand, circle.height};
}

void btn_circle_with_text::draw_content() const
{
    draw_face();
    draw_caption({radio_label_x, -face_size().y / 2, click_text_expand - radio_label_x, face_size().y});
}

void btn_gui_ctab::on_create()
{
    Super::on_create();
    p_xscale_spin_base = 0.7;
    // Delayed because `state` still has its default during creation; the creator can set it before
    // the look is applied.
    event_after(0.1s, refresh);
}

void btn_gui_ctab::on_user_event(int event)
{
    if (event == refresh)
        show_state();
    else
        Super::on_user_event(event);
}

void btn_gui_ctab::on_dispatch()
{
    if (!may_dispatch()) return;
    speak_label();
    tell_parent();
    auto* screen = dynamic_cast<TabbedScreen*>(_target.first());
    if (screen) screen->load_tab = tab_num;
    perform_event(_target, _target_event);
    // A screen that did not set the flag has refused, and the old selection stays. A target that
    // is no TabbedScreen has no say.
    if (screen && !screen->is_switching_tab) return;
    for (btn_gui_ctab* tab : all<btn_gui_ctab>()) {
        tab->state = tab == this;
        tab->show_state();
    }
}

void btn_gui_ctab::show_state()
{
    image_index = state ? tone::blue : tone::grey;
    do_sunray = state;
    do_pulse = !state;
    for (double* scale : {&base_xscale, &base_yscale}) {
        // The old patrol must stop before the reset, or it would go on moving the scale of a tab
        // that is no longer selected.
        stop_tweens(*scale);
        *scale = 1;
        if (state) tween(*scale).to(selected_tab_swell).over(1s).ease(Ease::in_out_quad).play(Play::patrol);
    }
}

} // namespace wb
