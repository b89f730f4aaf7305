/*
 * Cuts the server's inbox text into messages and names the notification that a message raises.
 * parse_inbox takes the text apart at ",", then each entry at "|", then the content at "-".
 * notification_of picks a key by the message's type and reads the content through field, so a
 * content that is too short gives "" instead of an overrun.
 */
#include "rewards/inbox/inbox.hpp"

#include "core/numbers.hpp"
#include "core/text.hpp"

namespace wb {
namespace {

// Takes out one bracket alone; a later one stays in its entry.
void remove_first(std::string& text, char bracket)
{
    if (const std::size_t at = text.find(bracket); at != std::string::npos) text.erase(at, 1);
}

std::optional<std::string> friend_answer_key(const InboxMessage& message)
{
    if (message.field(0) != "1") return "friendreqrejected" + message.id;
    const bool came_with_reward = zero_or_value(message.field(2)) != 0;
    return (came_with_reward ? "friendcodereward" : "friendreqaccepted") + message.id;
}

std::optional<std::string> like_key(const InboxMessage& message)
{
    // With id 81 and the content "a-4-1" the key is "newlike-81-4". Field 1 has to come last,
    // because the button reads its number behind the last "-".
    const std::string_view like_type = message.field(2);
    if (like_type != "0" && like_type != "1") return std::nullopt;
    return "newlike-" + message.id + "-" + std::string(message.field(1));
}

} // namespace

std::string_view InboxMessage::field(std::size_t n) const
{
    return n < fields.size() ? std::string_view(fields[n]) : std::string_view();
}

std::vector<InboxMessage> parse_inbox(std::string_view text)
{
    std::string entries(text);
    remove_first(entries, '[');
    remove_first(entries, ']');

    std::vector<InboxMessage> messages;
    for (const std::string& entry : split_pieces(entries, ",")) {
        const std::vector<std::string> parts = split_fields(entry, '|');
        // An entry without "|" has no id and is dropped; "7|12" is kept, with an empty content.
        if (parts.size() < 2) continue;
        InboxMessage& message = messages.emplace_back();
        message.type = zero_or_int(parts[0]);
        message.id = parts[1];
        if (parts.size() > 2) {
            message.content = parts[2];
            message.fields = split_fields(message.content, '-');
        }
    }
    return messages;
}

std::optional<std::string> notification_of(const InboxMessage& message)
{
    switch (message.type) {
    case InboxMessage::friend_answer: return friend_answer_key(message);
    case InboxMessage::like: return like_key(message);
    case InboxMessage::duel_challenge: return "mgchallenge" + message.id;
    case InboxMessage::observer_request: return "veskaro" + message.id;
    default: return std::nullopt;
    }
}

} // namespace wb
