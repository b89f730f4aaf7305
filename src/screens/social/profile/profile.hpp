#pragma once

#include "runtime/ref.hpp"

// What the rest of the game asks of the profile window.
namespace wb {

namespace profile_view {
enum : int { card = 1, avatars = 2, names = 3, achievements = 4, score_card = 5, registration = 6 };
}

/// Does nothing while the window is open.
Ref<> open_player_profile(int first_view = profile_view::card);

/// Whether the open window's close, edit and register buttons take taps.
void scp_player_profile_enable_buttons(bool enable);

} // namespace wb
