/*
 * Turns single fields of an opponent's JSON record into checked C++ values. Each reader looks its
 * field up through one shared helper, tests kind, length and range, and returns nullopt at the
 * first failure, so a caller never receives part of a list.
 */
#include "minigames/cards/duel/card_records.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <numeric>
#include <set>

namespace wb {

namespace {

constexpr std::size_t card_count = 6;
// Longer than any word of the picture games with its "Too slow!" and "Timed out!" marks.
constexpr std::size_t longest_word = 64;

// The pointer leads into the record itself and is valid as long as that record lives unchanged; a
// missing key or a record that is no object gives null.
const nlohmann::json* field(const nlohmann::json& record, const char* key)
{
    if (!record.is_object()) return nullptr;
    const auto found = record.find(key);
    return found == record.end() ? nullptr : &*found;
}

std::optional<std::vector<int>> read_ints(const nlohmann::json& record, const char* key)
{
    const nlohmann::json* list = field(record, key);
    if (!list || !list->is_array() || list->size() != card_count) return std::nullopt;
    std::vector<int> values;
    for (const nlohmann::json& value : *list) {
        if (!value.is_number_integer()) return std::nullopt;
        // Read as long long first, so that 3000000000 is refused by the range test instead of
        // being narrowed to a wrong int.
        const auto number = value.get<long long>();
        if (number < 0 || number > std::numeric_limits<int>::max()) return std::nullopt;
        values.push_back(static_cast<int>(number));
    }
    return values;
}

} // namespace

std::optional<std::vector<int>> read_question_ids(const nlohmann::json& record, const char* key)
{
    auto ids = read_ints(record, key);
    if (!ids) return std::nullopt;
    // A set drops duplicates, so fewer than six members means that an id was repeated.
    if (std::set<int>(ids->begin(), ids->end()).size() != card_count) return std::nullopt;
    // read_ints lets 0 through because card places need it; as a question id it is refused here.
    if (std::ranges::count(*ids, 0) > 0) return std::nullopt;
    return ids;
}

std::optional<std::vector<int>> read_card_order(const nlohmann::json& record)
{
    auto order = read_ints(record, "d_sequence_list");
    if (!order) return std::nullopt;
    // The check sorts a copy, since the order itself is the result. 3, 0, 5, 1, 4, 2 sorts to 0 to
    // 5 and passes; 0, 0, 1, 2, 3, 4 does not.
    std::vector<int> sorted = *order;
    std::ranges::sort(sorted);
    std::vector<int> places(card_count);
    std::iota(places.begin(), places.end(), 0);
    if (sorted != places) return std::nullopt;
    return order;
}

std::optional<std::vector<std::string>> read_words(const nlohmann::json& record, const char* key, std::size_t most)
{
    const nlohmann::json* list = field(record, key);
    if (!list || !list->is_array() || list->size() > most) return std::nullopt;
    std::vector<std::string> words;
    for (const nlohmann::json& word : *list) {
        // The length counts bytes, so an accented letter in UTF-8 takes more than one of the 64.
        if (!word.is_string() || word.get_ref<const std::string&>().size() > longest_word) return std::nullopt;
        words.push_back(word.get<std::string>());
    }
    return words;
}

std::optional<std::vector<int>> read_flags(const nlohmann::json& record, const char* key, std::size_t most)
{
    const nlohmann::json* list = field(record, key);
    if (!list || !list->is_array() || list->size() > most) return std::nullopt;
    std::vector<int> flags;
    for (const nlohmann::json& flag : *list) {
        if (!flag.is_number_integer() || (flag.get<long long>() != 0 && flag.get<long long>() != 1))
            return std::nullopt;
        flags.push_back(flag.get<int>());
    }
    return flags;
}

// Both ends of the range are allowed.
std::optional<int> read_int(const nlohmann::json& record, const char* key, int low, int high)
{
    const nlohmann::json* value = field(record, key);
    if (!value || !value->is_number_integer()) return std::nullopt;
    const auto number = value->get<long long>();
    if (number < low || number > high) return std::nullopt;
    return static_cast<int>(number);
}

} // namespace wb
