#pragma once

#include <string>

namespace wb {

/// Sixteen bytes of the system's secure generator as 32 hex digits: for a secret, or a name that nobody may guess and
/// that no other device or run of the game will ever give again.
std::string unguessable_hex();

} // namespace wb
