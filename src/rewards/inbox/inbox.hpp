#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The server's inbox, as the town's poll receives it: "[" entries joined by "," "]", each "type|id|content", the
// content's own fields joined by "-". These rules read it; the poll and the screens that show a message act on it.

namespace wb {

/// One message of the inbox.
struct InboxMessage {
    enum Type {
        friend_answer = 1, ///< An answer to the learner's friend request.
        event = 2,
        like = 3,
        recycler_reset = 4,
        server_reward = 5,
        ban = 6,
        duel_challenge = 7,
        observer_request = 8,
        alliance = 9,
        gift = 10,
    };

    int type = 0; ///< 0 when the server sent no number.
    std::string id;
    std::string content;             ///< As it came.
    std::vector<std::string> fields; ///< The content at its "-".

    /// The content's field `n`, or "" where the message is shorter.
    std::string_view field(std::size_t n) const;
};

/// The messages of an inbox text in their order. An entry with fewer than two fields is left out.
std::vector<InboxMessage> parse_inbox(std::string_view text);

/// The notification that a friend answer, a like, a duel challenge or an observer request raises, if any.
std::optional<std::string> notification_of(const InboxMessage& message);

} // namespace wb
