#pragma once

#include <string_view>

namespace wb {

enum class Update { mandatory = -1, none = 0, optional = 1 };

/// Compares dotted versions number by number, so "1.10" is newer than "1.9.5". A version that the server left out, or
/// that is no version, asks for nothing.
Update needed_update(std::string_view own, std::string_view current, std::string_view minimum);

} // namespace wb
