#pragma once

#include "rewards/rewards.hpp"

#include <optional>
#include <set>

// The learner's three decks. Cards are drawn without replacement, and an empty deck is filled again, so over time each
// card comes up as often as its rarity says. Whatever changes a deck saves it.
namespace wb {

using CardIds = std::vector<std::string>;

/// Fills the deck with a complete set, or adds one to it.
void scp_deck_new(int tier, bool clear = true);
/// Fills the empty decks. True when there was none.
bool scp_deck_check();

/// Draws cards, no two of one special type, by the types that `taken` lists and gains. Nothing when the hand held too
/// little cash, stars and experience and went back. Tier 0 leaves each card's deck to chance.
std::optional<CardIds> scp_deck_draw_card(int amount, int tier, std::set<int>& taken);
/// Draws cards of one type; where the tier has no such card, any card.
CardIds scp_deck_draw_card_type(int amount, int type, int tier = 0);
/// Draws a whole round: a refused hand is drawn again, and a short one is made up with cash cards.
CardIds draw_round(const CardRound& round, std::set<int>& taken);

/// Puts a complete set of the cards of one type into the deck.
void scp_deck_force_insert(int type, int tier);
int scp_deck_count_type(int type, int tier);
/// Returns cards to their decks.
void scp_cards_reshuffle(const CardIds& ids);

} // namespace wb
