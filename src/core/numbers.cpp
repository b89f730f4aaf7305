/*
 * Reads numbers from loose text and writes them for display. Reading first strips the text with
 * `numeric_part` and then parses what is left, with failure as an empty optional that the
 * `zero_or_` functions turn into 0. Writing rests on `string_thousands`, which the cash and amount
 * texts extend, and takes its marks from the game's language.
 */
#include "core/numbers.hpp"

#include "core/globals.hpp"
#include "core/text.hpp"
#include "runtime/engine/game.hpp"
#include "runtime/values.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace wb {
namespace {

/// What is left of a text for reading as a number; "" when it is none.
std::string numeric_part(std::string_view text)
{
    std::string kept;
    bool has_point = false;
    for (const char c : text) {
        // A minus counts only before anything else is kept: "$-1,250.5" becomes "-1250.5", while
        // "5-3" is no number at all.
        if (c == '-' && !kept.empty()) return {};
        if (c == '.' && std::exchange(has_point, true)) return {};
        if (c == '-' || c == '.' || (c >= '0' && c <= '9')) kept += c;
    }
    return kept;
}

template <class Number>
std::optional<Number> read_number(std::string_view text)
{
    const std::string kept = numeric_part(text);
    Number number{};
    // Empty text and values out of range both fail here. For a whole-number type parsing stops at
    // the point, so "12.9" gives 12.
    if (std::from_chars(kept.data(), kept.data() + kept.size(), number).ec != std::errc{}) return std::nullopt;
    return number;
}

/// English's outside a game.
NumberMarks game_marks()
{
    return Game::runs_here() ? number_marks(global().lang) : NumberMarks{};
}

} // namespace

NumberMarks number_marks(std::string_view language)
{
    // Matches the bare code or the code with a region, so "es" and "es-mx" count but "est" does
    // not.
    for (const std::string_view dotted : {"es", "pt", "id", "vi"})
        if (language == dotted || language.starts_with(std::string(dotted) + "-"))
            return {.group = '.', .decimal = ','};
    return {};
}

std::optional<double> lenient_number(std::string_view text)
{
    return read_number<double>(text);
}

double zero_or_value(std::string_view text)
{
    return lenient_number(text).value_or(0);
}

int zero_or_int(std::string_view text)
{
    return to_int(zero_or_value(text));
}

std::int64_t zero_or_int64(std::string_view text)
{
    // Parsed directly as an integer, because a double is exact only up to 2^53 and would turn
    // 9007199254740993 into 9007199254740992.
    return read_number<std::int64_t>(text).value_or(0);
}

std::string string_thousands(double number, bool shorten, int digits)
{
    std::string text = std::to_string(to_int64(std::floor(number)));
    const int sign = text.front() == '-' ? 1 : 0;
    int length = static_cast<int>(text.size());
    // Cuts digits off without rounding: 1,999 becomes "1 K" and 999 stays as it is. `length` then
    // covers just the sign and the remaining digits, which keeps the suffix out of the grouping
    // below.
    if (shorten && (digits == 3 || digits == 6) && length - sign > digits) {
        length -= digits;
        text.replace(length, digits, digits == 3 ? " K" : " M");
    }
    const char group = game_marks().group;
    // Works from the right so that earlier insertions do not shift later places. Stopping at the
    // sign keeps "-123456" from becoming "-,123,456".
    for (int place = length - 3; place > sign; place -= 3) text.insert(place, 1, group);
    return text;
}

std::string cash_text(double amount, bool shorten, int digits)
{
    // The sign is taken off first to stand before the "$", which also makes the rounding go
    // towards zero: -2.5 gives "-$2".
    return (amount < 0 ? "-$" : "$") + string_thousands(std::abs(amount), shorten, digits);
}

std::string cash_change_text(double change)
{
    return (change < 0 ? "-" : "+") + cash_text(std::abs(change));
}

std::string amount_text(double number)
{
    if (number == std::floor(number)) return string_thousands(number);
    std::string text = fmt::format("{:.1f}", number);
    // The format writes a "." whatever the language, so 2.5 becomes "2,5" here in Spanish.
    std::ranges::replace(text, '.', game_marks().decimal);
    return text;
}

std::string pad_number_with_zeros(double number, int digits)
{
    return scr_string_pad_left(to_text(number), digits, '0');
}

} // namespace wb
