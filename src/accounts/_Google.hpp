#pragma once

#include "accounts/fwd.hpp"
#include "accounts/sign_in_listener.hpp"
#include "runtime/object.hpp"
#include "server/replies/account_replies.hpp"

#include <optional>
#include <string>

namespace wb {

class GoogleService;

/// Signs the learner in with the device's Google account, and then makes a game account for it, logs in to the one
/// that has it, or registers the account that plays under it through a chain of requests. Each change of the account
/// is written only once the server has taken it, and a refusal ends the chain.
class _Google : public Kind<_Google>, public ServiceLinkListener {
public:
    using enum google_event::Event;
    /// What follows a sign-in: the number of the event that does it.
    enum Operation { nothing = 0, make_account = 1, sign_in_to_account = 2, register_account = 3 };

    std::string GA_ID;
    std::string GA_email;
    std::string GA_token; ///< For the server, which never takes the id alone.
    int login_type = nothing;
    bool upgrade_account = false;

    /// Made again after a failure, unless the sign-in panel started the sign-in.
    const Type* caller_obj_name = nullptr;
    Vec2 caller_pos;
    int caller_layer = 0;
    Callback callback;

    std::optional<FirstWelcome> trying_first_welcome; ///< The first-welcome panel that started the sign-in.
    int register_callback = 0;   ///< The step of the register chain whose answer it waits for; 0 for none.
    bool simplify_login = false; ///< The sign-in panel drives the service.

private:
    void on_create() override;
    void on_user_event(int event) override;
    void on_async() override;
    std::string_view link_way() const override { return "google"; }
    void on_link_refused(int) override { linked_success = false; }

    GoogleService& service() const;
    void take_sign_in(const std::string& status, std::string id, std::string email, std::string token);
    void make_game_account();
    void log_in_with_google();
    void run_register_chain();
    bool awaits(int step) const;
    void take_link(const std::optional<ServiceLinkAnswer>& answer);
    void take_email_check(const std::optional<EmailCheckAnswer>& answer);
    void take_email_replacement(const std::optional<Acknowledgement>& answer);
    void stop(std::string_view title, std::string_view body);
    void finish_registration(bool password_taken);
    void return_after_failure();
    void show_first_welcome_again();
    void reset_fields();

    bool linked_success = true; ///< No refusal of a link reached it since the chain began.
    std::string new_digest;     ///< Of the account's new password, until the server takes it.
};

} // namespace wb
