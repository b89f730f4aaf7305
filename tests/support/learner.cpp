/*
 * Brings a driver from the welcome terminal into the town as a guest, and leads it from the town
 * back to the profiles. The login runs through the events of `_login`, and the account record is
 * then edited so that the tutorial and the welcome prompts stay away. Each way ends in a wait on
 * the game's state, so a caller can act as soon as the function returns.
 */
#include "support/learner.hpp"
#include "accounts/account_record.hpp"

#include "accounts/_login.hpp"
#include "accounts/registry.hpp"
#include "core/globals.hpp"
#include "player/_player.hpp"
#include "player/currencies.hpp"
#include "screens/login/btn_profile_select.hpp"
#include "screens/login/gui_profile_terminal.hpp"
#include "screens/login/gui_user_notice.hpp"
#include "screens/login/login_scenery.hpp"
#include "town/town.hpp"

namespace wb {
namespace {

// Works on the current account, so it must run after the login has made the guest's account the
// current one.
void skip_first_hour()
{
    change_current_account([](AccountRecord& record) {
        record.prompts.bPlayTutorial = record.prompts.bGiveStartingFunds = record.prompts.b_ask_import = false;
        record.logins.login_reward = record.rating.b_should_rate = false;
        record.logins.LastLoginReward = record.logins.LastResetTime = unix_time();
        record.prompts.skip_register_popup = true;
    });
    // The player reads the account after the change; the other way round it would still go by the
    // old prompts.
    the<_player>().read_xml_account_data(current_account_index());
}

} // namespace

void start_in_town(Driver& drive, const Learner& learner)
{
    drive.until<gui_profile_terminal>();
    // Past the front door at once, with the notice that it may already show.
    destroy_all<gui_profile_terminal>();
    destroy_all<gui_user_notice>();

    _login& login = the<_login>();
    login.user_event(_login::reset);
    login.make_guest_account = true;
    login.username = learner.mayor;
    login.city_name = learner.town;
    login.avatar_id = learner.avatar;
    login.user_event(_login::create_account);
    drive.until([] { return global().is_login; }, "the login");
    skip_first_hour();
    reach_town(drive);

    if (learner.cash == 0) return;
    scp_player_add_cash(learner.cash);
    the<_player>().user_event(_player::save);
}

void reach_town(Driver& drive, Seconds limit)
{
    // While no `_town` exists, the town counts as loaded, so the login flags and the login
    // background alone decide.
    const auto is_in_town = [] {
        const bool has_loaded = !exists<_town>() || the<_town>().town_loaded;
        return global().is_login && !global().show_login && has_loaded && !exists<obj_login_background>();
    };
    drive.until(is_in_town, "the town", limit);
}

void log_out(Driver& drive)
{
    drive.game();
    perform_event<_login>(_login::logout);
    reach_profiles(drive);
}

void reach_profiles(Driver& drive)
{
    drive.until([] { return exists<btn_profile_select>() && the<btn_profile_select>().btn_loaded; }, "the profiles");
}

} // namespace wb
