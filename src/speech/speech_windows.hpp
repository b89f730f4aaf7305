#pragma once

#include "runtime/type.hpp"

#include <initializer_list>

namespace wb {

/// What a window above the speech asks of it while the window is open. Each registers its own, from its folder:
///
///     const SpeechWindows grammar{{.window = &type_of<gui_mg_7>(), .speaks_english = true}};
///
/// The registrations are made before main starts and never change after it.
struct SpeechWindow {
    const Type* window = nullptr;
    bool speaks_english = false; ///< The voice reads in English where the caller names no language.
    bool hides_wave = false;     ///< The wave of an easy verdict is made, but not shown.
    bool ends_wave = false;      ///< The wave goes once it has played.
};

class SpeechWindows {
public:
    SpeechWindows(std::initializer_list<SpeechWindow> windows);
};

/// Whether a window that asks this of the speech is open.
bool speech_window_open(bool SpeechWindow::*wish);

} // namespace wb
