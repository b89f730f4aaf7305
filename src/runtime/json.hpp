#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace wb {

using Json = nlohmann::json;

/// Never throws. Gives an object, or null for anything else (text that is no JSON or is nested absurdly deep).
/// A top-level array reads as `{"default": [...]}`.
Json parse_json(std::string_view text);

/// Compact text; broken UTF-8 is replaced rather than refused.
std::string json_text(const Json& value);

} // namespace wb
