/*
 * Brings a modal panel in on an alarm set at its creation, and on closing fades and shrinks it
 * until it is destroyed.
 */
#include "ui/panels/p_guiback.hpp"

namespace wb {

void p_guiback::on_create()
{
    Super::on_create();
    closed = false;
    alarm[entrance] = 1;
}

void p_guiback::on_alarm(int number)
{
    if (number == entrance && !skip_an) play_entrance();
}

void p_guiback::on_user_event(int event)
{
    if (event == open_or_close) scale_out();
}

void p_guiback::play_entrance()
{
    if (y < 0) {
        // A panel created at -360 lands at 360.
        tween(y).to(-y).over(2s).ease(Ease::damp_out_bounce);
        return;
    }
    tween(image_alpha).from(0).to(1).delay(0.1s).over(0.25s);
    tween_scale().from(0).to(1).over(0.3s).ease(Ease::in_sine);
}

void p_guiback::scale_out()
{
    if (std::exchange(is_scaling_out, true)) return;
    closed = true;
    // An entrance still pending would otherwise start its own tweens against the closing ones.
    alarm[entrance] = alarm_off;
    widgets.dismiss();
    for (double* field : {&image_xscale, &image_yscale, &image_alpha}) {
        stop_tweens(*field);
        tween(*field).to(0).over(0.35s).ease(Ease::in_sine);
    }
    for (double* field : {&image_alpha_2, &image_alpha_3}) {
        stop_tweens(*field);
        tween(*field).to(0).over(0.175s);
    }
    // Outlasts the longest closing tween, 0.35s.
    destroy_after(0.4s);
}

} // namespace wb
