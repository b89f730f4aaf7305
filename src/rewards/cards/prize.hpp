#pragma once

#include "rewards/cards/loot.hpp"

namespace wb {

/// What a card is worth at the moment it is turned.
struct Prize {
    LootCard card;
    double amount = 0; ///< What is paid, or the strength of the buff.
    double value = 0;  ///< What the card and the totals show.
};

/// Works the card's formula out, with the running multipliers.
Prize value_of(const LootCard& card);
/// Gives it to the learner, and saves. Cards that bring other cards are the screen's business.
void pay(const Prize& prize);
/// Tells the server, once.
void report(const Prize& prize, const std::string& reason);

/// The line on the card's face, such as "+$250"; "" for a card that needs none.
std::string value_line(const Prize& prize);
/// Its line among the totals.
std::string total_line(int type, double value);

} // namespace wb
