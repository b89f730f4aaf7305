/*
 * Turns a wish to sign in, create an account, link one or fetch friends into flags, starts the
 * device's Facebook login, and lets a repeating alarm read its status until it is decided. An
 * authorisation normally goes through hand_over, where do_link and new_account choose between a
 * link request, an account creation and a service login. If do_action names an event, that event
 * runs instead. A second alarm bounds the wait, and a third collects the profile and the friends.
 * The flags have to be set before the login starts, since the decision comes frames later and
 * finds its purpose only there.
 */
#include "accounts/_facebook.hpp"

#include "accounts/_login.hpp"
#include "accounts/account_files.hpp"
#include "accounts/account_record.hpp"
#include "accounts/registry.hpp"
#include "accounts/sign_in_listener.hpp"
#include "accounts/sign_in_services.hpp"
#include "core/_mgc.hpp"
#include "core/layers.hpp"
#include "data/xml/xml.hpp"
#include "platform/device.hpp"
#include "platform/platform.hpp"
#include "player/_player.hpp"
#include "runtime/json.hpp"
#include "runtime/services.hpp"
#include "runtime/state.hpp"
#include "screens/tutorial/fwd.hpp"
#include "server/http/dispatch.hpp"
#include "server/http/requests.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/town_scene.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/dialogs/loading.hpp"

#include <nlohmann/json.hpp>

namespace wb {
namespace {

constexpr Seconds failure_return_delay = 1.5s;

/// The list of friends inside the service's answer: cut away what comes before the first list of "{Response:" and
/// what follows that list up to the end of the first "null}".
std::string friend_list_in(const std::map<std::string, std::string>& friends)
{
    const auto answer = friends.find("response_text");
    // The same text that sync_friends takes as nothing to keep or compare.
    if (answer == friends.end()) return "[]";
    std::string text = answer->second;
    // The cut takes the list's opening bracket too, so the text before the marker has to supply
    // one: "a[{Response:b:[c],d:null}e" becomes "a[c]e".
    if (const auto start = text.find("{Response:"); start != std::string::npos) {
        const auto list = text.find(":[", start);
        if (list != std::string::npos) text.erase(start, list + 1 - start);
    }
    const auto close = text.find(']');
    const auto end = close == std::string::npos ? std::string::npos : text.find("null}", close);
    if (end != std::string::npos) text.erase(close + 1, end + 5 - close - 1);
    return text;
}

/// The list in a JSON text, or null when it holds none.
Json list_in(const std::string& text)
{
    // Only an object whose single member is "default" counts. Anything else gives null, which
    // new_friends takes as no list.
    Json parsed = parse_json(text);
    return parsed.is_object() && parsed.size() == 1 && parsed.contains("default") ? parsed["default"] : Json();
}

/// The friends of the new list whose ids the old one lacks. Nothing when either is no list, or the list shrank.
Json new_friends(const std::string& before, const std::string& now)
{
    const Json old_list = list_in(before);
    const Json new_list = list_in(now);
    Json found = Json::array();
    // Old ids 1 and 2 against new ids 1, 3 and 4 give 3 and 4. Against 3 alone they give nothing,
    // since the list is shorter.
    if (!old_list.is_array() || !new_list.is_array() || new_list.size() < old_list.size()) return found;
    // An entry without an id yields null, and two nulls are equal, so such an entry counts as
    // known once the old list holds one as well.
    const auto id_of = [](const Json& entry) { return entry.is_object() ? entry.value("id", Json()) : Json(); };
    for (const Json& entry : new_list) {
        const bool known = std::ranges::any_of(old_list, [&](const Json& old) { return id_of(old) == id_of(entry); });
        if (!known && entry.is_object()) found.push_back({{"id", id_of(entry)}, {"name", entry.value("name", "")}});
    }
    return found;
}

bool sign_in_panel_is_open()
{
    return sign_in_open();
}

/// The panel stays as it was under the message.
void tell_sign_in_panel(std::string_view body)
{
    scpGetUserConfirm({.title = "error", .body = std::string(body), .isAcknowledge = true});
}

} // namespace

void _facebook::on_create()
{
    singleton();
}

void _facebook::on_user_event(int event)
{
    switch (event) {
    case release_town: return unlock_town();
    case link: return start_link();
    case create_account: return start_creation();
    case sign_out: return log_out();
    case link_answered: return take_link_answer(std::nullopt);
    case sign_in: return start_login();
    case friends: return ask_for_friends();
    }
}

void _facebook::on_alarm(int number)
{
    if (number == status_poll) return poll_status();
    if (number == profile_and_friends) return take_profile_and_friends();
    if (number == safety_net) return give_up();
}

FacebookService& _facebook::service() const
{
    return *platform().social.facebook;
}

// Returns before anything is decided: poll_status or give_up ends the attempt later. Only a
// missing network is answered at once.
void _facebook::start_login()
{
    login_inprogress = true;
    if (!device().has_network()) {
        login_inprogress = false;
        if (sign_in_panel_is_open()) return tell_sign_in_panel("no_net");
        // Set before the message, because both of its answers run return_to_screen, which reads
        // where to go back to.
        the<_login>().return_after_failure_to(ReturnTo::login_existing);
        scpGetUserConfirm({.title = "error",
                           .body = "no_net",
                           .on_yes = [] { perform_event<_login>(_login::return_to_screen); },
                           .on_no = [] { perform_event<_login>(_login::return_to_screen); },
                           .isAcknowledge = true});
        return;
    }
    // Already authorised, so no new login is needed: the poll at the next alarm step finds the
    // status and takes up the waiting flag.
    if (isAuth) {
        alarm[status_poll] = 1;
        return;
    }
    service().start_login(login_permissions);
    // A poll that is already counting down serves this login too. Setting the alarms again would
    // push the safety net back with each repeated attempt.
    if (alarm[status_poll] > 0) return;
    waiting_for_response = true;
    // The status is first read after 1 second and then once a second, while the safety net ends
    // the wait after 5.
    alarm[status_poll] = frames_in(alarm_check_time);
    alarm[safety_net] = frames_in(fb_wait_time);
    lock_town();
}

void _facebook::start_creation()
{
    login_inprogress = true;
    // A creation asks for the server itself, where start_login asks only for a network.
    if (!is_server_reachable()) {
        login_inprogress = false;
        perform_event<_girls>(guides_event::dismiss_all);
        perform_event<_mgc>(_mgc::show_profiles);
        scpGetUserConfirm({.title = "error",
                           .body = "no_net",
                           .on_yes = [] { perform_event<_login>(_login::upload_answered); },
                           .isAcknowledge = true});
        return;
    }
    Analytics_SendEvent("Account_Create_With_Facebook");
    // Stays set while the login is under way: hand_over takes it up on authorisation, and
    // end_attempt turns it into a failed creation.
    new_account = true;
    start_login();
}

void _facebook::start_link()
{
    Analytics_SendEvent("LoginLinkFBFinish");
    do_link = true;
    start_login();
}

/// Every second until the service has decided. A decision ends the attempt: a service that keeps saying no is not
/// asked again and again.
void _facebook::poll_status()
{
    // Renewed before the status is read, so that an undecided status needs no branch of its own. A
    // poll that begins with isAuth set is not renewed.
    if (!isAuth) alarm[status_poll] = frames_in(alarm_check_time);
    const std::string status = service().login_status();
    if (status == "AUTHORISED") {
        alarm[safety_net] = alarm_off;
        // With no event waiting, the authorisation belongs to a sign-in, a link or a creation.
        if (do_action == -1) {
            hand_over();
        } else {
            // Has to be true before the event runs: ask_for_friends would otherwise see no
            // authorisation, store do_action again and start another login. The exchange empties
            // do_action first, so the event runs once.
            isAuth = true;
            waiting_for_response = login_inprogress = false;
            user_event(std::exchange(do_action, -1));
        }
        unlock_town();
    } else if (status == "FAILED" || status == "DENIED") {
        // Takes back the renewal made at the top of this method.
        alarm[status_poll] = alarm_off;
        end_attempt(status == "DENIED");
    }
    // Copied after the branches, so that the shared state has what they decided.
    state<SignInServices>().fb_isAuth = isAuth;
}

// Clears what the attempt was for, so that a later authorisation does not act on an old wish.
// After a plain failure a running safety net is left on, and give_up shows the message when it
// fires; a denial turns it off.
void _facebook::end_attempt(bool denied)
{
    scp_destroy_loading_gui();
    do_action = -1;
    do_link = isAuth = waiting_for_response = login_inprogress = false;
    if (denied) alarm[safety_net] = alarm_off;
    if (!denied && !town_exists()) the<_mgc>().event_after(failure_return_delay, _mgc::show_profiles);
    Analytics_SendEvent(denied ? "error_facebook_denied" : "error_facebook_failed",
                        denied ? "_facebook_denied" : "_facebook_failed");
    unlock_town();
    // A failed creation shows its own message, so the safety net is turned off to keep give_up
    // from showing a second one.
    if (std::exchange(new_account, false)) {
        alarm[safety_net] = alarm_off;
        fail_creation();
    }
}

// Splits on whether isAuth was set before. A first authorisation fetches the user's id and may end
// in a login; a later one only takes up a waiting link or creation, so it does not log in twice.
void _facebook::hand_over()
{
    _login& login = the<_login>();
    login.simplify_login = login.importing_account = the<_player>().importing_account = true;
    login.service_token = service().token();
    if (!std::exchange(isAuth, true)) {
        fb_id = service().user_id();
        state<SignInServices>().fb_uid = fb_id;
        waiting_for_response = false;
        if (state<SignInServices>().fb_name.empty()) ask_graph();
        if (new_account && !do_link) {
            new_account = false;
            if (simplify_login) Analytics_SendEvent("RegisterFacebookOK");
            return hand_over_creation(false);
        }
        // Both flags together mean a link of the account that plays, not a new one, so this case
        // sends no creation.
        if (new_account && do_link) {
            new_account = false;
            if (simplify_login) Analytics_SendEvent("SettingsSaveProgressFacebook");
            the<_player>().i_curent_acc_fbid = fb_id;
            return send_link();
        }
        if (do_link) {
            send_link();
            // When the panel drives, do_link has to outlive the request: take_link_answer counts a
            // link only while simplify_login and do_link are both set, and clears them itself.
            if (!simplify_login) do_link = false;
            login.facebook_id = fb_id;
            return;
        }
        login.facebook_id = login.backup_fb_id = fb_id;
        // stored_account_in_hand looks up a Google id before a Facebook id, so one left from an
        // earlier attempt could name another account.
        login.google_id.clear();
        login.login_existing = true;
        login.user_event(_login::service_login);
        return;
    }
    if (do_link) {
        send_link();
        if (!simplify_login) do_link = false;
    } else if (std::exchange(new_account, false)) {
        if (simplify_login) Analytics_SendEvent("RegisterFacebookOK");
        hand_over_creation(false);
    }
}

// The fields are filled before the event that uses them. The account is a guest's only when
// take_profile_and_friends asks for it.
void _facebook::hand_over_creation(bool as_guest)
{
    _login& login = the<_login>();
    login.upgrading_account = false;
    login.facebook_id = login.backup_fb_id = fb_id;
    login.login_after_create = true;
    login.oldAccountIndex = scp_get_account_index_by_uid(login.iUID);
    login.make_guest_account = as_guest;
    login.user_event(_login::create_account);
}

// Needs fb_id, which hand_over fills on the first authorisation and log_out empties.
void _facebook::send_link()
{
    const auto take_answer = [this](const std::optional<ServiceLinkAnswer>& answer) { take_link_answer(answer); };
    scp_http_request(on_answer<ServiceLinkAnswer>(self(), take_answer), "setServiceLink.php",
                     {{"id", std::to_string(the<_player>().iUID)}, {"s", fb_id}, {"token", service().token()}});
}

void _facebook::fail_creation()
{
    Analytics_SendEvent("error_facebook_failed_account_create", "_facebook_failed_account_create");
    perform_event<_girls>(guides_event::dismiss_all);
    alarm[status_poll] = alarm_off;
    the<_player>().importing_account = false;
    // An open panel keeps its place: it gets the message and the news, and the login fields are
    // reset. Without one, the screen behind is restored first and the message comes over it.
    if (sign_in_panel_is_open()) {
        tell_sign_in_panel("no_facebook");
        tell_sign_in(&SignInListener::on_facebook_failed);
        the<_login>().user_event(_login::reset);
        return;
    }
    return_from_failure();
    scpGetUserConfirm({.title = "error",
                       .body = "no_facebook",
                       .on_yes = [] { perform_event<_login>(_login::return_to_first_welcome); },
                       .isAcknowledge = true});
}

/// Nothing was decided in time.
void _facebook::give_up()
{
    // With the poll off, an authorisation that comes too late is not handed over; the next login
    // finds it.
    alarm[status_poll] = alarm_off;
    perform_event<_girls>(guides_event::dismiss_all);
    scp_destroy_loading_gui(1s);
    waiting_for_response = login_inprogress = false;
    if (sign_in_panel_is_open()) return tell_sign_in_panel("no_facebook");
    return_from_failure();
    Analytics_SendEvent("error_facebook_timeout", "_facebook - timer safety net");
    scpGetUserConfirm({.title = "error",
                       .body = "no_facebook",
                       .on_yes = [] { perform_event<_login>(_login::return_to_first_welcome); },
                       .on_no = [] { perform_event<_login>(_login::return_to_first_welcome); },
                       .isAcknowledge = true,
                       .must_show = true});
    release_camera();
}

// In a town the failure passes for a link without an answer, so the callback that was waiting runs
// and the learner stays there. Otherwise the profiles are shown.
void _facebook::return_from_failure()
{
    if (town_exists() || loading_town) {
        loading_town = false;
        take_link_answer(std::nullopt);
    } else {
        perform_event<_mgc>(_mgc::show_profiles);
    }
}

/// The Facebook account is someone else's, or the server would not link it.
void _facebook::on_link_refused(int verdict)
{
    // Signing out makes the offered import start a fresh login. With isAuth still set, hand_over
    // would take its later path and not log in to the account that has this Facebook user.
    user_event(sign_out);
    if (simplify_login)
        scpGetUserConfirm({.title = "error", .body = "facebook_exists_2", .isAcknowledge = true});
    else if (verdict == 0)
        scpGetUserConfirm({.title = "error",
                           .body = "facebook_exists",
                           .on_yes = [] { perform_event<_login>(_login::import_from_facebook); },
                           .on_no = [] { perform_event<_login>(_login::return_to_first_welcome); }});
}

/// Only a link that the server made counts as one: a failure, or a question that would have linked and was declined,
/// has no answer.
void _facebook::take_link_answer(const std::optional<ServiceLinkAnswer>& answer)
{
    login_inprogress = false;
    bool linked = false;
    if (simplify_login && do_link) {
        simplify_login = do_link = false;
        linked = answer && answer->is_linked();
    }
    // Taken out before it runs, so it runs once and may store a new one. A link counted for the
    // panel drops it unrun; without the panel it runs whatever the answer.
    const Callback then = std::exchange(callback, {});
    if (linked)
        tell_sign_in(&SignInListener::on_service_linked);
    else
        then.run();
}

/// Once the profile is there, a grown friend list goes to the server, and the server's friends come back.
void _facebook::ask_for_friends()
{
    if (isAuth) {
        // The list as it is now: friends may have joined since the last answer.
        ask_graph();
        alarm[profile_and_friends] = frames_in(1s);
        return;
    }
    // poll_status runs this event again once the login is authorised, and the branch above then
    // does the work.
    do_action = friends;
    start_login();
}

void _facebook::ask_graph()
{
    // An empty profile is the sign that the answer is still awaited. The friend list is not
    // emptied, so an earlier one stands until a new one is read.
    mFacebookResponse.clear();
    service().graph_request("me", "GET", {{"fields", "id,name,picture,email"}});
    service().graph_request("me/friends", "GET", {{"Edge", "friends"}});
}

void _facebook::take_profile_and_friends()
{
    if (mFacebookResponse.empty()) {
        if (auto profile = service().graph_answer("me")) mFacebookResponse = std::move(*profile);
        if (auto list = service().graph_answer("me/friends")) mFacebookFriends = std::move(*list);
    }
    // Looks again each second until the profile is there; log_out stops it.
    if (mFacebookResponse.empty()) {
        alarm[profile_and_friends] = frames_in(alarm_check_time);
        return;
    }
    if (const auto name = mFacebookResponse.find("name"); name != mFacebookResponse.end())
        state<SignInServices>().fb_name = name->second;
    sync_friends(friend_list_in(mFacebookFriends));
    if (std::exchange(new_account, false)) hand_over_creation(true);
}

/// A first list is only kept; after that, the friends it did not have go to the server.
void _facebook::sync_friends(const std::string& list)
{
    const int index = current_account_index();
    if (list == "[]" || index < 1) return;
    // A copy, since the record is overwritten before the two lists are compared. When it is empty,
    // new_friends finds no old list and nothing is sent, which is how a first list is only kept.
    const std::string before = account_record(index).profile.fb_friend;
    if (list == before) return;
    change_account(index, [&](AccountRecord& record) { record.profile.fb_friend = list; });
    const Json found = new_friends(before, list);
    const UserId uid = the<_player>().iUID;
    if (uid == 0 || found.empty()) return;
    // A refusal, or no answer, leaves the friends that the server gave last.
    const auto take_answer = [this](const std::optional<FacebookFriendsAnswer>& answer) {
        if (answer && answer->bDone == 1) FB_friend_list = answer->FB_friend_list;
        take_friends_answer();
    };
    scp_http_request(on_answer<FacebookFriendsAnswer>(self(), take_answer), "setFacebookFriends.php",
                     {{"id", std::to_string(uid)}, {"fjson", json_text(found)}, {"token", service().token()}});
}

void _facebook::take_friends_answer()
{
    const std::string ids = FB_friend_list.text();
    const UserId uid = the<_player>().iUID;
    // An empty list would wipe the friends already in the save, and without a save there is
    // nothing to write to.
    if (ids.empty() || !xmlFromFile(account_file("player_save", uid))) return;
    scp_set_value_from_player_save_xml(uid, "dFriends", ids);
}

void _facebook::log_out()
{
    // Stopped first: a poll still pending could read the old authorisation and hand it over again.
    for (const Alarm number : {status_poll, profile_and_friends, safety_net}) alarm[number] = alarm_off;
    service().log_out();
    SignInServices& services = state<SignInServices>();
    services.fb_isAuth = false;
    // An empty name makes hand_over ask for the profile of whoever signs in next.
    services.fb_name.clear();
    services.fb_uid.clear();
    do_action = -1;
    fb_id.clear();
    isAuth = false;
}

void _facebook::lock_town() const
{
    hold_town(true);
}

void _facebook::unlock_town() const
{
    hold_town(false);
}

} // namespace wb
