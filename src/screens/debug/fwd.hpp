/*
 * Forward declarations, for headers that need these classes' names but not their definitions.
 */
#pragma once

namespace wb {

class obj_cheat_wipe;
class obj_context_debug;
class obj_context_debug_action;
class obj_context_super_code;
class _super_code;
class _loop_open_notification;
class _Automat;
class _STT_TEST;
class _TTS_TEST;

} // namespace wb
