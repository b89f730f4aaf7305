#pragma once

#include "rewards/fwd.hpp"
#include "rewards/inbox/inbox.hpp"
#include "runtime/object.hpp"
#include "server/replies/inbox_replies.hpp"
#include "ui/fwd.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace wb {

/// Asks the server every 30 s what has happened to the learner while her own town runs: new visitors, followers and
/// friend requests, a login on another device, and the inbox, whose messages become notifications, rewards, alliance
/// news, a reset of the questions or a logout. Event messages are looked up one after another. The town makes it and
/// takes it away.
class _ping : public Kind<_ping>, public InboxPoller {
public:
    enum Event {
        no_work = 4, ///< Status updates and the alliance dialogs answer here.
        event_states = 7,
        alliance_dialog_closed = 9, ///< Opens the next alliance dialog that waits.
    };
    enum Alarm { poll = 0 };

    Seconds ping_time = 30s;
    std::vector<std::string> message_id;               ///< The event messages of the current inbox, in its order.
    std::size_t m_index = 0;                           ///< The one whose detail is being fetched.
    std::map<std::string, std::string> event_stat;     ///< Event message id to "pre", "present" or "post".
    std::map<std::string, std::string> event_map;      ///< "newevent" or "eventend" and an id, to "read".
    std::vector<std::string> error_message_id;         ///< Messages whose handling failed; skipped from now on.
    std::map<std::string, std::string> friend_answers; ///< A friend's answer's message id to "id-status", by its entry.
    std::vector<std::string> waiting_dialogs; ///< Text keys of alliance news behind the dialog that shows, or a game.

private:
    void on_create() override;
    void on_user_event(int event) override;
    void on_alarm(int number) override;
    void on_step() override;

    void send_poll();
    void take_poll(const PollAnswer& poll);
    void log_out_for_other_device();
    void take_chat_ban(const PollAnswer& poll) const;
    void count_social(std::string_view kind, int count);
    void read_messages(const std::string& messages);
    void read_message(const InboxMessage& message);
    void take_reward(const InboxMessage& message);
    void take_ban(const InboxMessage& message);
    void take_alliance_message(const InboxMessage& message);
    void show_alliance_dialog(const std::string& text_key);
    void show_next_alliance_dialog();
    void take_gift(const InboxMessage& message);
    void ask_detail();
    void take_detail(const std::optional<MessageDetailAnswer>& answer);
    void show_event_states();
    void mark_handled(const std::string& id);

    Ref<gui_alliance_info_dialog> alliance_dialog;
    bool next_dialog_due = false;
    bool b_is_banned = false; ///< As the last poll said.
};

} // namespace wb
