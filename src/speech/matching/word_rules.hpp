#pragma once

#include "data/xml/xml.hpp"

#include <optional>
#include <string>
#include <vector>

// The ways in which what was heard may differ from what was expected and still be the same answer.
namespace wb {

using Words = std::vector<std::string>;

/// The text without . , ? ! ` ~ ' ; : and -.
std::string depunctuate(std::string_view text);

/// The English words for the number in a text; "" above a million.
std::string scp_number_to_word(std::string_view value);

/// The expected text in lower case, when a letter and its name link it to what was heard.
std::optional<std::string> scp_stt_single_char_helper(std::string_view expected, const Words& heard);

/// The target in lower case when the bank links it to a heard word, else the first heard word.
std::string scp_stt_homophone_helper(const Xml& homophone_bank, std::string_view target, const Words& heard);

/// The mark's name when one side has a mark and the other its name, else the heard words joined.
std::string scp_stt_punctuation_helper(std::string_view target, const Words& heard);

} // namespace wb
