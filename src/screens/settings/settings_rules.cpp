/*
 * Hides the middle of a phone number behind a fixed mask.
 */
#include "screens/settings/settings_rules.hpp"

#include "runtime/values.hpp"

namespace wb {
namespace {

constexpr std::string_view mask = "-xxx-xxx-";
constexpr int shown_at_start = 3;
constexpr int hidden_after_mask = 6; ///< The mask stands for characters 4 to 9.

} // namespace

// Counts characters, not bytes. The number 123456789012 becomes 123-xxx-xxx-012; one of nine
// characters or fewer ends with the mask.
std::string mask_phone_number(std::string_view number)
{
    const std::string rest = char_count(number) > shown_at_start + hidden_after_mask
                                 ? substring(number, shown_at_start + hidden_after_mask)
                                 : std::string();
    return substring(number, 0, shown_at_start) + std::string(mask) + rest;
}

} // namespace wb
