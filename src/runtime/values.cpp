/*
 * Turns numbers into text and whole numbers, and measures, cuts and recases UTF-8 text. The text
 * functions that count go through to_utf32, which replaces broken bytes, so that they agree on
 * what a character is. Letters as a reader sees them are found by ICU in UTF-16, whose offsets
 * stay inside this code.
 */
#include "runtime/values.hpp"

#include <fmt/core.h>
#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <utf8cpp/utf8.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace wb {
namespace {

template <class Integer>
Integer truncated(double number)
{
    using Limits = std::numeric_limits<Integer>;
    if (std::isnan(number)) return 0;
    // The largest int64 becomes 2^63 as a double, one more than the type holds, so equality must
    // be clamped too: casting that value would be undefined.
    if (number >= static_cast<double>(Limits::max())) return Limits::max();
    return number <= static_cast<double>(Limits::min()) ? Limits::min() : static_cast<Integer>(number);
}

/// A to Z and a to z, for the texts that are ASCII throughout.
char ascii_letter_moved(char c, bool to_small)
{
    const char from = to_small ? 'A' : 'a';
    if (c < from || c >= from + 26) return c;
    return static_cast<char>(to_small ? c + 32 : c - 32);
}

/// The offsets in UTF-16 units at which the letters of a text end.
std::vector<int> letter_ends(const icu::UnicodeString& text)
{
    // With no iterator to be had, each code point counts as a letter; moveIndex32 steps over a
    // surrogate pair as one.
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::BreakIterator> letters(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    std::vector<int> ends;
    if (U_FAILURE(status)) {
        for (int at = 0; at < text.length(); at = text.moveIndex32(at, 1)) ends.push_back(text.moveIndex32(at, 1));
        return ends;
    }
    letters->setText(text);
    letters->first();
    for (int end = letters->next(); end != icu::BreakIterator::DONE; end = letters->next()) ends.push_back(end);
    return ends;
}

std::string with_letters_moved(std::string_view text, bool to_small)
{
    // The cast matters where char is signed: a byte such as 0xC3 would be negative there and pass
    // for ASCII.
    if (std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        std::string moved(text);
        for (char& c : moved) c = ascii_letter_moved(c, to_small);
        return moved;
    }
    // Beyond ASCII the letters take their capitals as the Unicode tables pair them, so that Vietnamese "ợ" and "đ"
    // rise with their marks as Spanish "ñ" does; a letter that has no capital of its own stays as it is.
    std::u32string letters = to_utf32(text);
    // These tables map one character to one, so the number of characters stays the same.
    for (char32_t& c : letters) {
        const UChar32 moved = to_small ? u_tolower(static_cast<UChar32>(c)) : u_toupper(static_cast<UChar32>(c));
        c = static_cast<char32_t>(moved);
    }
    return to_utf8(letters);
}

} // namespace

std::string to_text(double number)
{
    if (number == 0) return "0"; // Never "-0".
    // 3 gives "3" and 2.5 gives "2.50".
    return number == std::floor(number) ? fmt::format("{:.0f}", number) : fmt::format("{:.2f}", number);
}

double round_even(double number)
{
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return std::nearbyint(number);
}

int to_int(double number)
{
    return truncated<int>(number);
}

std::int64_t to_int64(double number)
{
    return truncated<std::int64_t>(number);
}

std::u32string to_utf32(std::string_view text)
{
    std::u32string decoded;
    for (auto next = text.begin(); next != text.end();) {
        const auto broken = utf8::find_invalid(next, text.end());
        // The stretch before the first fault has just been validated, so the unchecked decoder
        // will do. After a fault only one byte is skipped: "a", 0xFF, "b" gives a, one replacement
        // character, b.
        utf8::unchecked::utf8to32(next, broken, std::back_inserter(decoded));
        if (broken == text.end()) break;
        decoded += U'\uFFFD';
        next = broken + 1;
    }
    return decoded;
}

std::string to_utf8(std::u32string_view text)
{
    std::string encoded;
    // Nothing is validated here: the characters must be real code points, as those from to_utf32
    // are.
    utf8::unchecked::utf32to8(text.begin(), text.end(), std::back_inserter(encoded));
    return encoded;
}

int char_count(std::string_view text)
{
    return static_cast<int>(to_utf32(text).size());
}

int letter_count(std::string_view text)
{
    return static_cast<int>(letter_ends(icu::UnicodeString::fromUTF8(to_utf8(to_utf32(text)))).size());
}

std::string first_letters(std::string_view text, int count)
{
    // Cleaned the same way as in letter_count, so that both see the same letters in broken text.
    const icu::UnicodeString whole = icu::UnicodeString::fromUTF8(to_utf8(to_utf32(text)));
    const std::vector<int> ends = letter_ends(whole);
    if (count <= 0) return "";
    if (count >= static_cast<int>(ends.size())) return to_utf8(to_utf32(text));
    std::string kept;
    // Ends of 1, 3 and 4 with a count of 2 keep units 0 to 3, so a letter of two units stays
    // whole.
    whole.tempSubString(0, ends[static_cast<std::size_t>(count) - 1]).toUTF8String(kept);
    return kept;
}

std::string substring(std::string_view text, int start, int length)
{
    const std::u32string decoded = to_utf32(text);
    // substr throws when it starts past the end, hence the clamp: a start of 9 in "hello" gives an
    // empty text. A negative length takes the rest.
    const auto first = static_cast<std::size_t>(std::clamp(start, 0, static_cast<int>(decoded.size())));
    return to_utf8(decoded.substr(first, length < 0 ? std::u32string::npos : static_cast<std::size_t>(length)));
}

std::vector<std::string> characters(std::string_view text)
{
    std::vector<std::string> each;
    for (const char32_t c : to_utf32(text)) each.push_back(to_utf8({&c, 1}));
    return each;
}

std::string to_lower(std::string_view text)
{
    return with_letters_moved(text, true);
}

std::string to_upper(std::string_view text)
{
    return with_letters_moved(text, false);
}

std::string trimmed(std::string_view text)
{
    constexpr std::string_view blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return "";
    return std::string(text.substr(first, text.find_last_not_of(blanks) - first + 1));
}

std::string replace_all(std::string_view text, std::string_view old_part, std::string_view new_part)
{
    std::string result;
    // An empty old_part would match for ever without using up any text. What was put in is not
    // searched again, so replacing "a" with "aa" ends.
    for (std::size_t found = 0; !old_part.empty() && (found = text.find(old_part)) != std::string_view::npos;) {
        result.append(text.substr(0, found)).append(new_part);
        text.remove_prefix(found + old_part.size());
    }
    return result.append(text);
}

} // namespace wb
