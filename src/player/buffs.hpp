#pragma once

#include "player/player_fields.hpp"
#include "runtime/role.hpp"

#include <array>
#include <string_view>

namespace wb {

/// Where one kind of buff is kept, and what it is called.
struct BuffKind {
    std::string_view key;      ///< On its button, and in the names of the reward that gives it.
    std::string_view save_key; ///< Below "root.player.dBuff.".
    Buff Buffs::*buff;
};

/// Inherited by the screen that details a buff: it hears when the buffs in force change, and when the details of
/// another buff open in its place.
class BuffDetailsListener {
public:
    virtual void on_buffs_changed() = 0;
    virtual void on_other_buff_opened() = 0;

protected:
    ~BuffDetailsListener() = default;
};

/// The screen of a buff's details; the buff bar's buttons only open it when the game has it.
extern constinit Role buff_details_screen;

/// In the order of the buff bar, whose actions 1 to 7 follow it.
inline constexpr std::array<BuffKind, 7> buff_kinds{{
    {"happiness", "Happines", &Buffs::happines_surge},
    {"population", "Population", &Buffs::population_surge},
    {"reward_multi", "Reward_multi", &Buffs::reward_multiplier},
    {"cash_multi", "Cash_multi", &Buffs::cash_multiplier},
    {"tax_multi", "Tax_multi", &Buffs::tax_multiplier},
    {"xp_multi", "Xp_multi", &Buffs::xp_multiplier},
    {"star_multi", "Star_multi", &Buffs::star_multiplier},
}};

} // namespace wb
