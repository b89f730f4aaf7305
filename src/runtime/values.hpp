#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wb {

using UserId = std::int64_t;

/// A whole number without decimals, any other with two.
std::string to_text(double number);

/// Rounds half to even.
double round_even(double number);

/// Cuts towards zero. Unlike a cast it is safe for any number: too large ones are clamped, and NaN gives 0.
int to_int(double number);
std::int64_t to_int64(double number);

// Lengths and positions count characters from 0, not bytes. Broken UTF-8 reads as replacement characters.
int char_count(std::string_view text);
std::string substring(std::string_view text, int start, int length = -1);
std::vector<std::string> characters(std::string_view text);
/// Letters as a reader sees them, each with its marks: "प्रि" is one, and so are "é" made of two characters and an
/// emoji with its skin tone. What a learner types is limited and cut by these, so that no letter loses a part.
int letter_count(std::string_view text);
std::string first_letters(std::string_view text, int count);
std::u32string to_utf32(std::string_view text);
std::string to_utf8(std::u32string_view text);

/// These change the letters A to Z and those of Latin-1 with a capital there (É and é, Ñ and ñ); other scripts stay
/// as they are.
std::string to_lower(std::string_view text);
std::string to_upper(std::string_view text);

std::string trimmed(std::string_view text);
std::string replace_all(std::string_view text, std::string_view old_part, std::string_view new_part);

inline bool contains_text(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

} // namespace wb
