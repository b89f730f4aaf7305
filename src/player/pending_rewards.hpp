#pragma once

#include "player/save_sections.hpp"

#include <optional>
#include <string>
#include <string_view>

// Rewards that came through the inbox wait in the save, as "id-type-amount,...", until the learner collects them.

namespace wb {

/// Reads one reward or a list of them and raises their notifications. A single reward is also added to those stored,
/// which are the save's unless given, and then all of them are returned.
PendingRewards scp_process_reward_crm(std::string_view text, bool skip_save = false,
                                      std::optional<std::string> stored = {});

/// Raises the notification of each reward.
void announce_pending_rewards(const PendingRewards& rewards);

/// The notification that offers a reward, such as "cashreward17". Boosts may come as "special" or "instantpower".
std::string reward_notification_key(const std::string& id, std::string_view reward);

/// Makes these the stored rewards, and saves.
void scp_save_reward_crm_offline(const PendingRewards& rewards);

/// Pays the reward and forgets it. Returns the card flips that the caller is to deal, 0 for any other reward.
int pay_pending_reward(const std::string& id);

/// Reminds an unverified account to verify, or rewards one that just has.
void scp_account_verify_nag();

} // namespace wb
