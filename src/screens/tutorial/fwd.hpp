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

} // namespace wb
