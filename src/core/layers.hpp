#pragma once

namespace wb {

// The fixed drawing layers, back to front. A layer is its depth, and any other depth is a layer too.
inline constexpr int layer_background = 5000;
inline constexpr int layer_default_building_depth = 1000;
inline constexpr int layer_controllers = 0;
inline constexpr int layer_building_timers = -10;
inline constexpr int layer_virtual_controls = -20;
inline constexpr int layer_tax_button = -80;
inline constexpr int layer_gui_elements = -100;
inline constexpr int layer_girls = -150;
inline constexpr int layer_reward_gui_elements = -170;
inline constexpr int layer_loading_indicator = -200;
inline constexpr int layer_modals = -15000;
inline constexpr int layer_keyboard = -15050;
inline constexpr int layer_debug = -15099;
inline constexpr int layer_user_confirm = -20000;
inline constexpr int layer_pointer = -21000;

} // namespace wb
