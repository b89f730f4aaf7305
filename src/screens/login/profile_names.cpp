#include "screens/login/profile_names.hpp"

#include "core/text.hpp"
#include "runtime/graphics/typesetter.hpp"

#include <algorithm>

namespace wb {
namespace {

bool has_letter_or_digit(std::string_view name)
{
    // The same letters and digits as scp_name_valid's.
    return std::ranges::any_of(
        name, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

} // namespace

std::string_view new_profile_name_refusal(std::string_view mayor, std::string_view town, bool for_google)
{
    // scp_name_valid tells a name that will not do.
    if (for_google) {
        if (mayor.empty() || scp_name_valid(mayor)) return "no_mayor";
        if (town.empty() || scp_name_valid(town)) return "no_city";
        return "";
    }
    if (mayor.empty()) return "no_mayor";
    if (scp_name_valid(mayor)) return "no_mayor1";
    if (town.empty()) return "no_city";
    // A letter that no font draws would be an empty box, as in the mayor's name.
    if (!has_letter_or_digit(town) || !can_draw(town)) return "no_city1";
    return "";
}

} // namespace wb
