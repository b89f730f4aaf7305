#pragma once

#include "runtime/object.hpp"

namespace wb {

inline constexpr Colour hearing_tint = rgb(0x008000);
inline constexpr Colour thinking_tint = rgb(0x00FFFF);

/// Tints every microphone button.
void stt_change_buttons_image_blend(Colour tint);

/// Inherited by the picture cards that show when a score is awaited.
struct ShowsThinking {
    bool stt_thinking = false;
};

void stt_thinking_for_mg5(bool thinking);

/// Stands on a microphone button in place of the heard text, which at the easiest leniency would only discourage.
/// It plays once and stays.
class obj_sound_wave : public Kind<obj_sound_wave> {
private:
    void on_create() override;
    void on_step() override;
};

} // namespace wb
