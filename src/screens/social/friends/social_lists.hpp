#pragma once

#include <string>
#include <string_view>
#include <vector>

// How the server writes its lists of players, and how a friend-code message is laid out.
namespace wb {

/// The ids of a text that holds a JSON array ("[1,2]" or {"default": [1,2]}); none for an empty or broken text.
std::vector<std::string> json_ids(std::string_view text);

/// The visitors of "id-visits" entries joined by ",": the part before each "-".
std::vector<std::string> visitor_ids(std::string_view text);

/// "&&NAME&&" and "&&CODE&&" of a friend-code message, filled in.
std::string fill_code_message(std::string_view text, std::string_view name, std::string_view code);

} // namespace wb
