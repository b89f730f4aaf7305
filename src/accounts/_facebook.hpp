#pragma once

#include "accounts/fwd.hpp"
#include "runtime/object.hpp"
#include "server/replies/account_replies.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace wb {

class FacebookService;

/// Follows the device's Facebook: it starts a login, reads the service's status every second until it is decided, and
/// then has the login controller sign in with the Facebook user, make an account for her, or link her to the account
/// that plays. Screens set a few of its fields and run one of its events; none talks to the service itself.
class _facebook : public Kind<_facebook>, public ServiceLinkListener {
public:
    using enum facebook_event::Event;
    enum Alarm { status_poll = 0, profile_and_friends = 1, safety_net = 3 };

    std::vector<std::string> login_permissions{"public_profile", "email", "user_friends"};
    std::string fb_id;
    bool isAuth = false;
    bool do_link = false;     ///< The next authorisation links instead of signing in.
    bool new_account = false; ///< The next authorisation makes a new account.
    int do_action = -1;       ///< An event to run once a login started for it is authorised.
    Callback callback;        ///< Runs after the link's answer.
    bool waiting_for_response = false;
    bool login_inprogress = false;
    bool loading_town = false;   ///< The town is being built, so a failure returns there and not to the front door.
    bool simplify_login = false; ///< The sign-in panel drives the service.
    std::map<std::string, std::string> mFacebookResponse; ///< The profile, once the service has it.
    std::map<std::string, std::string> mFacebookFriends;  ///< The friend list, once the service has it.

    static constexpr Seconds alarm_check_time = 1s;
    static constexpr Seconds fb_wait_time = 5s;

private:
    void on_create() override;
    void on_user_event(int event) override;
    void on_alarm(int number) override;
    std::string_view link_way() const override { return "fb"; }
    void on_link_refused(int verdict) override;

    FacebookService& service() const;
    void start_login();
    void start_creation();
    void start_link();
    void poll_status();
    void end_attempt(bool denied);
    void hand_over();
    void hand_over_creation(bool as_guest);
    void send_link();
    void fail_creation();
    void give_up();
    void return_from_failure();
    void take_link_answer(const std::optional<ServiceLinkAnswer>& answer);
    void ask_for_friends();
    void ask_graph();
    void take_profile_and_friends();
    void sync_friends(const std::string& list);
    void take_friends_answer();
    void log_out();
    void lock_town() const;
    void unlock_town() const;

    ReplyValue FB_friend_list; ///< The friends on the server, as its last answer that took new ones gave them.
};

} // namespace wb
