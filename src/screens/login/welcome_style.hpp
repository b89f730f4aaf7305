#pragma once

#include "runtime/ref.hpp"
#include "runtime/time.hpp"
#include "ui/buttons/btn_parent.hpp"

// What the welcome terminal and its panels have in common.
namespace wb {

/// Of every fade and slide.
inline constexpr Seconds open_time = 0.35s;

inline constexpr Vec2 hosted_panel_centre{936.5, 340.5};
inline constexpr double above_screen = -700;

/// The event that opens a closed panel and closes an open one.
inline constexpr int toggle_panel = 0;

/// Everything that can lie over the terminal.
std::vector<Target> welcome_overlays();

/// A button that keeps still, leaves as quickly as its panel, and is dead under an overlay.
Ref<btn_parent> create_welcome_button(Vec2 place, int layer, const Callback& target, const ButtonOptions& options);

/// Lets the button shrink away, and forgets it.
void dismiss_button(Ref<btn_parent>& button);

} // namespace wb
