#pragma once

#include "local_server/feature.hpp"

namespace wb::local {

/// Takes in "number-progress" or "number-progress-time" entries, joined by commas; false, taking none, for more
/// entries than there are achievements.
bool store_achievements(Call& call, UserId user, const std::string& list);

} // namespace wb::local
