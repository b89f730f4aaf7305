/*
 * Varies the labelled button in small ways: when it unlocks, how it leaves, what it draws, and
 * what happens around its dispatch.
 */
#include "ui/buttons/plain_buttons.hpp"

#include "art/kit.hpp"
#include "ui/buttons/result_buttons.hpp"
#include "ui/fwd.hpp"

namespace wb {

void btn_simple_rect::on_user_event(int event)
{
    if (event == unlock_now)
        can_click = true;
    else
        Super::on_user_event(event);
}

void btn_simple_rect::on_alarm(int number)
{
    // Only the automatic unlock reads the flag, and reading sets it back to true: a false value
    // swallows one unlock, and the next passes. The forced alarm ignores it.
    if (number == forced_unlock)
        can_click = true;
    else if (number != unlock || std::exchange(delayed_click_enable, true))
        Super::on_alarm(number);
}

void btn_person_rect_small::on_create()
{
    Super::on_create();
    set_face(spr::button, tone::blue, {144, 68});
    text_size = 26;
}

void btn_person_rect_small::on_user_event(int event)
{
    if (event != dismiss) return Super::on_user_event(event);
    // Marked as leaving before it is destroyed, so code that checks the flag during destruction
    // sees a dismissed button.
    is_imploding = true;
    destroy();
}

void btn_login_rect::on_create()
{
    Super::on_create();
    do_pulse = false;
}

void btn_login_rect::on_release()
{
    if (exists<p_gui_user_confirm>()) return;
    Super::on_release();
}

void btn_ribbon_rect::on_create()
{
    Super::on_create();
    set_face(spr::ribbon, tone::purple);
}

void btn_ribbon_rect::on_dispatch()
{
    // Checked before the inherited dispatch, whose events could change whether the review is open.
    if (word_review_open()) report_result_action("ReviewBack");
    Super::on_dispatch();
}

void btn_custom_sprite::draw_content() const
{
    if (!iconCenter || !icon) return Super::draw_content();
    if (draw_spr) draw_face();
    draw_icon(face_top().centre());
}

void btn_simple_ribbon::on_create()
{
    Super::on_create();
    set_face(spr::ribbon, tone::red);
}

void btn_simple_ribbon::on_dispatch()
{
    Super::on_dispatch();
    // Runs after the choice has been passed on, and dismisses all ribbons of this type, this one
    // included.
    if (auto_dismiss) perform_event<btn_simple_ribbon>(dismiss);
}

} // namespace wb
