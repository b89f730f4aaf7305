/*
 * Carries out the server's answer to a claimed row: the contents are credited to the player first,
 * then an animation shows them. Chests and gifts share credit_chest, whose icon number picks the
 * pictures of a chest. Both kinds of row start an animation only while animation_working is off,
 * and the animation switches that flag off again when it is destroyed. A gift row also removes
 * itself shortly after.
 */
#include "screens/alliances/missions/mission_rows.hpp"

#include "player/currencies.hpp"
#include "screens/alliances/missions/gui_missions.hpp"
#include "screens/alliances/missions/reward_animations.hpp"
#include "server/replies/reply_value.hpp"
#include "town/interaction/hud/hud_buttons.hpp"

namespace wb {
namespace {

constexpr Seconds gift_row_life = 0.7s;
constexpr Seconds white_copy_time = 0.3s;
constexpr int animation_above = 50;

enum Icon { cash_icon = 0, stars_icon = 1, xp_icon = 2 };

/// The icons of a claimed row: experience 0, cash 1, stars 2.
int row_icon_of(int icon)
{
    switch (icon) {
    case xp_icon: return 0;
    case cash_icon: return 1;
    case stars_icon: return 2;
    }
    return -1;
}

void count_down(int GiftCount::*count)
{
    // The count stops at 0, and nothing happens while no gift box exists.
    if (const auto box = first<btn_giftbox>(); box && box.get()->*count > 0) --(box.get()->*count);
}

} // namespace

int credit_chest(std::string_view item, int qty)
{
    if (item == "cash") {
        scp_player_add_cash(qty);
        return cash_icon;
    }
    if (item == "stars") {
        scp_player_add_special(qty, 0);
        return stars_icon;
    }
    if (item == "xp") {
        scp_player_add_xp(qty);
        return xp_icon;
    }
    // An unknown item credits nothing.
    return -1;
}

void credit_collected_chests(std::string_view json)
{
    // The server sends a list of the chests it opened, which reads as {"default": [...]}; one alone may come bare.
    const ReplyValue opened = ReplyValue::parse(json);
    const ReplyValue list = opened["default"];
    // Without an array under "default", the whole reply counts as the single chest.
    const std::vector<ReplyValue> chests = list.is_array() ? list.items() : std::vector{opened};
    for (const ReplyValue& chest : chests) credit_chest(chest["chest_item"].text(), chest["chest_qty"].integer());
}

void reward_list_object::take_chest(const RewardClaimAnswer& answer)
{
    if (kind != RewardSlot::reward) return;
    str_rew_error = answer.message;
    is_claimed = answer.claimed;
    // A refusal leaves its message on the row and credits nothing.
    if (!is_claimed) return;
    const ReplyValue contents = ReplyValue::parse(answer.json_rewards);
    claimed_qty = contents["chest_qty"].integer();
    const int icon = credit_chest(contents["chest_item"].text(), claimed_qty);
    rew_sprite_index = row_icon_of(icon);
    is_expired = true;
    if (!animation_working) {
        const auto chest = create<reward_animation>(screen_centre, depth - animation_above);
        chest->reward_type = reward_type;
        chest->chest_item_image_index = std::max(icon, 0);
        chest->user_event(reward_animation::start);
    }
    count_down(&GiftCount::n_reward);
}

void reward_list_object::take_gift(const GiftsAnswer& answer)
{
    // The flag goes up before anything is paid, so a second answer for the same row is dropped; a
    // refusal lowers it again, so that a later answer still counts.
    if (kind != RewardSlot::gift || std::exchange(gift_claimed, true)) return;
    // Only a gift that the server handed over is paid; a refused one (taken already, on another device) is not.
    if (answer.bDone != 1) {
        gift_claimed = false;
        return;
    }
    is_claimed = true;
    if (gift.type == "cash" || gift.type == "stars" || gift.type == "xp") credit_chest(gift.type, gift.qty);
    if (!animation_working) {
        animation_working = true;
        const auto icon = create<gift_animation>(screen_centre, depth - animation_above);
        icon->image_index_gift = reward_type;
        icon->user_event(gift_animation::prepare);
        icon->event_after(white_copy_time, gift_animation::play);
    }
    // The row stays for 0.7 s after the claim. The body is told before the row is destroyed, since
    // it is handed a reference to it.
    after(gift_row_life, [this] {
        if (body) body->take_gift_row_away(*this);
        destroy();
    });
}

} // namespace wb
