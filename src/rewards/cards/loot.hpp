#pragma once

#include <string>
#include <vector>

// The table of reward cards, DB_Loot_Cards.xml.
namespace wb {

namespace card_type {
enum : int {
    any = 0,
    cash = 1,
    stars = 2,
    xp = 3,
    population = 4,
    happiness = 5,
    build_time = 6,
    reward_buff = 7,
    upgrade = 8,
    more_cards = 9,
    boosts = 10,
    cash_buff = 11,
    tax_buff = 12,
    xp_buff = 13,
    star_buff = 14,
    silver = 98,
    gold = 99,
};
}

inline constexpr int bronze_tier = 1;
inline constexpr int silver_tier = 2;
inline constexpr int gold_tier = 3;

/// Takes the place of a silver or gold card when that deck has nothing to give.
inline constexpr std::string_view spare_card = "28";

struct LootCard {
    std::string ID;
    int type = 0;
    int rarity = 0; ///< Its copies in a full deck.
    int tier = 0;   ///< As shown: 0 bronze, 1 silver, 2 gold.
    std::string formula;
    int duration = 0; ///< Of its buff, in tax batches.
    int icon_id = 0;  ///< Its frame of the reward icons.
    std::string title_key;
    std::string text_key;
    std::string footer_key;

    /// A silver or gold card only stands for one from that deck.
    bool is_swapped() const { return type == card_type::silver || type == card_type::gold; }
    int swap_tier() const { return type == card_type::gold ? gold_tier : silver_tier; }
};

/// What the table lacks reads as 0 or "".
LootCard loot_card(const std::string& id);
/// The same for a card that is to be paid: without a formula the table is read again, and failing that it is worth 1.
LootCard dealt_card(const std::string& id);
/// Gives a card dealt for a game without one right answer a kind line, where its own would praise the learning.
void withhold_praise(LootCard& card);
/// The ids that make up a deck.
std::vector<std::string> tier_list(int tier);

} // namespace wb
