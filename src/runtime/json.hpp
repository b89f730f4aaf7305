#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace wb {

using Json = nlohmann::json;

/// Never throws. Gives an object, or null for anything else (text that is no JSON or is nested absurdly deep).
/// A top-level array reads as `{"default": [...]}`.
Json parse_json(std::string_view text);

/// Never throws. The value the text holds, whatever its kind; a discarded one for text that is no JSON or is nested
/// absurdly deep.
Json parse_any_json(std::string_view text);

/// Whether the text opens more than `most` lists and objects inside one another, as far as its brackets outside its
/// strings tell, whether or not it is JSON. One pass: the parser's own watch on depth goes over a list's earlier
/// values at the end of each of them, which a list of a hundred thousand objects makes minutes.
bool nests_deeper_than(std::string_view text, int most);

/// Compact text; broken UTF-8 is replaced rather than refused.
std::string json_text(const Json& value);

} // namespace wb
