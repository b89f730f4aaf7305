#pragma once

namespace wb {

class _STT;
class _STT_PC;
class _TTS;
class _TTS_PC;
class obj_sound_wave;
class p_stt_btn;

/// Events of `_TTS`.
namespace tts_event {
enum Event { speak = 0, set_rate_by_level = 1 };
} // namespace tts_event

} // namespace wb
