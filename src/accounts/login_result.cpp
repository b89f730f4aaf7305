/*
 * Decides what follows once a login attempt has its outcome, and opens the session when it may be
 * played. `take_result` sends failures, bans, pending offline play, upgrades and missing records
 * to their own paths, and only what is left reaches `admit`. The upload of offline play comes back
 * into `take_result`, so its checks must hold on a second pass too. `admit` then updates the
 * record, fills the player object, finishes an import and clears the attempt. `login_offline` and
 * `keep_device_copy` decide along the way whose data wins.
 */
#include "accounts/_facebook.hpp"
#include "accounts/_login.hpp"
#include "accounts/account_files.hpp"
#include "accounts/account_record.hpp"
#include "accounts/account_upload.hpp"
#include "accounts/credentials.hpp"
#include "accounts/front_door.hpp"
#include "accounts/registry.hpp"
#include "accounts/sign_in_services.hpp"
#include "core/globals.hpp"
#include "player/_player.hpp"
#include "player/login_fetch.hpp"
#include "player/uploads.hpp"
#include "rewards/rewards.hpp"
#include "screens/social/chat_state.hpp"
#include "server/http/requests.hpp"
#include "server/replies/common_replies.hpp"
#include "server/replies/learning_replies.hpp"
#include "server/telemetry/analytics.hpp"
#include "server/telemetry/event_log.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/dialogs/loading.hpp"

namespace wb {
namespace {

/// The empty town that stands in for a lost save must never go to the server, however long it is played offline.
void prefer_server_copy(_login& login, int index)
{
    // A login can succeed and still bring no usable copy, when the reply lacked the player or town
    // section.
    const bool has_copy = login.login_success() && !login.keep_device_copy;
    change_account(index, [has_copy](AccountRecord& record) {
        record.standing.save_was_lost = !has_copy;
        if (!has_copy) return;
        record.logins.Last_save = 0;
        record.standing.played_offline = record.standing.need_upload_data = false;
    });
    if (!has_copy) {
        // Without a copy the session goes on as an offline one, and `hand_over_to_player` then
        // neither recovers nor adopts a town.
        login.login_offline = true;
        global().login_token.clear();
    }
}

} // namespace

void _login::take_result()
{
    // The time-out is stopped before anything else, so it cannot deliver a second result while a
    // dialog or an upload is under way.
    alarm[time_out] = alarm_off;
    for (_facebook* facebook : all<_facebook>()) facebook->login_inprogress = false;
    if (login_failed()) return handle_failure();

    // A success with an id of 0 counts as unanswered as well. An attempt that never contacted the
    // server has `tried_login` false and passes straight through.
    const bool is_unanswered = tried_login && (!login_success() || iUID <= 0);
    if (is_unanswered) {
        // An account that lives on this device needs no server to be played.
        iUID = changing_password ? 0 : stored_account_in_hand();
        if (iUID == 0) {
            scp_destroy_loading_gui();
            scpGetUserConfirm({.owner = this,
                               .title = "error",
                               .body = "connection_lost_login",
                               .on_yes = [this] { log_out(); },
                               .on_no = [this] { log_out(); },
                               .isAcknowledge = true});
            return;
        }
        // From here on the attempt is an ordinary offline login. With the outcome back at pending,
        // the upload and upgrade branches below do not apply.
        login_offline = true;
        tried_login = importing_account = false;
        outcome = LoginOutcome::pending;
    }
    if (b_is_banned) return report_ban();

    const int index = scp_get_account_index_by_uid(iUID);
    recall_unconfirmed_values(index);
    // This has to come before the next test, because it may clear the `played_offline` mark which
    // that test reads.
    if (has_lost_its_save(index)) prefer_server_copy(*this, index);
    // `keep_device_copy` also ends the loop: `upload_offline_play` sets it before calling back, so
    // the second pass goes on from here whether or not the upload was complete.
    if (login_success() && account_record(index).standing.played_offline && !keep_device_copy)
        return upload_offline_play();
    // The server account is known but has no record on this device yet, while the old record still
    // waits to be moved to it.
    if (login_success() && upgrading_account && oldAccountIndex > 0 && index == no_account) return upgrade();

    // Set before the next check, since `needs_server_account` looks up the record through this
    // index.
    iCurrentAccountIndex = index;
    if (needs_server_account()) {
        make_guest_account = upgrading_account = login_after_create = true;
        return start_creation();
    }
    if (index == no_account) {
        login_after_create = true;
        return make_device_record();
    }
    admit();
}

/// The uploads need the token that the login has just brought. The copy that came with it is older than the device's.
void _login::upload_offline_play()
{
    // Set before the upload starts, both for the second pass of `take_result` and so that the
    // older copy in the reply is not adopted later.
    keep_device_copy = true;
    // An incomplete upload still lets her play, but as an offline login, so `update_record` marks
    // the record as not uploaded again.
    upload_account(iUID, [this](bool is_complete) {
        login_offline = !is_complete;
        take_result();
    });
}

// True for a guest whose account exists only on this device, once there is a connection and the
// attempt did not ask for an offline account.
bool _login::needs_server_account() const
{
    const AccountStanding standing = account_record(iCurrentAccountIndex).standing;
    return standing.isGuest && !standing.is_online && !make_offline_account && is_online();
}

// Needs `iCurrentAccountIndex` to name an existing record. The order matters: the record is
// brought up to date before it is read, and the attempt's fields are reset only after the last
// step that uses them.
void _login::admit()
{
    global().login_id = iUID;
    global().is_login = true;
    global().is_online_account = account_record(iCurrentAccountIndex).standing.is_online;
    scp_destroy_loading_gui();

    update_record();
    read_xml_account_data(iCurrentAccountIndex);
    hand_over_to_player();
    close_first_welcome();
    start_achievements();

    if (login_offline) Analytics_SendEvent("LoginOfflineFinish");
    // An offline login proves nothing about the Facebook sign-in, so the flag is left as it was.
    if (login_facebook && !login_offline) state<SignInServices>().fb_isAuth = true;
    if (importing_account) finish_import();
    if (!google_id.empty() && !login_offline)
        scp_http_request(
            on_answer<Acknowledgement>(self(), [this](const auto& /*answer*/) { count_upload_reply(); }),
            "setUNAPLink.php",
            {{"id", std::to_string(iUID)}, {"e", email}, {"p", scp_hash_password(password)}, {"force", "0"}});
    Analytics_SendEvent("LoginGame");
    scp_log_event("LoginGame", "Account_index = " + std::to_string(iCurrentAccountIndex));

    close_welcome_screen();
    if (!make_guest_account) {
        tell_sign_in(&SignInListener::on_logged_in);
        analytics_set_user_id(std::to_string(iUID));
    }
    // Everything above still reads the attempt, such as `google_id` and `make_guest_account`, so
    // the reset must stay behind it.
    scp_login_reset_defaults();
    // Otherwise a later "already exists" answer could be mistaken for a creation whose reply was
    // lost.
    global().creating_account = 0;
}

void _login::update_record()
{
    const int index = iCurrentAccountIndex;
    const RegistryBatch together;
    scp_set_last_account(index);
    // Whoever plays last comes back by herself at the next start, unless automatic login is off: a child who picked
    // her profile after her brother's must not find his town when she opens the game again.
    if (scp_is_autologin_set() && iUID != 0) scp_set_autologin(true, iUID);
    change_account(index, [this](AccountRecord& record) {
        if (changing_password) record.identity.pass = new_password;
        // An offline login leaves the stored reward and streak untouched.
        if (!login_offline) {
            record.logins.login_reward = has_reward;
            record.logins.login_streak = iStreak;
        }
        if (importing_account && using_phonenum) record.identity.phone_number = phone_number;
    });
    if (login_offline) mark_as_not_uploaded(index);
}

void _login::hand_over_to_player()
{
    _player& player = the<_player>();
    if (ChatBan& ban = player.feature_state<ChatBan>(); ban.i_chatban_ends <= 0) ban.b_chat_ban_logged = false;
    player.show_first_welcome = show_first_welcome;
    player.new_user = new_user;
    player.iUID = iUID;
    player.importing_account = importing_account;
    player.i_acc_displayed = player.iCurrentAccountIndex = iCurrentAccountIndex;
    player.b_unlock_loaded_import_acc = false;
    player.offline_login = login_offline;
    if (login_offline) player.upgrade_login = false;

    // Loading may save at once, and would then write the last account's values into this one's record.
    player.read_xml_account_data(iCurrentAccountIndex);
    speak_account_language(player);
    player.user_event(_player::load);
    if (!login_offline) recover_lost_town(player, *this);
    // Three cases keep the device's data: an offline login, an upgrade, and a reply whose copy is
    // incomplete or older than play just uploaded. It follows the load, which would otherwise
    // replace the adopted values.
    if (!login_offline && !upgrading_account && !keep_device_copy) player.adopt_server_copy(*this);
    player.event_after(0.5s, _player::login_fetch);
}

void _login::finish_import()
{
    const int index = iCurrentAccountIndex;
    const RegistryBatch together;
    // Unlike `update_record`, an import turns automatic login on even when it was off.
    scp_set_autologin(true, iUID);
    change_account(index, [this](AccountRecord& record) {
        AccountIdentity& who = record.identity;
        who.email = email;
        // Only what the import brought is written; an empty password, for one, leaves the stored
        // one in place.
        if (!password.empty()) who.pass = password;
        // A Facebook id is written only while `i_curent_acc_fbid` holds no valid one, so an
        // existing link is not replaced.
        if (is_service_id(facebook_id) && !is_service_id(i_curent_acc_fbid)) who.fbid = facebook_id;
        if (!google_id.empty()) who.gaid = google_id;
        if (using_phonenum) who.permanent_key = perm_key;
    });
    if (is_service_id(facebook_id)) {
        state<SignInServices>().fb_isAuth = true;
        for (_facebook* facebook : all<_facebook>()) {
            facebook->isAuth = true;
            facebook->alarm[_facebook::profile_and_friends] = 1;
        }
    }
    scp_http_request(
        on_answer<RecyclerProgressAnswer>(self(), [this](const auto& answer) { take_recycler_progress(answer); }),
        "getMGsQRProgress.php", {{"id", std::to_string(iUID)}});
}

} // namespace wb
