/*
 * Turns language codes into file paths, and reads the installed version from the file names alone,
 * without opening a file.
 */
#include "data/localisation/language_files.hpp"

#include "core/numbers.hpp"
#include "data/localisation/localisation.hpp"
#include "platform/files.hpp"
#include "runtime/services.hpp"

namespace wb {

std::string language_code(std::string_view given)
{
    if (given == "in") return "id";
    if (given == "bd") return "bn";
    // The result holds no slash, dot or underscore: "pt-br" passes, "EN" gives "".
    const bool is_plain = given.size() <= 8 && given.find_first_not_of("abcdefghijklmnopqrstuvwxyz-") == given.npos;
    return is_plain ? std::string(given) : "";
}

int language_version(std::string_view code)
{
    // The underscore closes the code, so "pt" does not match "pt-br_2.xml".
    const std::string prefix = std::string(code) + "_";
    // Versions are compared as numbers, so 10 beats 9.
    int newest = 0;
    for (const std::string& name : files().list("extracted/locs")) {
        if (name.starts_with(prefix) && name.ends_with(".xml"))
            newest = std::max(newest, zero_or_int(name.substr(prefix.size())));
    }
    return newest;
}

std::string language_file(std::string_view code, int version)
{
    return fmt::format("extracted/locs/{}_{}.xml", code, version);
}

std::string language_font_file(std::string_view code)
{
    return fmt::format("extracted/locs/fonts/{}.ttf", code);
}

std::string flag_file(std::string_view code)
{
    // Unlike the two functions above, this one maps the code itself: "in" gives the flag of "id".
    return fmt::format("extracted/locs/flags/{}.png", language_code(code));
}

} // namespace wb
