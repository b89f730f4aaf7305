/*
 * Sets the look and timing of the microphone button on top of its base class. The disable flag is
 * read at each step for the colour and at release to hold back the press.
 */
#include "minigames/cards/hear_and_say/btn_mg_12_inherited_mic1.hpp"

#include "art/kit.hpp"
#include "speech/_STT.hpp"

namespace wb {

void btn_mg_12_inherited_mic1::on_create()
{
    Super::on_create();
    p_lock_delay = 1s;
    the_x = x;
    the_y = y + 51;
}

void btn_mg_12_inherited_mic1::on_user_event(int event)
{
    if (event == reset) return perform_event<_STT>(_STT::reset_feedback);
    Super::on_user_event(event);
}

void btn_mg_12_inherited_mic1::reset_later()
{
    pending_reset.cancel();
    pending_reset = event_after(reset_delay, reset);
}

void btn_mg_12_inherited_mic1::on_step()
{
    Super::on_step();
    image_index = disable ? tone::grey : stt_is_collecting() ? tone::red : tone::green;
    col = image_blend = colour::white;
}

void btn_mg_12_inherited_mic1::on_release()
{
    // A release while disabled is handled as the pointer leaving, so the base class's release does
    // not run.
    if (disable) return on_leave();
    Super::on_release();
}

} // namespace wb
