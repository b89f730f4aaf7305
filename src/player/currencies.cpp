/*
 * Changes the learner's experience, cash, stars and boosts, and pays for speed-ups. The add
 * functions alter the player's field first, then upload it and roll the counter on screen to it;
 * gains also count towards missions. Experience can raise the level, one step at a time through
 * `gain_level`. The add functions call `scp_player_save` for a new level alone, so after other
 * changes the caller does it, as `scp_give_starting_funds` does.
 */
#include "player/currencies.hpp"

#include "accounts/account_record.hpp"
#include "accounts/registry.hpp"
#include "art/player.hpp"
#include "core/audio.hpp"
#include "data/_meta.hpp"
#include "data/config.hpp"
#include "player/_player.hpp"
#include "player/gui_buff.hpp"
#include "player/hud_counters.hpp"
#include "player/levels.hpp"
#include "player/mission_progress.hpp"
#include "player/uploads.hpp"
#include "rewards/rewards.hpp"
#include "runtime/random.hpp"
#include "town/interaction/fwd.hpp"
#include "town/unlocks.hpp"
#include "ui/panels/context_row.hpp"

#include <algorithm>

namespace wb {
namespace {

constexpr Seconds mission_report_delay = 1s;
constexpr Seconds counter_roll_time = Frames{20};
constexpr Seconds cash_roll_time = 0.8s;
constexpr Seconds challenge_rank_delay = 0.5s;
constexpr int register_reminder_level = 5;
/// More than any award of a game can give.
constexpr int most_levels_at_once = 100;

/// A gap in the level table is the end of the ladder, and so is its highest level.
bool has_next_level(const _player& player)
{
    if (player.iLevel >= highest_level) return false;
    const LevelRange next = level_range(player.iLevel + 1);
    return next.end > next.start;
}

// The level is set before the save, the account record and the check for unlocks, which come after
// it to follow the new one. Runs once for each level, so a climb of three reports 1 to the
// missions three times.
void gain_level(_player& player)
{
    raise_notification("lvlup");
    player.iLevelUpNotif = true;
    set_level(player, player.iLevel + 1);
    scp_player_save();
    player.reached_level_5_earlier = player.iLevel == register_reminder_level;
    scp_check_and_upload_mission_progress("player_item_level", 1);
    change_current_account([&](AccountRecord& record) { record.profile.level = player.iLevel; });
    scp_check_buildings_to_unlock(true);
}

double boosts_per_speedup()
{
    return round_even(config_number("root.R1.special2_boost_cost"));
}

} // namespace

// A negative amount lowers the experience without lowering the level or reporting to the missions.
void scp_player_add_xp(double amount)
{
    if (amount == 0) return;
    _player& player = the<_player>();
    const double xp_before = player.iXp;
    const int level_before = player.iLevel;

    if (amount > 0) report_mission_progress_after(mission_report_delay, "player_item_xp", amount);
    player.iXp += amount;
    // Each level gained is saved and reported as it is reached; a wild figure, as a spoiled save holds, climbs no
    // more than a sane number of levels at once, and never past the highest.
    for (int gained = 0; gained < most_levels_at_once && player.iXp >= player.iXpEnd && has_next_level(player);
         ++gained)
        gain_level(player);
    upload_xp(player);
    // After a new level the counter rolls up from 0, not from the old figure.
    roll_hud_counter(&HudCounters::iXp, player.iXp, counter_roll_time, player.iLevel > level_before ? 0 : xp_before);
}

double scp_player_add_xp_percent(double percent, bool award)
{
    // The percentage is of the current level's span, not of the experience held: 10 percent of a
    // level from 1000 to 3000 is 200.
    const LevelRange range = level_range(the<_player>().iLevel);
    const double amount = (range.end - range.start) * percent / 100;
    if (award) scp_player_add_xp(amount);
    return amount;
}

void scp_player_add_cash(double amount, bool upload)
{
    if (amount == 0) return;
    _player& player = the<_player>();
    const double before = player.iCash;

    // Cash stops at 0: spending 80 out of 50 is not refused and leaves 0, so a price has to be
    // checked beforehand.
    player.iCash = std::max(0.0, before + amount);
    if (amount > 0) report_mission_progress_after(mission_report_delay, "player_item_cash", amount);
    if (upload) upload_cash(player);
    roll_hud_counter(&HudCounters::iCash, player.iCash, cash_roll_time, before);
    fxPlay(player.iCash < before ? snd::cash_spent : snd::cash_earned, {.pitch = random_real(0.8, 1.2)});
}

void scp_player_add_special(double stars, double boosts)
{
    _player& player = the<_player>();
    const double stars_before = player.iSpecial1;

    // With both at 0 the call just brings the counters to the current values.
    if (stars != 0 || boosts != 0) {
        if (stars > 0) scp_tick_ach_list({{ach::stars, stars}});
        player.iSpecial1 = std::max(0.0, stars_before + stars);
        // Boosts also have a ceiling: 8 and 5 more under a maximum of 10 make 10.
        player.iSpecial2 = std::clamp<double>(player.iSpecial2 + boosts, 0, the<_meta>().max_special2);
        if (stars > 0) report_mission_progress_after(mission_report_delay, "player_item_stars", stars);
        upload_specials(player);
        if (const auto bar = first<gui_buff>()) bar->request_challenge_rank(challenge_rank_delay);
    }
    roll_hud_counter(&HudCounters::iSpecial1, player.iSpecial1, counter_roll_time, stars_before);
    roll_hud_counter(&HudCounters::iSpecial2, player.iSpecial2, counter_roll_time);
}

// Either the boosts or the stars must cover the price alone; they are not added together.
bool scp_afford_speedup(double star_price)
{
    const _player& player = the<_player>();
    return player.iSpecial2 >= boosts_per_speedup() || player.iSpecial1 >= star_price;
}

bool scp_pay_speedup(double star_price)
{
    if (!scp_afford_speedup(star_price)) return false;
    // Boosts go first. If they fall short, the check above has already shown that the stars are
    // enough.
    if (the<_player>().iSpecial2 >= boosts_per_speedup())
        scp_player_add_special(0, -boosts_per_speedup());
    else
        scp_player_add_special(-star_price, 0);
    return true;
}

void scp_give_starting_funds()
{
    _player& player = the<_player>();
    // The flag is lowered in the account and in the player before the funds are added; the save
    // comes last, when the new amounts are in place.
    change_account(player.i_acc_displayed, [](AccountRecord& record) { record.prompts.bGiveStartingFunds = false; });
    player.bGiveStartingFunds = false;
    withdraw_notification("startingfunds", Refresh::later);

    scp_player_add_cash(config_number("root.R1.start_cash"));
    scp_player_add_special(config_number("root.R1.start_star"), config_number("root.R1.start_instant"));
    scp_player_save();
    ask_context_row(&ContextRow::bring_default_row_after_dialog);
}

void scp_player_save()
{
    // Comes back to `_player::on_user_event`, which calls `save_player`.
    perform_event<_player>(_player::save);
}

} // namespace wb
