/*
 * Prepares the `_login` controller for each way into the town, then hands over by running one of
 * its events. Fields are filled in after its `reset` event and before the event that uses them.
 * The same functions switch the town, the login backdrop and the global `show_login` flag when the
 * learner goes in or out.
 */
#include "accounts/session.hpp"

#include "accounts/_login.hpp"
#include "accounts/account_record.hpp"
#include "accounts/auto_login_state.hpp"
#include "accounts/credentials.hpp"
#include "accounts/front_door.hpp"
#include "accounts/registry.hpp"
#include "core/_mgc.hpp"
#include "core/fwd.hpp"
#include "core/globals.hpp"
#include "core/layers.hpp"
#include "core/numbers.hpp"
#include "player/_player.hpp"
#include "runtime/state.hpp"
#include "server/http/requests.hpp"
#include "town/town_scene.hpp"

namespace wb {
namespace {

void log_in_online(_login& login, int index)
{
    // Goes by `account_type_of`, so a record without a stored type still finds its way in.
    // Facebook, Google and phone share the `service_login` event at the end; email returns early
    // with its own.
    const std::string type = account_type_of(index);
    const AccountIdentity stored = account_record(index).identity;
    login.login_existing = login.from_stored_profile = true;

    if (type == account_kind::facebook) {
        login.facebook_id = login.backup_fb_id = stored.fbid;
    } else if (type == account_kind::google) {
        login.google_id = login.backup_ga_id = stored.gaid;
    } else if (type == account_kind::phone) {
        login.using_phonenum = true;
        login.perm_key = stored.permanent_key;
        login.phone_number = international_phone_number(stored.phone_number);
    } else {
        login.email = login.backup_email = stored.email;
        login.password = login.backup_password = stored.pass;
        return login.user_event(_login::email_login);
    }
    login.user_event(_login::service_login);
}

} // namespace

void scp_create_default_guest_account()
{
    _login& login = the<_login>();
    login.user_event(_login::reset);
    login.make_guest_account = login.show_first_welcome = true;
    the<_mgc>().play_first_tutorial = true;
    login.user_event(_login::create_account);
}

void scp_offline_login()
{
    _login& login = the<_login>();
    login.login_offline = true;
    login.user_event(_login::login_result);
}

bool server_is_usable()
{
    return is_online() && !global().high_latency;
}

void log_in_stored_account(int index)
{
    _login& login = the<_login>();
    login.user_event(_login::reset);
    // Set after the reset and before either branch, since the offline login knows the account only
    // by this id.
    login.iUID = account_uid(index);
    if (server_is_usable() && account_record(index).standing.is_online)
        log_in_online(login, index);
    else
        scp_offline_login();
}

bool start_automatic_login()
{
    if (the<_login>().stop_autologin || !scp_is_autologin_set()) return false;
    // The device keeps a user id, not an index, so the record is looked up afresh; if it has been
    // deleted, no login starts.
    const int index = scp_get_account_index_by_uid(device_accounts().account_to_auto_login);
    if (index == no_account) return false;
    show_login_backdrop();
    log_in_stored_account(index);
    return true;
}

void scp_create_town()
{
    _player& player = the<_player>();
    // An import replaces the town, so the old one must go before the new one opens.
    if (town_exists() && player.importing_account) remove_town();
    // Reads and clears the flag in one step, so the next town does not repeat the welcome.
    const bool show_first_welcome = std::exchange(player.show_first_welcome, false);
    open_town(show_first_welcome);
    global().show_login = false;
    hide_login_backdrop();
}

void scp_reload_menu()
{
    global().show_login = true;
    leave_town_for_menu();
    show_login_backdrop();

    state<AutoLoginState>().should_autologin = false;
    // The event reaches `_startup::prepare_menu`, which fills `AutoLoginState` from the device's
    // accounts again.
    the<_mgc>().after(1s, [] { perform_event<_startup>(start_up_event::show_main_menu); });
}

} // namespace wb
