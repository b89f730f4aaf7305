#pragma once

#include "core/globals.hpp"
#include "player/player_fields.hpp"

#include <array>
#include <string_view>

namespace wb {

/// Where the numbers of one kind of buff are kept.
struct BuffKind {
    std::string_view key;      ///< In `buff_detail`, and on its button.
    std::string_view save_key; ///< Below "root.player.dBuff.".
    double Globals::*value;
    int Globals::*batches_left;
    int PlayerRewards::*full_length;
};

/// In the order of the buff bar, whose actions 1 to 7 follow it.
inline constexpr std::array<BuffKind, 7> buff_kinds{{
    {"happiness", "Happines", &Globals::happines_surge, &Globals::happines_surge_duration,
     &PlayerRewards::happines_surge_duration_max},
    {"population", "Population", &Globals::population_surge, &Globals::population_surge_duration,
     &PlayerRewards::population_surge_duration_max},
    {"reward_multi", "Reward_multi", &Globals::reward_multiplier, &Globals::reward_multiplier_duration,
     &PlayerRewards::reward_multiplier_duration_max},
    {"cash_multi", "Cash_multi", &Globals::cash_multiplier, &Globals::cash_multiplier_duration,
     &PlayerRewards::cash_multiplier_duration_max},
    {"tax_multi", "Tax_multi", &Globals::tax_multiplier, &Globals::tax_multiplier_duration,
     &PlayerRewards::tax_multiplier_duration_max},
    {"xp_multi", "Xp_multi", &Globals::xp_multiplier, &Globals::xp_multiplier_duration,
     &PlayerRewards::xp_multiplier_duration_max},
    {"star_multi", "Star_multi", &Globals::star_multiplier, &Globals::star_multiplier_duration,
     &PlayerRewards::star_multiplier_duration_max},
}};

} // namespace wb
