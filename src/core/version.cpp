/*
 * Turns dotted version texts into arrays of four numbers and compares those from left to right to
 * decide whether an update is needed, and how urgently.
 */
#include "core/version.hpp"

#include <charconv>
#include <optional>

namespace wb {
namespace {

constexpr std::size_t most_numbers = 4;

using Numbers = std::array<int, most_numbers>;

/// One to four whole numbers between dots; anything else, such as two versions run together, is no version.
std::optional<Numbers> version_numbers(std::string_view version)
{
    Numbers numbers{};
    for (std::size_t count = 0;; ++count) {
        const std::string_view piece = version.substr(0, version.find('.'));
        const char* end = piece.data() + piece.size();
        // The count is tested first, which keeps numbers[count] within the array. The digit check
        // refuses signs, since from_chars would accept "-1".
        if (count == most_numbers || piece.empty() || piece.find_first_not_of("0123456789") != piece.npos ||
            std::from_chars(piece.data(), end, numbers[count]).ptr != end)
            return std::nullopt;
        // The last piece is the whole remaining text. After "1." an empty piece remains, which the
        // check above refuses.
        if (piece.size() == version.size()) return numbers;
        version.remove_prefix(piece.size() + 1);
    }
}

} // namespace

Update needed_update(std::string_view own, std::string_view current, std::string_view minimum)
{
    const auto mine = version_numbers(own);
    const auto newest = version_numbers(current);
    const auto oldest = version_numbers(minimum);
    if (!mine) return Update::none;
    // Comes before the optional case: own 1.2, minimum 1.3 and current 1.4 give a mandatory
    // update.
    if (oldest && *mine < *oldest) return Update::mandatory;
    return newest && *mine < *newest ? Update::optional : Update::none;
}

} // namespace wb
