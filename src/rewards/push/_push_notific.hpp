#pragma once

#include "rewards/fwd.hpp"
#include "runtime/object.hpp"
#include "town/town_listener.hpp"

#include <map>
#include <string>

namespace wb {

/// What the device's push service reports: a failure, the device's registration, or a message.
struct PushCallback {
    int status = 0; ///< 0 for a failure.
    std::string error;
    std::string type; ///< "register" for a registration.
    std::string reg_id;
    std::string data; ///< A message's JSON text.
};

/// Takes the push service's reports for the whole run: it keeps the device's registration, which the town sends to the
/// server, and turns each message into a pending reward, whose popup opens once the town has loaded. This desktop has
/// no push service, so only tests report to it.
class _push_notific : public Kind<_push_notific>, public TownListener {
public:
    using enum push_event::Event;

    void on_town_started() override { user_event(show_rewards); }

    std::map<std::string, bool> map_push_rewards;    ///< Each push reward key, and whether it waits for its popup.
    std::map<std::string, std::string> payload_data; ///< The details of the keys that carry some, as JSON text.

    // The local notification to schedule, which only the developers' prompts fill in.
    double pn_fireTime = 0;
    std::string pn_fireTimeStr;
    std::string pn_title;
    std::string pn_message;
    std::string pn_data;

    /// The push service's callback.
    void take(const PushCallback& callback);

    /// One answer of the developers' prompts, from the first (the delay) to the last (the message).
    void take_prompt_answer(int prompt, const std::string& answer);

private:
    void on_create() override;
    void on_user_event(int event) override;

    void take_message(const std::string& data);
    void open_popups();
    void open_prompt(int prompt);
    void schedule_local_notification();
};

} // namespace wb
