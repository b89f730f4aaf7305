#pragma once

#include "runtime/object.hpp"
#include "runtime/services.hpp"
#include "screens/login/sign_up_parts.hpp"
#include "server/http/continuation.hpp"
#include "server/replies/account_replies.hpp"
#include "ui/panels/p_window.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace wb {

/// The parent of the panels that turn the current guest into an e-mail account, most of them with the address and
/// the password typed twice in the same three boxes; each panel words its own refusals. A guest the server knows keeps
/// her id, town and progress: the address is checked, then her e-mail and then her password are replaced, and each is
/// written on the device only once the server has taken it; she stops being a guest only when both were taken. A
/// guest known only to the device is handed to the login controller, which makes her server account first.
class p_guest_registration : public Kind<p_guest_registration, p_window> {
protected:
    /// Both were taken: the guest is an e-mail account now.
    virtual void on_registered() {}

    /// The server said no, or never answered; the key explains it. Nothing that was refused is kept.
    virtual void on_refused(std::string_view /*body*/) {}

    /// The login controller took over the registration of a device-only guest.
    virtual void on_handed_to_login() {}

    /// The panel's own row of choices, under the three boxes.
    virtual void add_buttons() {}

    /// Zavu or Dove says what to type, the three boxes come, empty each time, and then the panel's buttons; nothing
    /// happens while they stand or once the panel is closing. A panel that asks for more has boxes of its own.
    void add_boxes();
    /// As the panel closes.
    void drop_boxes();

    /// What stands in the boxes: the e-mail address, the password and the password again.
    struct Typed {
        std::string email;
        std::string password;
        std::string again;
    };
    Typed typed() const;

    /// Starts it: `password` as typed.
    void register_current_guest(const std::string& email, const std::string& password);

    bool is_waiting() const { return waiting; }

    AccountBoxes boxes;

private:
    void hand_to_login(const std::string& email, const std::string& password);
    void take_address_check(const std::optional<EmailCheckAnswer>& answer);
    void replace_email();
    void take_email_reply(const std::optional<Acknowledgement>& answer);
    void replace_password(const std::string& old_digest);
    void take_password_reply(const std::optional<Acknowledgement>& answer);
    void mark_registered() const;
    void wait_for(Continuation answer, std::string_view api, const QueryFields& query);
    void stop(std::string_view body);

    std::string new_email;
    std::string new_digest;
    bool waiting = false;
    DelayedCall give_up;
};

} // namespace wb
