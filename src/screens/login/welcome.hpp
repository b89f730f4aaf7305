#pragma once

#include "runtime/time.hpp"

namespace wb {

/// What the welcome terminal hosts.
enum class TerminalState {
    none = -1,
    first_start = 0,
    sign_in = 1,
    stored_profiles = 2,
    register_guest = 3,
    link_school = 4,
};

/// Opens the welcome terminal in that state after the delay; one that is open already changes to it.
void open_welcome_terminal(TerminalState state, Seconds delay = 0s);

/// Opens it with the stored profiles, or with the first-start choice on a device that has none.
void open_welcome_terminal();

/// Replaces an open terminal by a fresh one in the same state, after new content was unpacked.
void renew_welcome_terminal();

// For the overlays that lie over the terminal, and the language picker among them. Both do nothing without a terminal.
void close_terminal_overlay();
void relabel_welcome_screens();

} // namespace wb
