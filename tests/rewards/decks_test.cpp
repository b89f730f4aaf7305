/*
 * Draws from the tier decks without a card screen and checks what the decks, the card texts and
 * the card values promise together. A deck is a saved list of ids that shrinks with each draw.
 * Drawing a hand can be refused, while a round is made up to its full number. The last test plays
 * whole chains of rounds to keep the average cash within a range.
 */
#include "rewards/cards/decks.hpp"

#include "data/localisation/localisation.hpp"
#include "rewards/cards/prize.hpp"
#include "support/lone_player.hpp"

#include <algorithm>

namespace wb {
namespace {

using Decks = LonePlayerTest;

TEST_F(Decks, DealEachCardAsOftenAsItsRaritySaysAndAreSaved)
{
    scp_deck_new(bronze_tier);
    const std::size_t size = player().dTier1Deck.size();
    std::map<std::string, int> dealt;
    for (std::size_t draw = 0; draw < size; ++draw) {
        // A new set for each draw, so nothing dealt earlier can hold a card back and the deck is
        // drawn down to its last card.
        std::set<int> taken;
        ++dealt[scp_deck_draw_card(1, bronze_tier, taken)->front()];
        // Reloads once halfway, so a half-used deck has to survive saving, or the counts below
        // would be off.
        if (draw == size / 2) reload();
    }
    for (const std::string& id : tier_list(bronze_tier)) EXPECT_EQ(dealt[id], loot_card(id).rarity) << id;

    scp_reset_deck(uid);
    reload();
    EXPECT_EQ(player().dTier3Deck, tier_list(gold_tier));
}

TEST_F(Decks, APoorHandGoesBackAndARoundIsCompleteAllTheSame)
{
    std::set<int> taken;
    // Nine copies of card 10 make no acceptable hand of three. The refused cards return, which
    // keeps the size at nine.
    player().dTier1Deck = CardIds(9, "10");
    EXPECT_FALSE(scp_deck_draw_card(3, bronze_tier, taken));
    EXPECT_EQ(player().dTier1Deck.size(), 9U);
    EXPECT_EQ(draw_round({3, bronze_tier}, taken).size(), 3U);

    // Only one population card may be dealt, so the deck has nothing for the second place.
    player().dTier1Deck = CardIds(9, "8");
    const CardIds hand = draw_round({2, bronze_tier}, taken);
    ASSERT_EQ(hand.size(), 2U);
    EXPECT_EQ(std::ranges::count(hand, "8"), 1);
}

TEST_F(Decks, EveryCardHasItsTextsAndAValue)
{
    for (int id = 1; id <= xml_int(the<_meta>().card_reward_data, "root.Loot.Meta.C"); ++id) {
        const LootCard card = loot_card(std::to_string(id));
        for (const std::string& key : {card.title_key, card.text_key, card.footer_key})
            EXPECT_TRUE(has_localized_string(key)) << key;
        EXPECT_GT(value_of(card).amount, 0) << id;
    }
}

TEST_F(Decks, ThreeOrFourCardsPayAboutTheFirstHouse)
{
    constexpr int rounds = 40;
    for (const int flips : {3, 4}) {
        double cash = 0;
        for (int game = 0; game < rounds; ++game) {
            // Works through a queue of rounds: a swapped card adds a round of one from its next
            // tier, and a card that brings more adds the round in its formula. The front is
            // removed only after its hand has been played.
            for (std::vector<CardRound> queue{{flips}}; !queue.empty(); queue.erase(queue.begin())) {
                std::set<int> taken;
                for (const std::string& id : draw_round(queue.front(), taken)) {
                    const LootCard card = loot_card(id);
                    if (card.type == card_type::cash) cash += value_of(card).amount;
                    if (card.type == card_type::more_cards) queue.push_back(parse_card_round(card.formula));
                    if (card.is_swapped()) queue.push_back({1, card.swap_tier()});
                }
            }
        }
        RecordProperty("cash_of_" + std::to_string(flips), to_int(cash / rounds));
        // Over 40 games the cash must add up to between 12,000 and 24,000.
        EXPECT_GT(cash / rounds, 300);
        EXPECT_LT(cash / rounds, 600);
    }
}

} // namespace
} // namespace wb
