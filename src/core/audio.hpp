#pragma once

#include "runtime/sound.hpp"

namespace wb {

struct EffectOptions {
    bool loop = false;
    double gain = 1;
    double pitch = 1;
    Seconds min_gap{}; ///< Skips the effect when the same one started less than this ago.
};

/// Plays a sound effect while effects are switched on; otherwise the handle is empty.
PlayingSound fxPlay(const Sound& sound, const EffectOptions& options = {});

/// Sets `has_record_audio`: whether there is a microphone.
void detect_microphone();

} // namespace wb
