#pragma once

#include <string>
#include <string_view>

// A language lies under extracted/locs/: its texts in <code>_<version>.xml, and beside them its flag and perhaps a
// font.
namespace wb {

/// "in" is taken as "id" and "bd" as "bn". What could not be part of a file name gives "".
std::string language_code(std::string_view given);

/// The newest version of the language's texts on the device; 0 for none.
int language_version(std::string_view code);

std::string language_file(std::string_view code, int version);
std::string language_font_file(std::string_view code);

} // namespace wb
