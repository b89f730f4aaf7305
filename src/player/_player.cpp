/*
 * Sets up the learner's object and passes its events and alarms on to the functions that do the
 * work. `on_create` fills the fields from the account, the clock and the configuration; later, a
 * numbered user event or alarm picks one function to call, and a number without a case does
 * nothing. When the game ends, the save is written if someone is logged in.
 */
#include "player/_player.hpp"

#include "accounts/account_record.hpp"
#include "accounts/registry.hpp"
#include "core/clock.hpp"
#include "core/globals.hpp"
#include "data/config.hpp"
#include "player/login_fetch.hpp"
#include "player/mission_requests.hpp"
#include "player/player_save.hpp"
#include "player/tax_clock.hpp"

namespace wb {
namespace {

void read_configuration(_player& player)
{
    player.defaultTown = config_text("root.R1.default_town");
    player.defaultTownColor = config_text("root.R1.default_town_color");
    player.defaultPlot = config_text("root.R1.default_town_plots");
    player.iTaxBatchTimer = config_number("root.R1.tax_batch_timer");
    player.STT_lower_percent = config_number("root.STT.lower_percent");
    player.STT_upper_percent = config_number("root.STT.upper_percent");
    player.STT_shift_minimum = to_int(config_number("root.STT.shift_minimum"));
    player.STT_block_size = to_int(config_number("root.STT.block_size"));
}

} // namespace

void _player::on_create()
{
    if (singleton()) return;

    i_acc_displayed = device_accounts().last;
    read_xml_account_data(i_acc_displayed);
    iUID = i_curent_acc_uid;
    ob_is_verified = b_is_verified;
    played_while_logged_out = i_current_played_offline;
    LastLoginTime = unix_time();
    iSince = date_timestamp(unix_time(), true).year;

    // The configuration must be read first: the town, colours and plots below start as copies of
    // its defaults.
    read_configuration(*this);
    dTown = defaultTown;
    dColors = defaultTownColor;
    dPlot = defaultPlot;
    // Starts the watch over the tax clock; `on_alarm` hands it to `watch_tax_clock`.
    alarm[tax_watchdog] = frame_rate;
}

void _player::on_user_event(int event)
{
    switch (event) {
    case answered: return count_gifts_once(*this);
    case refresh_missions: return request_mission_lists(*this);
    case count_callback: return scp_ex_callback_function();
    case collect_taxes: return close_tax_month(*this);
    case stop_tax_timer: return stop_tax_clock(*this);
    case start_tax_timer: return start_tax_clock(*this);
    case tax_batch: return run_tax_batch(*this);
    case keep_local_save: return carry_on_with_local_save(*this);
    case end_of_login: return run_end_of_login(*this);
    case load: return load_player(*this);
    case save: return save_player(*this);
    case login_fetch: return start_login_fetch(*this);
    }
}

void _player::on_alarm(int number)
{
    switch (number) {
    case fetch_time_out: return give_up_login_fetch(*this);
    case tax_watchdog: return watch_tax_clock(*this);
    // Goes through the user event, so the alarm ends a login by the same path as event 12.
    case finish_login: return user_event(end_of_login);
    }
}

void _player::on_game_end()
{
    // No save is written while `show_login` is set, even if `is_login` is set too.
    if (global().is_login && !global().show_login) write_player_save(*this);
}

} // namespace wb
