/*
 * Shows the state of listening through tints on the microphone buttons, a flag on the picture
 * cards and a sound wave that runs once.
 */
#include "speech/hearing/feedback.hpp"

#include "art/speech.hpp"
#include "speech/speech_windows.hpp"
#include "ui/buttons/microphone_buttons.hpp"

namespace wb {
namespace {

constexpr int last_frame = 9;
constexpr double frames_per_step = 0.4;

} // namespace

void stt_change_buttons_image_blend(Colour tint)
{
    for (p_stt_btn* button : all<p_stt_btn>()) button->image_blend = tint;
}

void stt_thinking_for_mg5(bool thinking)
{
    for (Object* instance : all<Object>())
        if (auto* card = dynamic_cast<ShowsThinking*>(instance)) card->stt_thinking = thinking;
}

void obj_sound_wave::on_create()
{
    sprite_index = spr::sound_wave;
    image_speed = frames_per_step;
}

void obj_sound_wave::on_step()
{
    // At 0.4 frames a step, frame 9 is reached after about 23 steps; the wave then stands still
    // until a window that ends it is open.
    if (image_index < last_frame) return;
    image_speed = 0;
    if (speech_window_open(&SpeechWindow::ends_wave)) destroy();
}

} // namespace wb
