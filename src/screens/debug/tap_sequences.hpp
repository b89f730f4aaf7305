#pragma once

#include <span>
#include <string>

// The two hidden tap sequences of the help list, which switch on the cheat mode or the super code. They are heard only
// while a switch of Options.ini's DEBUG section allows the developer tools at all.
namespace wb {

enum class TapSequence {
    ignored,    ///< The developer tools are not allowed: nothing is kept.
    incomplete, ///< Every number so far belongs to a sequence at its place: wait for the next tap.
    wrong,      ///< Clear the entry a second later.
    cheat,      ///< The cheat sequence, complete.
    super_code, ///< The super sequence, complete.
};

/// Where the entered item numbers (1 to 12, oldest first) stand.
TapSequence check_tap_sequence(std::span<const int> entered);

/// Switches on what a complete sequence names and plays its sound. Returns the caption the list takes then, or "".
std::string answer_tap_sequence(TapSequence sequence);

} // namespace wb
