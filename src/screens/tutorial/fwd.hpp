#pragma once

// What the floors below ask of the first hour is in core/first_hour.hpp.
#include "core/first_hour.hpp"

namespace wb {

class btn_chatter_force_next;
class btn_chatter_force_play;
class btn_chatter_help;
class btn_chatter_next;
class btn_chatter_play;
class btn_chatter_ready;
class gui_gameplay_tutorial;
class gui_gm_tutorial_confirm;
class gui_help_detail;
class gui_help_slide;
class gui_tutorial;
class gui_tutorial_skip;
class gui_prologue;
class gui_tutorial_bg;
class p_girl;
class p_gui_ribbon_confirm;

/// Events of `gui_gameplay_tutorial`.
namespace tutorial_event {
enum Event { close = 0, advance = 1, set_up_state = 2, step_aside = 3, show_guide = 4, button_action = 6 };
} // namespace tutorial_event

/// Events of `gui_prologue`; the screens it opens send `advance` when the learner has done their step.
namespace prologue_event {
enum Event { open_or_close = 0, build_slide = 1, button_action = 3, advance = 4, dramatic_animation = 6 };
} // namespace prologue_event

/// Events of `gui_tutorial`, the introduction to the town.
namespace intro_event {
enum Event { start = 1 };
} // namespace intro_event

} // namespace wb
