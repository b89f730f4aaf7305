/*
 * Turns the raw text of a talk into exchanges, fills in the names, and holds the scoring and word
 * tests. The functions keep no state and work only on what they are given, so they can be called
 * in any order.
 */
#include "minigames/conversation/conversation_rules.hpp"

#include "core/text.hpp"
#include "runtime/values.hpp"

#include <algorithm>
#include <cmath>

namespace wb {

namespace {

constexpr std::array<std::string_view, 4> letters{"A", "B", "C", "D"};

// A missing key reads as an empty string, so callers treat an absent field and an empty one alike.
std::string field(const std::map<std::string, std::string>& turn, const std::string& key)
{
    const auto found = turn.find(key);
    return found == turn.end() ? "" : found->second;
}

} // namespace

std::vector<Exchange> read_exchanges(const std::vector<std::map<std::string, std::string>>& turns)
{
    std::vector<Exchange> exchanges;
    for (const auto& turn : turns) {
        const std::string first = field(turn, "A");
        const auto correct = std::ranges::find(letters, field(turn, "Correct"));
        // Only reply "A" is checked; empty "B" to "D" are let through. `Correct` must be exactly
        // one of the four letters, so "C" gives index 2 and "c" ends the talk.
        if (first.empty() || first == "-" || correct == letters.end()) break;
        Exchange exchange{.correct = static_cast<int>(correct - letters.begin())};
        for (std::size_t i = 0; i < letters.size(); ++i)
            exchange.options[i] = scp_replace_html_entities(field(turn, std::string(letters[i])));
        // A lone "-" stands for no answer and leaves `npc_line` empty.
        if (const std::string line = scp_replace_html_entities(field(turn, "NPC")); line != "-")
            exchange.npc_line = line;
        exchanges.push_back(std::move(exchange));
    }
    return exchanges;
}

std::string fill_names(std::string_view text, std::string_view player_name, std::string_view npc_name)
{
    std::string filled(text);
    // The marks are accepted with plain ampersands and with escaped ones, so text that has not had
    // its entities replaced is filled too.
    for (const std::string_view amp : {"&&", "&amp;&amp;"}) {
        filled = replace_all(filled, std::string(amp) + "NPCName" + std::string(amp), npc_name);
        filled = replace_all(filled, std::string(amp) + "PlayerName" + std::string(amp), player_name);
    }
    return filled;
}

void scp_mg_11_update_string_placeholders_in_arrays(std::vector<Exchange>& exchanges, std::string_view player_name,
                                                    std::string_view npc_name)
{
    for (Exchange& exchange : exchanges) {
        for (std::string& option : exchange.options) option = fill_names(option, player_name, npc_name);
        exchange.npc_line = fill_names(exchange.npc_line, player_name, npc_name);
    }
}

int conversation_stars(int friends)
{
    // Six friends give 5 stars and two give 1; one friend and none both give 0, as the clamp stops
    // the result from going below zero.
    return std::clamp(friends - 1, 0, 5);
}

int conversation_score(int friends)
{
    // Four friends are 66.67 percent, which rounds to 67.
    return std::clamp(static_cast<int>(std::lround(friends * 100.0 / places_on_square)), 0, 100);
}

std::vector<std::string> reply_words(std::string_view reply)
{
    return split_pieces(reply, " ");
}

bool tile_fits(std::string_view tile, std::string_view slot)
{
    // The comparison is exact, including case and punctuation: "Hello," does not fit a slot for
    // "Hello".
    return tile == slot;
}

std::string townsperson_name(const std::vector<std::string>& names, int look)
{
    // A negative look or one past the end gets the text below instead of reading outside the list.
    if (look >= 0 && look < std::ssize(names)) return names[look];
    return "Char id not within array bonds " + std::to_string(look);
}

} // namespace wb
