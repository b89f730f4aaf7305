#pragma once

#include "accounts/account_mirror.hpp"
#include "accounts/login_attempt.hpp"
#include "runtime/json.hpp"
#include "runtime/object.hpp"

namespace wb {

/// Creates accounts, logs them in and out, and moves a device account to the server. It holds one attempt at a time:
/// a caller runs `reset`, fills in the fields of LoginAttempt and runs the event for what it wants.
class _login : public Kind<_login>, public LoginAttempt, public ServerPlayerData, public AccountMirror {
public:
    enum Event {
        import_from_facebook = 0,
        progress_arrived = 2,
        upload_answered = 3,
        login_result = 4,
        logout = 5,
        return_to_first_welcome = 6,
        register_current_account = 7,
        service_login = 9,
        email_login = 10,
        upgrade_account = 11,
        reset = 12,
        create_account = 13,
        return_to_screen = 14,
        add_device_record = 15,
    };
    enum Alarm { time_out = 0 };

    /// Copies a successful login reply into this controller, the player and the login token.
    void scp_rtype9_set_account_data(const Json& reply);

private:
    void on_create() override;
    void on_user_event(int event) override;
    void on_alarm(int number) override;
};

} // namespace wb
