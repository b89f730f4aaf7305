#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace wb {

/// The non-empty pieces between any of the delimiter characters; none for an empty text.
std::vector<std::string> split_pieces(std::string_view text, std::string_view delimiters);

/// Like split_pieces, but a text that yields no piece comes back whole, so there is always a first one.
std::vector<std::string> scp_split_string(std::string_view text, std::string_view delimiters);

/// Every field between two delimiters, the empty ones too.
std::vector<std::string> split_fields(std::string_view text, char delimiter);

/// The non-empty stretches between occurrences of the pattern, and the pattern itself for each occurrence.
std::vector<std::string> scp_split_string_with_pattern(std::string_view text, std::string_view pattern);

std::string scp_array_to_string(const std::vector<std::string>& pieces, std::string_view separator);

/// Whether both texts list the same number of pieces and every piece of `a` is in `b`.
bool scp_compare_data_strings(std::string_view a, std::string_view b, std::string_view delimiter);

/// "" for an empty list.
std::string scp_get_random_item_from_list(std::vector<std::string>& list, bool remove);

/// Breaks lines with "#" at the blank nearest each `length`-th character, or inside a word with "-#".
std::string scp_split_at_nearest_char(std::string_view text, int length = 48, int max_shift = 8);

std::string scr_string_pad_left(std::string_view text, int length, char pad);
std::string scp_replace_html_entities(std::string_view text);

/// "a" or "an".
std::string scp_string_get_correct_article_for_word(std::string_view word);

bool scr_string_is_email(std::string_view text);

/// True when the name is NOT acceptable: shorter than two characters, or without a letter or digit.
bool scp_name_valid(std::string_view name);

/// 32 random digits and capitals in groups of 8, 4, 4, 4 and 12. It follows the game's seed, so it is no secret.
std::string scp_generate_guid();

} // namespace wb
