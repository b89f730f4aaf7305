#pragma once

// The first hour's windows that the floors below know of, and their events, are in core/first_hour.hpp.
#include "core/first_hour.hpp"

namespace wb {

class btn_chatter_force_next;
class btn_chatter_force_play;
class btn_chatter_help;
class btn_chatter_next;
class btn_chatter_play;
class btn_chatter_ready;
class gui_help_detail;
class gui_help_slide;
class gui_tutorial;
class gui_tutorial_skip;
class p_girl;
class p_gui_ribbon_confirm;

/// Events of `gui_tutorial`, the introduction to the town.
namespace intro_event {
enum Event { start = 1 };
} // namespace intro_event

} // namespace wb
