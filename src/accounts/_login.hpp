#pragma once

#include "accounts/account_mirror.hpp"
#include "accounts/login_attempt.hpp"
#include "runtime/json.hpp"
#include "runtime/object.hpp"
#include "runtime/services.hpp"
#include "server/replies/account_replies.hpp"
#include "server/replies/learning_replies.hpp"

namespace wb {

/// Creates accounts, logs them in and out, and moves a device account to the server. It holds one attempt at a time:
/// a caller runs `reset`, fills in the fields of LoginAttempt and runs the event for what it wants.
class _login : public Kind<_login>,
               public LoginReplyListener,
               public LoginAttempt,
               public ServerPlayerData,
               public AccountMirror {
public:
    enum Event {
        import_from_facebook = 0,
        upload_answered = 3,
        login_result = 4,
        logout = 5,
        return_to_first_welcome = 6,
        register_current_account = 7,
        service_login = 9,
        email_login = 10,
        reset = 12,
        create_account = 13,
        return_to_screen = 14,
        add_device_record = 15,
    };
    enum Alarm { time_out = 0 };

    /// Copies a successful login reply into this controller, the player and the login token.
    void scp_rtype9_set_account_data(const Json& reply);

    /// Writes what the server answered to the attempt's login into its outcome; the result is taken after it.
    void take_login_answer(const LoginAnswer& answer);

private:
    void on_create() override;
    void on_user_event(int event) override;
    void on_alarm(int number) override;

    // Requests and their time-out.
    void scp_login_reset_defaults();
    void start_facebook_import();
    void start_registration();
    void log_in_by_email();
    void log_in_by_service();
    bool has_service_identity() const;
    void send_login(std::string_view api, QueryFields query);
    void give_up_waiting();
    UserId stored_account_in_hand() const;
    void count_upload_reply();
    void take_recycler_progress(const std::optional<RecyclerProgressAnswer>& answer);

    // The screens that an attempt comes from.
    void go_back_to_screen();
    bool resume_first_welcome();
    void close_first_welcome() const;

    // The server's answers, in login_answers.cpp.
    void take_creation_answer(const std::optional<NewAccountAnswer>& answer, bool for_upgrade);
    void refuse_account();
    bool take_over(const ServerAccountAnswer& answer, bool for_upgrade);
    void on_service_linked() override;
    void fail_login(LoginOutcome failure);
    void fail_on_server();
    void fail_without_account();

    // The login result.
    void take_result();
    void handle_failure();
    void offer_registration();
    bool log_in_to_lost_creation();
    void report_existing_account();
    void report_wrong_password();
    void report_ban();
    void upload_offline_play();
    bool needs_server_account() const;
    void admit();
    void update_record();
    void hand_over_to_player();
    void finish_import();
    void log_out();

    // New accounts and upgrades.
    void start_creation();
    void request_creation();
    void create_without_server();
    bool creation_was_lost();
    void choose_default_names();
    void make_device_record();
    void fill_new_record(int index);
    void start_fresh_save() const;
    void upgrade();
    void move_old_record();
    void finish_without_login();

    DelayedCall pending_reset;
    ReplyValue progress_data; ///< The recycler's progress, as the server last gave it during an import.
};

} // namespace wb
