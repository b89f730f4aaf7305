/*
 * Takes rewards from text to notification, to the save, and at last to the player's balance. A
 * reward is "type-amount" under its id, and the type decides both the notification's name and what
 * is paid. Paying works on the player's pending_reward, and what remains there then replaces the
 * stored rewards. The account's verification is followed here too.
 */
#include "player/pending_rewards.hpp"

#include "accounts/account_record.hpp"
#include "accounts/registry.hpp"
#include "core/fwd.hpp"
#include "core/numbers.hpp"
#include "core/text.hpp"
#include "player/_player.hpp"
#include "player/currencies.hpp"
#include "player/save_sections.hpp"
#include "rewards/rewards.hpp"
#include "town/interaction/fwd.hpp"
#include "ui/fwd.hpp"
#include "ui/panels/context_row.hpp"

namespace wb {
namespace {

std::string type_of_reward(std::string_view reward)
{
    // "cash-50" gives "cash"; a text without a hyphen is returned whole.
    return std::string(reward.substr(0, reward.find('-')));
}

bool is_boost(std::string_view type)
{
    return type == "special" || type == "instantpower";
}

void reward_verification(_player& player)
{
    player.i_curent_acc_reward = true;
    player.iBonusLink = true;
    change_current_account([](AccountRecord& record) { record.standing.is_verified = true; });
    for (ContextRow* row : listeners<ContextRow>()) row->bring_default_row_in(1s);
}

} // namespace

std::string reward_notification_key(const std::string& id, std::string_view reward)
{
    const std::string type = type_of_reward(reward);
    // Both names of a boost lead to one key: "special-2" and "instantpower-2" with id 17 each give
    // "instantpowerreward17".
    return (is_boost(type) ? "instantpower" : type) + "reward" + id;
}

void announce_pending_rewards(const PendingRewards& rewards)
{
    if (!rewards.empty()) ensure_notification_queue();
    for (const auto& [id, reward] : rewards) raise_notification(reward_notification_key(id, reward), Refresh::later);
}

PendingRewards scp_process_reward_crm(std::string_view text, bool skip_save, std::optional<std::string> stored)
{
    PendingRewards rewards = is_xmlerror(text) ? PendingRewards{} : pending_rewards_from_text(text);
    // Announced before the merge below, so that only the rewards in this text are raised and not
    // the stored ones.
    announce_pending_rewards(rewards);
    // A comma marks a list, which is returned as read and not stored; storing it is left to the
    // caller.
    if (rewards.empty() || contains_text(text, ",")) return rewards;

    const Xml& save = the<_player>().player_data_xml;
    rewards.merge(stored ? pending_rewards_from_text(*stored) : pending_rewards(save));
    set_pending_rewards(save, rewards);
    // Even when the save is skipped, the rewards are already in the player's document and go out
    // with its next save.
    if (!skip_save) scp_player_save();
    return rewards;
}

void scp_save_reward_crm_offline(const PendingRewards& rewards)
{
    set_pending_rewards(the<_player>().player_data_xml, rewards);
    scp_player_save();
}

int pay_pending_reward(const std::string& id)
{
    PendingRewards& pending = the<_player>().pending_reward;
    const auto found = pending.find(id);
    if (found == pending.end()) return 0;
    const std::string type = type_of_reward(found->second);
    // "cash-250" gives 250. Without a hyphen the search ends at npos, adding 1 wraps it to 0, and
    // the whole text is read as the amount.
    const double amount = zero_or_value(found->second.substr(found->second.find('-') + 1));

    if (type == "cash")
        scp_player_add_cash(amount);
    else if (type == "xp")
        scp_player_add_xp(amount);
    else if (type == "star")
        scp_player_add_special(amount, 0);
    else if (is_boost(type))
        scp_player_add_special(0, amount);
    else if (type != "card")
        return 0;

    // Reached only for a known type; an unknown one has returned above and stays pending. The type
    // and amount were copied out earlier, because erasing invalidates the entry found.
    pending.erase(id);
    scp_save_reward_crm_offline(pending);
    return type == "card" ? to_int(amount) : 0;
}

void scp_account_verify_nag()
{
    _player& player = the<_player>();
    // Guests are not reminded, nor is anyone whose record already has the nag open.
    if (!player.b_is_verified && !player.i_curent_acc_is_guest) {
        ensure_notification_queue();
        if (!current_account().prompts.b_nag_open) raise_notification("facebooklogin");
    } else if (player.ob_is_verified) {
        // Only notes the verification, without the bonus flags that reward_verification sets.
        player.b_is_verified = true;
        change_current_account([](AccountRecord& record) { record.standing.is_verified = true; });
    } else if (player.b_is_verified) {
        // While the loading screen is up the whole check is put off and run afresh, so the flags
        // may have changed by then.
        if (exists<p_loading_gui>())
            player.after(1.5s, scp_account_verify_nag);
        else
            reward_verification(player);
    }
}

} // namespace wb
