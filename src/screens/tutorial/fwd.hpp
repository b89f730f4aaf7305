#pragma once

namespace wb {

class _girls;
class gui_gameplay_tutorial;
class gui_gm_tutorial_confirm;
class gui_help_slide;
class gui_prologue;
class gui_tutorial;
class gui_tutorial_bg;
class gui_tutorial_skip;
class p_girl;
class p_gui_ribbon_confirm;

/// Events of `gui_gameplay_tutorial`; the town's parts send `advance` when the learner has done their step.
namespace tutorial_event {
enum Event { close = 0, advance = 1, set_up_state = 2, step_aside = 3, show_guide = 4, button_action = 6 };
} // namespace tutorial_event

} // namespace wb
