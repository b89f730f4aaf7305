/*
 * Makes new accounts and turns existing device accounts into server accounts. `start_creation`
 * either asks the server or, for a guest, goes on without it. A creation then ends in
 * `make_device_record`, which adds a record, while `upgrade` prefers to move the record the
 * learner already has to its new id. The steps share the fields of the login attempt, above all
 * `iUID`, `bDone` and the time-out alarm, and `creation_was_lost` checks these before a record is
 * touched. Both ways end in a login through `take_result` or in `finish_without_login`.
 */
#include "accounts/_login.hpp"
#include "accounts/account_files.hpp"
#include "accounts/account_record.hpp"
#include "accounts/account_removal.hpp"
#include "accounts/account_upload.hpp"
#include "accounts/credentials.hpp"
#include "accounts/front_door.hpp"
#include "accounts/registry.hpp"
#include "core/globals.hpp"
#include "core/text.hpp"
#include "data/_meta.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "server/http/requests.hpp"
#include "server/replies/common_replies.hpp"
#include "server/telemetry/event_log.hpp"
#include "ui/dialogs/loading.hpp"

namespace wb {
namespace {

// From this many attempts on, the server is no longer asked; a guest account is then made on the
// device.
constexpr int max_creation_attempts = 10;

void name_if_unnamed(std::string& name, std::string_view choices)
{
    // A name that contains "xmlElement" counts as missing and is replaced.
    if (!name.empty() && !contains_text(name, "xmlElement")) return;
    std::vector<std::string> names = split_pieces(choices, ",");
    name = scp_get_random_item_from_list(names, false);
    // "Ann, Bea" splits into "Ann" and " Bea"; the second loses its blank here.
    name.erase(0, name.find_first_not_of(' ')); // The lists have a blank after each comma.
}

// Keeps a stored value that the attempt has nothing new for, such as the link to a service the
// learner did not use this time.
void set_unless_empty(std::string& field, const std::string& value)
{
    if (!value.empty()) field = value;
}

/// The game data's names are English; a learner who starts in another language gets that language's list, and
/// keeps the name she was given when she changes the language later.
std::string default_names(std::string_view key, const std::string& english)
{
    return global().lang == "en" ? english : localizedString(key);
}

} // namespace

void _login::start_creation()
{
    scp_destroy_loading_gui();
    // A reset still waiting would clear the attempt's fields while the creation is using them.
    pending_reset.cancel();
    if (!upgrading_account && !importing_account) new_user = true;
    if (is_server_reachable() && add_user_attempt < max_creation_attempts)
        request_creation();
    else
        create_without_server();
}

void _login::request_creation()
{
    if (make_guest_account) {
        email = generate_guest_email();
        password = new_account_secret();
        login_after_create = set_to_autologin = give_starting_funds = true;
    }
    // A learner's password is hashed on the first attempt only: at `add_user_attempt` 1 the field
    // already holds the hash, and hashing that would give another password. A guest has just been
    // given a fresh secret, so it is hashed each time.
    if (make_guest_account || add_user_attempt == 0) password = scp_hash_password(password);
    if (outcome == LoginOutcome::login_account_doesnt_exist) choose_default_names();
    // `upgrade` finds the record to move by this index, whatever `iCurrentAccountIndex` becomes
    // before the answer.
    if (upgrading_account) oldAccountIndex = iCurrentAccountIndex;
    make_offline_account = tried_login = false;

    const QueryFields by_phone{{"p", perm_key}, {"pn", phone_number}};
    const QueryFields by_email{{"e", email},       {"p", password},
                               {"s", facebook_id}, {"g", make_guest_account ? "1" : "0"},
                               {"gs", google_id},  {"token", service_token}};
    bDone = 0;
    // Copied now, because the field may have changed by the time the answer comes.
    const bool for_upgrade = upgrading_account;
    const auto take_answer = [this, for_upgrade](const std::optional<NewAccountAnswer>& answer) {
        take_creation_answer(answer, for_upgrade);
    };
    scp_http_request(on_answer<NewAccountAnswer>(self(), take_answer), "addUser.php",
                     using_phonenum ? by_phone : by_email);
    // The running alarm and `creating_account` together mark a creation as awaited;
    // `creation_was_lost` tests both.
    alarm[time_out] = frames_in(login_timeout);
    global().creating_account = 1;
}

/// Only a guest can do without the server.
void _login::create_without_server()
{
    // Nothing is awaited from the server now, so `creation_was_lost` lets `make_device_record` go
    // on.
    global().creating_account = 0;
    if (!make_guest_account) return;
    make_offline_account = login_offline = true;

    if (!upgrading_account) {
        show_first_welcome = false;
        set_to_autologin = login_after_create = give_starting_funds = true;
        make_device_record();
    } else if (global().is_login) {
        scp_login_reset_defaults(); // The guest plays on as before.
    } else {
        // The guest is not logged in, so the upgrade is dropped and the old record is logged in
        // under the id it already has.
        iUID = account_uid(iCurrentAccountIndex);
        upgrading_account = false;
        take_result();
    }
}

/// A creation whose answer did not come goes on like one that worked. It counts as a time-out.
bool _login::creation_was_lost()
{
    // False also for an account made on the device alone, which then passes without a check of
    // `bDone`.
    const bool is_waiting = global().creating_account != 0 && !tried_login && alarm[time_out] > 0;
    if (!is_waiting) return false;
    // An answer without a usable id counts as lost too: `bDone` 1 with `iUID` 0 ends here. Setting
    // the alarm to 1 lets the normal time-out handling run almost at once.
    if (bDone == -1 || iUID <= 0) {
        alarm[time_out] = 1;
        return true;
    }
    alarm[time_out] = alarm_off;
    return false;
}

void _login::choose_default_names()
{
    // Names that are already set stay, so calling this for the request and again for the record
    // keeps the first choice.
    name_if_unnamed(city_name, default_names("default_city_names", the<_meta>().default_city_names));
    name_if_unnamed(username, default_names("default_mayor_names", the<_meta>().default_mayor_names));
}

void _login::make_device_record()
{
    if (creation_was_lost()) return;
    if (login_failed()) return go_back_to_screen();

    scp_delete_empty_guest_account(true);
    choose_default_names();
    // Still 0 when no server has given an id; the device then makes one up, and
    // `change_account_uid` can replace it later.
    if (iUID == 0) iUID = scp_generate_UID();
    if (make_offline_account && make_guest_account) {
        email = generate_guest_email();
        password = scp_hash_password(new_account_secret());
    }
    {
        const RegistryBatch together;
        iCurrentAccountIndex = add_account_record();
        fill_new_record(iCurrentAccountIndex);
        scp_set_last_account(iCurrentAccountIndex);
        // The first account on a device without an automatic login gets it, even if the attempt
        // did not ask for it.
        scp_set_autologin(set_to_autologin || !scp_is_autologin_set(), iUID);
    }
    // The record has its copy by now; left set, the flag would carry over to the next account this
    // controller makes.
    give_starting_funds = false;

    if (!make_offline_account && new_user && !make_guest_account)
        upload_profile(iUID, [this] {
            return on_answer<Acknowledgement>(
                self(), [this](const std::optional<Acknowledgement>& /*answer*/) { count_upload_reply(); });
        });
    // Taken and cleared in one step, so one request for an empty town starts one fresh save.
    if (std::exchange(generate_empty_town_data, false)) start_fresh_save();

    _player& player = the<_player>();
    player.i_acc_displayed = iCurrentAccountIndex;
    player.read_xml_account_data(iCurrentAccountIndex);
    if (std::exchange(login_after_create, false))
        take_result();
    else
        finish_without_login();
}

void _login::fill_new_record(int index)
{
    change_account(index, [this](AccountRecord& record) {
        AccountIdentity& who = record.identity;
        who.user_id = iUID;
        record.profile.avatar = avatar_id;
        record.profile.city = city_name;
        record.profile.chat = username;
        record.standing.isGuest = make_guest_account;
        record.prompts.b_ask_import = make_guest_account;
        record.logins.login_reward = true;
        record.profile.c_lang = global().lang;
        record.standing.is_online = !make_offline_account;
        // Marks an account the server does not know. A guest made offline gets `is_online` false
        // and `is_local` true; `rewrite_record` turns both round once a server id arrives.
        record.standing.is_local = make_offline_account && make_guest_account;
        record.prompts.bGiveStartingFunds = give_starting_funds;
        if (importing_account) record.prompts.bPlayTutorial = false;
        set_unless_empty(who.email, email);
        set_unless_empty(who.pass, password);
        set_unless_empty(who.fbid, facebook_id);
        set_unless_empty(who.gaid, google_id);
        // The number and its key are stored together or not at all.
        if (is_service_id(phone_number)) {
            who.phone_number = phone_number;
            who.permanent_key = perm_key;
        }
    });
}

void _login::start_fresh_save() const
{
    _player& player = the<_player>();
    // The fields are set before the event, because the load works with the player as it stands.
    player.iUID = iUID;
    player.new_user = player.upgrade_login = true;
    player.buff_detail = {};
    player.user_event(_player::load);
}

void _login::finish_without_login()
{
    // Otherwise the time-out would fail an attempt that is already over.
    alarm[time_out] = alarm_off;
    upgrading_account = false;
    close_first_welcome();
}

void _login::upgrade()
{
    if (creation_was_lost()) return;
    const Callback when_done = std::exchange(callback, {}); // A login on the way would reset it.

    // Without a record to move, or after a failed Facebook link, a new record with an empty town
    // is made instead, and the old one stays untouched.
    if (oldAccountIndex > 0 && !facebook_link_error) {
        move_old_record();
    } else {
        generate_empty_town_data = true;
        return_after_failure_to(ReturnTo::welcome_screen);
        make_offline_account = make_guest_account = false;
        make_device_record();
    }
    oldAccountIndex = -1;
    if (return_to == ReturnTo::welcome_screen) open_welcome_terminal(TerminalState::stored_profiles);
    when_done.run();
    if (!login_after_create) upgrading_account = false;
}

void _login::move_old_record()
{
    // Cleared before a login can begin below, so that the same record is not moved twice.
    const int index = std::exchange(oldAccountIndex, -1);
    {
        const RegistryBatch together;
        change_account(index, [this](AccountRecord& record) {
            record.identity.email = email;
            record.identity.pass = password;
            set_unless_empty(record.identity.fbid, facebook_id);
            set_unless_empty(record.identity.gaid, google_id);
            if (!make_guest_account) record.standing.isGuest = false;
        });
        mark_as_not_uploaded(index);
    }
    // Fails when a file could not be copied; the record then keeps its old id and files. Both
    // flags are set because `create_without_server` returns at once for anyone but a guest and
    // adds a second record unless it is an upgrade.
    if (!change_account_uid(index, iUID)) {
        global().login_token.clear();
        make_guest_account = upgrading_account = true;
        iCurrentAccountIndex = index;
        return create_without_server();
    }
    _player& player = the<_player>();
    player.read_xml_account_data(player.i_acc_displayed);

    // Goes up before the upload starts, so this one is counted even if its reply comes at once.
    ++upload_response;
    upload_account(iUID, [this](bool) { count_upload_reply(); });
    if (make_guest_account && upgrading_account) open_welcome_terminal(TerminalState::register_guest, 1.5s);

    if (std::exchange(login_after_create, false)) {
        login_offline = false;
        keep_device_copy = true;
        take_result();
    } else {
        finish_without_login();
    }
    // Reached only after the id has changed; the fallback above returns earlier.
    restamp_event_log();
}

} // namespace wb
