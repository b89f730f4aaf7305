#include "speech/speech_windows.hpp"

#include "runtime/ref.hpp"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace wb {
namespace {

struct Registry {
    std::vector<SpeechWindow> windows;
    bool sealed = false; ///< From the first question on, the list is what the program asks.
};

/// Filled only while the program starts, before main; read-only from the first question on.
Registry& registry()
{
    static Registry windows;
    return windows;
}

} // namespace

SpeechWindows::SpeechWindows(std::initializer_list<SpeechWindow> windows)
{
    Registry& known = registry();
    if (known.sealed) throw std::logic_error("a speech window registered after the program started");
    known.windows.insert(known.windows.end(), windows);
}

bool speech_window_open(bool SpeechWindow::*wish)
{
    Registry& known = registry();
    known.sealed = true;
    return std::ranges::any_of(
        known.windows, [&](const SpeechWindow& window) { return window.*wish && Target(*window.window).exists(); });
}

} // namespace wb
