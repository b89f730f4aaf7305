/*
 * Fills, draws from and stores the three decks, which live on the player as lists of card ids. A
 * draw picks a tier, shuffles that deck and removes the first card that suits. Full rounds go
 * through draw_round, which repeats refused hands and fills the gaps. Changes are made in memory
 * first and then written to the save, so code that alters a deck must finish with save_decks.
 */
#include "rewards/cards/decks.hpp"

#include "core/diagnostics.hpp"
#include "core/text.hpp"
#include "data/config.hpp"
#include "player/_player.hpp"
#include "player/currencies.hpp"
#include "player/save_sections.hpp"
#include "rewards/cards/loot.hpp"
#include "runtime/random.hpp"

#include <algorithm>

namespace wb {
namespace {

constexpr std::array tiers{bronze_tier, silver_tier, gold_tier};
constexpr int most_refusals = 12;

// Tiers below bronze fall to the first deck and those above silver to the third, so the result is
// a valid deck for any number.
CardIds& deck_of(int tier)
{
    _player& player = the<_player>();
    return tier <= bronze_tier ? player.dTier1Deck : tier == silver_tier ? player.dTier2Deck : player.dTier3Deck;
}

void save_decks()
{
    const _player& player = the<_player>();
    set_card_decks(player.player_data_xml, {{player.dTier1Deck, player.dTier2Deck, player.dTier3Deck}});
    scp_player_save();
}

// The type is looked up once for each id and then kept, since searching and counting a deck ask
// for it card by card.
int type_of_card(const std::string& id)
{
    const auto [cached, is_new] = the<_player>().dCardTypeCache.try_emplace(id);
    if (is_new) cached->second = loot_card(id).type;
    return cached->second;
}

bool is_special(int type)
{
    return type >= card_type::population && type <= card_type::more_cards;
}

void add_set(int tier, int type)
{
    for (const std::string& id : tier_list(tier)) {
        const LootCard card = loot_card(id);
        if (type != card_type::any && card.type != type) continue;
        // Rarity is the number of copies: a card of rarity 3 goes in three times and one of rarity
        // 0 not at all.
        for (int copy = 0; copy < card.rarity; ++copy) deck_of(tier).push_back(id);
    }
}

int choose_tier(int forced, double range)
{
    if (forced > 0) return std::min(forced, gold_tier);
    const double roll = random_real(0, range);
    // Gold is tested first, so the silver threshold includes gold's share. If they were 0.1 and
    // 0.4, a roll of 0.05 would give gold and 0.3 silver.
    if (roll <= config_number("root.R1.Rewards.card.chance.gold")) return gold_tier;
    return roll <= config_number("root.R1.Rewards.card.chance.silver") ? silver_tier : bronze_tier;
}

/// Takes a random card of a type that suits out of the deck.
std::optional<std::string> take_card(int tier, const std::function<bool(int)>& suits)
{
    CardIds& deck = deck_of(tier);
    // Shuffling first makes the first match a random one among the cards that suit.
    shuffle(deck);
    const auto found = std::ranges::find_if(deck, suits, type_of_card);
    if (found == deck.end()) return {};
    // The id is moved out before the erase, which would destroy it.
    std::string id = std::move(*found);
    deck.erase(found);
    return id;
}

} // namespace

void scp_deck_new(int tier, bool clear)
{
    tier = std::clamp(tier, bronze_tier, gold_tier);
    if (clear) deck_of(tier).clear();
    add_set(tier, card_type::any);
    save_decks();
}

bool scp_deck_check()
{
    bool were_ready = true;
    for (const int tier : tiers) {
        if (!deck_of(tier).empty()) continue;
        scp_deck_new(tier);
        were_ready = false;
    }
    return were_ready;
}

std::optional<CardIds> scp_deck_draw_card(int amount, int tier, std::set<int>& taken)
{
    // Holds the set by reference, so a special type drawn for one place is already barred for the
    // next.
    const auto is_free = [&taken](int type) { return !taken.contains(type); };
    CardIds hand;
    int resources = 0;
    for (int place = 0; place < amount; ++place) {
        scp_deck_check();
        const int deck = choose_tier(tier, 1);
        std::optional<std::string> id = take_card(deck, is_free);
        // A deck with no suitable card and at most one card left gets a full set added. It is not
        // cleared, so that last card stays in play.
        if (!id && deck_of(deck).size() <= 1) {
            scp_deck_new(deck, false);
            id = take_card(deck, is_free);
        }
        if (!id) {
            show_debug("Draw card infinite loop protection");
            // The place stays empty and the hand comes out shorter. draw_round makes up the
            // difference.
            continue;
        }
        const int type = type_of_card(*id);
        if (is_special(type)) taken.insert(type);
        if (type <= card_type::xp) ++resources;
        hand.push_back(*id);
    }
    // Five cards need at least two of the resource types, three or four need one, and fewer need
    // none. Five cards with a single resource card are therefore refused.
    if (resources < (amount == 5 ? 2 : amount >= 3 ? 1 : 0)) {
        scp_cards_reshuffle(hand);
        return {};
    }
    shuffle(hand);
    save_decks();
    return hand;
}

CardIds scp_deck_draw_card_type(int amount, int type, int tier)
{
    CardIds hand;
    for (int place = 0; place < amount; ++place) {
        scp_deck_check();
        const int deck = choose_tier(tier, 100);
        // Adding the type's set first means the search below finds one, unless the tier has no
        // such card at all.
        if (scp_deck_count_type(type, deck) == 0) scp_deck_force_insert(type, deck);
        std::optional<std::string> id = take_card(deck, [type](int other) { return other == type; });
        // The deck was filled above if it was empty, so any card at all will do here.
        if (!id) id = take_card(deck, [](int) { return true; });
        if (id) hand.push_back(*id);
    }
    save_decks();
    return hand;
}

CardIds draw_round(const CardRound& round, std::set<int>& taken)
{
    // A round of one type neither reads nor extends the taken types.
    if (round.type != card_type::any) return scp_deck_draw_card_type(round.flips, round.type, round.tier);

    std::optional<CardIds> drawn;
    // The limit ends the loop when every hand is refused. The hand is then empty, and the whole
    // round is made of cash draws.
    for (int attempt = 0; !drawn && attempt < most_refusals; ++attempt)
        drawn = scp_deck_draw_card(round.flips, round.tier, taken);
    CardIds hand = drawn.value_or(CardIds{});
    // With 5 flips and a hand of 3, two cards are drawn as cash.
    if (const int missing = round.flips - static_cast<int>(hand.size()); missing > 0)
        std::ranges::copy(scp_deck_draw_card_type(missing, card_type::cash, round.tier), std::back_inserter(hand));
    return hand;
}

void scp_deck_force_insert(int type, int tier)
{
    scp_deck_check();
    // The copies still in the deck go first, so the type ends up with exactly one full set.
    std::erase_if(deck_of(tier), [type](const std::string& id) { return type_of_card(id) == type; });
    std::ranges::sort(deck_of(tier));
    add_set(tier, type);
    save_decks();
}

int scp_deck_count_type(int type, int tier)
{
    return static_cast<int>(std::ranges::count(deck_of(tier), type, type_of_card));
}

void scp_cards_reshuffle(const CardIds& ids)
{
    for (const std::string& id : ids) {
        // A card goes to the first tier that lists it, and an id that no tier lists is dropped.
        const auto home =
            std::ranges::find_if(tiers, [&id](int tier) { return std::ranges::count(tier_list(tier), id) > 0; });
        if (home != tiers.end()) deck_of(*home).push_back(id);
    }
    save_decks();
}

void scp_reset_deck(std::int64_t uid)
{
    change_stored_save(uid, [](const Xml& save) {
        const CardDecks fresh{{tier_list(bronze_tier), tier_list(silver_tier), tier_list(gold_tier)}};
        set_card_decks(save, fresh);
        // If the changed save is the one being played, the decks in memory must change too.
        // Otherwise the next save_decks would write the old ones back.
        if (const auto player = first<_player>(); player && player->player_data_xml == save)
            for (const int tier : tiers) deck_of(tier) = fresh.tiers[tier - bronze_tier];
    });
}

} // namespace wb
