/*
 * Drives the taxes from batch to batch with a one-shot timer held in the player. When it runs out,
 * run_tax_batch gathers income in iTaxCollected, offer_taxes moves that into iTaxCache, and the
 * timer is set again. close_tax_month empties the cache into the totals and begins the next month.
 * A path that returns without starting the clock leaves it stopped, and watch_tax_clock is what
 * finds it so.
 */
#include "player/tax_clock.hpp"

#include "core/_mgc.hpp"
#include "core/first_hour.hpp"
#include "core/globals.hpp"
#include "player/_player.hpp"
#include "player/buffs.hpp"
#include "player/currencies.hpp"
#include "player/economy.hpp"
#include "player/gui_buff.hpp"
#include "rewards/rewards.hpp"
#include "runtime/listeners.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/interaction/hud/tax_ribbon.hpp"
#include "town/interaction/neighbours.hpp"
#include "town/tools/town_tools.hpp"
#include "town/town_figures.hpp"

namespace wb {
namespace {

constexpr int months_in_year = 12;
constexpr Vec2 countdown_position{355, 55};
constexpr int countdown_layer = 11;

bool is_counting(const DelayedCall& timer)
{
    // A timer with half a second or less to go rounds to 0 and no longer counts, so run_tax_batch
    // is not turned away by the last remnant of its own timer.
    return timer.pending() && round_even(timer.time_left().count()) != 0;
}

double batch_income()
{
    double income = 0;
    for (const double output : taxed_building_outputs()) income += scp_add_tax_income(output);
    return income;
}

void wear_buffs_down(_player& player)
{
    for (const BuffKind& kind : buff_kinds) {
        Buff& buff = player.buff_detail.*kind.buff;
        // Durations are counted in batches: at 2 the buff keeps its value through the next one and
        // loses it in the one after. A duration already at 0 is skipped, and its value is left as
        // it is.
        if (buff.duration > 0 && --buff.duration == 0) buff.value = 0;
    }
}

/// False when the batch has to end here.
bool offer_taxes(_player& player)
{
    // The exchange empties iTaxCollected as it is moved, so no income counts twice. The count goes
    // up first, so the month's first batch is weighed with batch_discount(1).
    player.iTaxCache += std::exchange(player.iTaxCollected, 0) * batch_discount(++player.iTaxCacheCycleCount);

    if (global().prologue_mode || tutorial_question_shows()) return false;
    if (the<_mgc>().tutorial_mode && tutorial_state() != tutorial_step::learn) return false;

    if (!tax_ribbon.exists()) {
        scp_refresh_town_cache();
        if (buffed_tax_cache() + scp_calculate_population_tax() <= 0) {
            // With nothing to pay, the month closes without a ribbon. close_tax_month has by then
            // restarted the clock and saved, so the batch must end here.
            close_tax_month(player);
            return false;
        }
        show_tax_ribbon();
    }
    raise_notification("tax");
    return true;
}

} // namespace

constinit Role tax_ribbon, tax_countdown;

void start_tax_clock(_player& player)
{
    if (is_counting(player.sTaxTimer)) return;
    stop_tax_clock(player);
    player.sTaxTimer = player.event_after(Seconds(player.iTaxBatchTimer), _player::tax_batch);
    tax_countdown.create_missing(countdown_position.x, countdown_position.y, countdown_layer);
}

void stop_tax_clock(_player& player)
{
    // Leaves an empty handle behind, so that pending() is false afterwards.
    std::exchange(player.sTaxTimer, {}).cancel();
    player.last_tax_timer = {};
}

void watch_tax_clock(_player& player)
{
    // Set again before any return below, or one pause would end the watch for good.
    player.alarm[_player::tax_watchdog] = frame_rate;

    // The report pays the sum it opened with, so a batch that came due behind it would be lost.
    if (player.pause_tax_timer || exists<gui_taxes>()) return;

    if (!player.sTaxTimer.pending()) {
        firebase_analytics_event("error_tax_timer_missing_restarted", ++player.restart_count);
        return start_tax_clock(player);
    }
    const Seconds left = player.sTaxTimer.time_left();
    // The same time left at two looks running means that the timer stands still. It is replaced by
    // a new one for that same time, so the learner neither gains nor loses any. The value is read
    // before the stop, which clears it.
    if (left > 0s && left == player.last_tax_timer) {
        stop_tax_clock(player);
        player.sTaxTimer = player.event_after(left, _player::tax_batch);
        firebase_analytics_event("error_tax_timer_stuck_restarted", ++player.stuck_count);
    }
    player.last_tax_timer = left;
}

void run_tax_batch(_player& player)
{
    if (is_counting(player.sTaxTimer)) return;
    stop_tax_clock(player);
    if (global().is_visitor) return start_tax_clock(player);

    player.iTaxCollected += batch_income();
    defer_tax_batch();
    // The income is already in iTaxCollected, so it waits there for a batch that gets as far as
    // offer_taxes.
    if (is_town_menu_open()) return;

    wear_buffs_down(player);
    if (player.iTaxCollected > 0 && !offer_taxes(player)) return;
    perform_event<gui_buff>(gui_buff::refresh);
    scp_player_save();
    start_tax_clock(player);
}

void close_tax_month(_player& player)
{
    // Months run from 0 to 11, and the year is tested before the month turns: 11 adds a year and
    // becomes 0.
    if (player.iMonth == months_in_year - 1) ++player.iYear;
    player.iMonth = (player.iMonth + 1) % months_in_year;
    ++player.iMonthCount;

    player.iTotalTaxCollected += player.iTaxCache;
    scp_tick_ach_list({{ach::taxes, player.iTaxCache}});
    if (!exists<gui_taxes>()) scp_player_add_cash(player.iTaxCache);

    player.iLastHappy = player.iHappy;
    player.iLastPopulation = global().g_population;
    player.iLastBuildingCount = scp_number_valid_buildings();
    // Emptied only after the total, the achievement and the payment above have read it.
    player.iLastTaxCache = std::exchange(player.iTaxCache, 0);
    player.iLastTaxCacheCycleCount = std::exchange(player.iTaxCacheCycleCount, 0);

    for (TaxMonthListener* town : listeners<TaxMonthListener>()) town->on_tax_month_closed();
    // start_tax_clock does nothing while a timer is counting, so the old one is stopped first to
    // give the new month a full batch time.
    stop_tax_clock(player);
    start_tax_clock(player);
    tax_ribbon.destroy_all();
    withdraw_notification("tax", is_town_menu_open() ? Refresh::later : Refresh::now);
    scp_player_save();
}

} // namespace wb
