#pragma once

#include <string>
#include <string_view>
#include <vector>

// Names and alphabetical order in the learner's language, from the locale data that the system ships, so that the
// game need not carry its own table of every country in every language.
namespace wb {

/// The name of the country with that two-letter code in the language; empty when the locale data knows none.
std::string region_name(std::string_view code, std::string_view language);

/// For each text, a key whose byte order is the order a reader of the language expects ("Bélgica" before "Belice").
std::vector<std::string> sort_keys(const std::vector<std::string>& texts, std::string_view language);

} // namespace wb
