#pragma once

namespace wb {

class ScreenKeys;

/// Draws a phone's keyboard in the look of the game: rounded keys on a paper tray across the foot of the screen.
void draw_screen_keys(const ScreenKeys& keys);

} // namespace wb
