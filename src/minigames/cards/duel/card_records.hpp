#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace wb {

// What the two card duels read of the opponent's session record. The record comes from another device, so nothing
// in it is trusted: a field of the wrong kind, a list of the wrong length or a value out of its range makes the
// whole field count as missing.

/// The six question ids of the host's deal, in card order: six different positive whole numbers.
std::optional<std::vector<int>> read_question_ids(const nlohmann::json& record, const char* key);

/// The hidden order of a memory sequence: every card place from 0 to 5 once.
std::optional<std::vector<int>> read_card_order(const nlohmann::json& record);

/// A list of at most `most` short texts.
std::optional<std::vector<std::string>> read_words(const nlohmann::json& record, const char* key, std::size_t most);

/// A list of at most `most` flags, each 0 or 1.
std::optional<std::vector<int>> read_flags(const nlohmann::json& record, const char* key, std::size_t most);

/// A whole number within the range.
std::optional<int> read_int(const nlohmann::json& record, const char* key, int low, int high);

} // namespace wb
