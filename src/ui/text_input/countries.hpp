#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace wb {

struct Country {
    std::string code;      ///< Two capitals.
    std::string dial_code; ///< Digits, without "+".
    std::string name;
};

/// The countries of country_codes.xml, named and sorted in the current language.
const std::vector<Country>& country_table();

/// By its two letters in any case; null when the table lacks it.
const Country* find_country(std::string_view code);

} // namespace wb
