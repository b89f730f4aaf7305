#pragma once

#include "runtime/ref.hpp"

#include <functional>

namespace wb {

/// A callback for one request that is about to be sent, for a sender that may be gone before the answer comes.
/// `settled` runs exactly once: with true when the server confirms; with false when it refuses, when no answer comes
/// within a minute, or when the game quits first.
Callback when_settled(std::function<void(bool confirmed)> settled);

} // namespace wb
