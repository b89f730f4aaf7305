#pragma once

#include "accounts/sign_in_listener.hpp"
#include "runtime/object.hpp"
#include "runtime/services.hpp"
#include "server/http/continuation.hpp"
#include "server/replies/account_replies.hpp"
#include "ui/fwd.hpp"
#include "ui/panels/widgets.hpp"

#include <optional>
#include <string>

namespace wb {

/// The sign-in panel: every way into an account, and a way out as a guest. From the terminal it signs a learner in or
/// registers a new account through the login controller; from the town it turns the signed-in guest into an e-mail
/// account itself, by changing the guest's e-mail and password on the server.
class gui_simplify_login : public Kind<gui_simplify_login>, public SignInListener {
public:
    enum Event {
        open_or_close = 0,
        set_up_state = 1,
        build_widgets = 2,
        act = 3,
        proceed = 6,
        login_answered = 7,
        mark_registered = 8,
        final_confirmation = 9,
        remove_widgets = 10,
        leave = 11,
        uploads_answered = 12,
        dialog_answered = 15,
    };
    enum Alarm { reply_time_out = 0, upload_wait = 1 };
    enum Action {
        choose_facebook = 1,
        choose_google = 2,
        choose_phone = 3,
        choose_email = 4,
        send_number = 6,
        confirm_code = 7,
        back_from_code = 8,
        resend_code = 9,
        sign_in = 14,
        register_account = 15,
        forgot_password = 18,
        to_register = 20,
        to_sign_in = 21,
        ask_school_link = 22,
        link_school = 23,
    };
    enum UiState {
        phone_first = 1,
        code = 2,
        pass_through = 3,
        final_line = 7,
        email_sign_in = 8,
        email_register = 9,
        phone_change = 11,
        school_link = 12,
    };
    enum Request {
        none = -1,
        phone_status = 0,
        code_request = 1,
        code_check = 2,
        email_change = 3,
        password_change = 4,
        phone_link = 5,
        school = 6,
    };

    std::string login_type; ///< "fb" or "google" while such a service is being linked.
    std::string user_email; ///< Typed, or given by the Google sign-in.
    std::string user_gaid;  ///< Given by the Google sign-in.
    std::string user_token; ///< With it, for the server.
    bool is_busy = false;   ///< A registration from the town waits for the server.
    bool is_login_good = false;
    bool is_new_login = false;
    bool first_welcome = false; ///< A brand-new account is being made; once set, it stays.

    UiState ui_state = phone_first;
    bool from_setting = false;
    bool phone_setting = false; ///< It changes the number of the signed-in phone account.
    bool registering_guest = false;
    bool guest_link = false; ///< It links the signed-in guest to a seat that her school made.
    bool offline_upgrade = false;
    bool exit_early = false;
    bool back_to_welcome = false;
    bool proceed_to_town = true;

    std::string user_password;

    std::string user_pnumber; ///< "+", the dial code and the number.
    std::string pnum_to_draw; ///< The number as the code view shows it, in groups.
    std::string pl_otp;
    std::string tempKey;      ///< The code's, as the server gave it with the code.
    std::string permanentKey; ///< The number's, once the server took the code.
    std::string sms_link_type = "add";
    bool waiting_otp = false;
    int otp_time = 0; ///< Seconds before another code may be asked for.
    int otp_count_down = 0;

    int selected_id = 0; ///< The avatar on the account card.
    std::string mayor_name;
    std::string city_name;
    int iLvl = 0;

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_alarm(int number) override;
    void on_key_release(Key key) override;
    void on_draw_interface() override;

    void on_login_answered(SignInAnswer answer) override;
    void on_uploads_answered() override;
    void on_logged_in() override;
    void on_service_linked() override;
    void on_google_identity(std::string_view email, std::string_view google_id, std::string_view token) override;
    void on_google_refused() override;
    void on_facebook_failed() override;
    std::string_view chosen_way() const override { return login_type; }

    void open();
    void close();
    void enter_state();
    void go_to(UiState state);
    void build();
    void build_choice();
    void build_code();
    void add_other_ways(double top);
    void build_sign_in();
    void build_register();
    void add_leave_button(bool arrow_for_a_guest = true);
    void build_phone_change();
    void add_close_button();
    Vec2 size() const;

    bool is_blocked() const;
    void run_action();
    void take_boxes();
    bool check_credentials(bool with_confirmation);
    void show_error(std::string_view title, std::string_view body);
    void time_out();

    /// One request of the panel's own at a time: it waits for the answer, which `take` is handed while the request is
    /// the one sent last.
    template <class Answer>
    Continuation awaiting(Request request, void (gui_simplify_login::*take)(const std::optional<Answer>&))
    {
        const int sent = begin_wait(request);
        return on_answer<Answer>(self(), [this, take, sent](const std::optional<Answer>& answer) {
            if (end_wait(sent)) (this->*take)(answer);
        });
    }
    int begin_wait(Request request);
    bool end_wait(int sent);

    void add_social_buttons(double row_y, double first_x, double spacing);
    void sign_in_by_facebook();
    void sign_in_by_google();
    void continue_with_google();
    void sign_in_by_email();
    void register_by_email();
    void register_this_guest();
    void send_email_change();
    void take_email_change(const std::optional<Acknowledgement>& answer);
    void take_password_change(const std::optional<Acknowledgement>& answer);
    void answer_login();
    void go_on();
    void mark_as_registered();
    void confirm_last();
    void leave_panel();

    // The school link.
    void build_school_link();
    void ask_before_school_link();
    void link_to_school();
    void take_school_link(const std::optional<Acknowledgement>& answer);
    void take_seat_in_record();
    void send_school_link();
    void wait_for_uploads();

    // The phone number and its one-time code, in gui_simplify_login_phone.cpp.
    void send_phone_number();
    void take_phone_status(const std::optional<PhoneAnswer>& answer);
    void ask_for_code();
    void take_code_request(const std::optional<PhoneAnswer>& answer);
    void tick_countdown();
    void send_code();
    void take_code_check(const std::optional<PhoneAnswer>& answer);
    void take_phone_link(const std::optional<PhoneAnswer>& answer);
    void take_number_change(const std::optional<PhoneAnswer>& answer);
    void sign_in_by_phone();

    Request http_callback = none; ///< The request sent last.
    int requests_sent = 0;        ///< Counts them, so that an answer to one sent before it is told apart.
    int email_tries = 0;
    int school_tries = 0;
    bool waiting_for_uploads = false;
    bool ui_can_through = false; ///< Lets one action past the dialog that asked for it.
    bool closed = true;
    bool back_to_prologue = false;
    bool last_confirm = false;
    double content_alpha = 0;

    Widgets widgets;
    Ref<p_btn_text_box> email_box;
    Ref<p_btn_text_box> password_box;
    Ref<p_btn_text_box> confirm_box;
    Ref<p_btn_text_box> dial_box;
    Ref<p_btn_text_box> number_box;
    Ref<p_btn_text_box> otp_box;
    Ref<> resend_button;
    DelayedCall countdown;
};

} // namespace wb
