#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace wb {

// The rules of the talks with the townspeople, apart from their screens.

/// One turn of a talk: the learner's four replies, the right one, and what the townsperson answers to it.
struct Exchange {
    std::array<std::string, 4> options;
    int correct = 0;      ///< 0 to 3.
    std::string npc_line; ///< "" when the townsperson says nothing.
};

/// The turns "1" to "5" of a record of module 11, as read: each a map of "A" to "D", "Correct" and "NPC". The talk ends
/// before the first turn that has no replies or no right one, so a gap shortens it rather than skipping a turn.
std::vector<Exchange> read_exchanges(const std::vector<std::map<std::string, std::string>>& turns);

/// Puts the townsperson's and the learner's names in place of "&&NPCName&&" and "&&PlayerName&&".
std::string fill_names(std::string_view text, std::string_view player_name, std::string_view npc_name);

/// Fills the names into every reply and answer of a talk.
void scp_mg_11_update_string_placeholders_in_arrays(std::vector<Exchange>& exchanges, std::string_view player_name,
                                                    std::string_view npc_name);

/// Stars for the friends made: one fewer, at most five.
int conversation_stars(int friends);

/// The friends made as a whole percentage of the six places on the square.
int conversation_score(int friends);

inline constexpr int places_on_square = 6;
inline constexpr int attempts_per_exchange = 3;

/// The tiles of a reply: its words, split at blanks.
std::vector<std::string> reply_words(std::string_view reply);

/// Whether a tile's word belongs in a slot. The sentence is judged by the same test, slot by slot, so a tile that is
/// marked right is never part of a reply that is refused.
bool tile_fits(std::string_view tile, std::string_view slot);

/// A look's name, or a text that says the look has none.
std::string townsperson_name(const std::vector<std::string>& names, int look);

} // namespace wb
