/*
 * Gathers the windows' wishes in one registry before main and answers whether some window that is
 * open now has a given wish.
 */
#include "speech/speech_windows.hpp"

#include "runtime/ref.hpp"
#include "runtime/start_up_registry.hpp"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace wb {
namespace {

/// Fixed from the first question on.
StartUpRegistry<SpeechWindow>& registry()
{
    // A static inside a function is built on first use, so registering objects in other source
    // files may run in whatever order.
    static StartUpRegistry<SpeechWindow> windows;
    return windows;
}

} // namespace

SpeechWindows::SpeechWindows(std::initializer_list<SpeechWindow> windows)
{
    std::vector<SpeechWindow>& known = registry().to_fill("a speech window registered after the program started");
    known.insert(known.end(), windows);
}

bool speech_window_open(bool SpeechWindow::*wish)
{
    return std::ranges::any_of(registry().fixed(), [&](const SpeechWindow& window) {
        return window.*wish && Target(*window.window).exists();
    });
}

} // namespace wb
