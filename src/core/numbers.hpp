#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wb {

/// Reads a number leniently: the digits, one leading "-" and one "." count, and all else is dropped.
/// Nothing for a text without digits, with a misplaced "-" or with a second ".".
std::optional<double> lenient_number(std::string_view text);

/// The lenient number, or 0.
double zero_or_value(std::string_view text);

/// The same cut to a whole number. User ids and times keep every digit.
int zero_or_int(std::string_view text);
std::int64_t zero_or_int64(std::string_view text);

/// `high` below the range, `low` above it.
constexpr int scp_wrap_int(int n, int low, int high)
{
    return n < low ? high : n > high ? low : n;
}

constexpr double scp_safe_divide(double a, double b)
{
    return b == 0 ? 0 : a / b;
}

/// The marks between a number's groups of three digits and before its decimals, in the game's language: "12,450"
/// and "2.5" in English, "12.450" and "2,5" in the languages that write numbers so (Spanish, Portuguese, Indonesian,
/// Vietnamese). The digits stay the same in every language.
struct NumberMarks {
    char group = ',';
    char decimal = '.';
};
NumberMarks number_marks(std::string_view language);

/// "12,450", with the marks of the game's language. With `shorten`, the last `digits` (3 or 6) of a longer number give
/// way to " K" or " M".
std::string string_thousands(double number, bool shorten = false, int digits = 3);

/// Cash written without its coin, on a price or in a sentence: "$12,450", and "$12 M" when shortened. Beside the coin
/// the figure stands alone (`string_thousands`).
std::string cash_text(double amount, bool shorten = false, int digits = 3);

/// A change of cash, its sign before the "$": "+$250", "-$1,500".
std::string cash_change_text(double change);

/// A count as the learner reads it: "2,000" for a whole number, "2.5" for one that is not, with her language's marks.
std::string amount_text(double number);

std::string pad_number_with_zeros(double number, int digits);

} // namespace wb
