#pragma once

#include "town/interaction/context_actions.hpp"

// The numbers of the developers' actions. Each refuses to run while the cheat mode is off.
namespace wb::context_action {

inline constexpr ContextAction<> cheat_grid{99}, add_cash{100}, add_friends{101}, add_followers{102},
    add_following{103}, add_stars{104}, fill_boosts{105}, add_level{106}, add_xp{107}, toggle_latency{108},
    finish_all_jobs{109}, add_population{110}, add_happiness{111}, nuke_town{112}, nuke_town_and_player{113},
    spend_everything{114}, exit_cheat_mode{115}, placement_game{116}, skip_day{117}, back_from_cheats{118},
    get_reward{119}, recycler_tester{120}, cheat_cards{121}, custom_level{124}, daily_reward_again{126},
    restart_bakeries{127}, formula_checker{128}, come_back_reward{129}, toggle_mg_lock{130}, image_tester{131},
    toggle_tracking{132}, toggle_awards{133}, speech_tips{134}, toggle_new_sign_in{135}, reset_to_pre_a{139},
    local_notification{140}, speech_test{148};

// The super-code panel's.
inline constexpr ContextAction<> raise_cefr{136}, reset_cefr{137}, super_code{138}, raise_cefr_step{142},
    lower_cefr_step{143};

} // namespace wb::context_action
