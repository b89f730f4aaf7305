#pragma once

#include "core/options.hpp"

#include <string_view>

// The developers' tools, behind the DEBUG section of Options.ini, which a shipped game leaves out: its switches are
// the options' (`developer_tools_allowed`, `cheats_on`, `super_code_on`, `test_lab_loop_allowed`).
namespace wb {

/// Puts the debug button at that place of the default row while the cheat mode is on, and the super-code button one
/// place to its left while the super code is.
void place_developer_buttons(double x, double y, int layer);

/// The super-code panel is open: the default row and the notification buttons wait.
bool super_code_panel_open();

/// Shifts the game's calendar by whole days, for everything that reads the debug day.
void scp_skip_days(int days);

/// Takes the learner to that level: upwards through every level between, with their effects and uploads; downwards
/// or to the same level at once, without uploading. Text that is no number reads as level 1.
void scp_dbg_goto_custom_level(std::string_view level);

/// Called by a notification button once it has reached its place in the column: the last one fully shown starts a
/// cycle of the test lab's loop, when there is one.
void start_test_lab_cycle(int serial_number, int buttons);

/// The context box's cheat grid: 36 buttons in six rows above the box, unless the box shows buttons.
void lay_out_cheat_grid(double box_y);

} // namespace wb
