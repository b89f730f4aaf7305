#pragma once

namespace wb {

class _STT;
class _STT_PC;
class _TTS;
class _TTS_PC;
class obj_sound_wave;
class p_stt_btn;

} // namespace wb
