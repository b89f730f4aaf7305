/*
 * Reads reward cards and deck lists out of the loot table that _meta holds, one node per card
 * under root.Loot, named C and the id. loot_card is the plain lookup, and dealt_card adds a reload
 * and a fallback so that a dealt card always has a formula.
 */
#include "rewards/cards/loot.hpp"

#include "art/rewards.hpp"
#include "core/diagnostics.hpp"
#include "data/_meta.hpp"

#include <algorithm>

namespace wb {
namespace {

int icon_frame(int icon, const std::string& id)
{
    // Ordinary icons count from 1 in the table and frames from 0, so icon 3 is frame 2; a missing
    // icon reads as 0 and stays at frame 0.
    switch (icon) {
    case 9: return id == "104" ? reward_icon::many_cards : reward_icon::more_cards;
    case 10: return reward_icon::boosts;
    case 98: return reward_icon::silver_card;
    case 99: return reward_icon::gold_card;
    default: return std::max(0, icon - 1);
    }
}

} // namespace

LootCard loot_card(const std::string& id)
{
    const Xml& table = the<_meta>().card_reward_data;
    const std::string card = "root.Loot.C" + id + ".";
    return {.ID = id,
            .type = xml_int(table, card + "Type"),
            .rarity = xml_int(table, card + "Rarity"),
            .tier = std::clamp(xml_int(table, card + "Tier"), bronze_tier, gold_tier) - 1,
            .formula = scp_xml_get_node_data(table, card + "Value_Formula"),
            .duration = xml_int(table, card + "Duration"),
            .icon_id = icon_frame(xml_int(table, card + "Icon"), id),
            .title_key = scp_xml_get_node_data(table, card + "Title_Key"),
            .text_key = scp_xml_get_node_data(table, card + "Text_Display_Key"),
            .footer_key = scp_xml_get_node_data(table, card + "Effect_Text_Key")};
}

LootCard dealt_card(const std::string& id)
{
    // The reload replaces the shared table, so later lookups use it too, and the card has to be
    // looked up afresh below.
    if (loot_card(id).formula.empty()) the<_meta>().card_reward_data = xmlFromFile("DB_Loot_Cards.xml", true);
    LootCard card = loot_card(id);
    if (card.formula.empty()) {
        soft_assert("o_card_reward", "Failed to load rewards data!");
        card.formula = "1";
    }
    return card;
}

// The experience cards' titles and lines are praise ("Top Marks", "You learn fast!"), which a child who got nothing
// right would rightly doubt; the card itself, and what it pays, stay as dealt.
void withhold_praise(LootCard& card)
{
    if (card.type != card_type::xp) return;
    card.title_key = "card_practice";
    card.text_key = "card_keep_practising";
}

std::vector<std::string> tier_list(int tier)
{
    return xml_list(the<_meta>().card_reward_data, "root.Loot.Meta.T" + std::to_string(tier) + "_List");
}

} // namespace wb
