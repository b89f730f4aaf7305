#pragma once

#include "runtime/values.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wb {

/// Who sent a chat message, as a bubble and the sender's card show her.
struct chat_sender {
    UserId iUID = 0;
    std::string sChatName; ///< The mayor.
    std::string sUserName; ///< The town.
    int iLocalIconIndex = 0;
    int iLevel = 0;
};

/// One message of either chat. A global message has its server's id; an alliance message is known by its sender,
/// time and text, and brings its sender along.
struct chat_row {
    std::int64_t chat_id = 0;
    UserId user_id = 0;
    std::string text; ///< "#" breaks the line.
    std::int64_t timestamp = 0;
    bool is_admin = false;
    std::optional<chat_sender> sender;

    /// Whether the two are one message.
    bool same_message(const chat_row& other) const;
};

class ReplyValue;

/// The rows of a global answer: its text holds a JSON array of [chat id, sender, text, time, is admin]. At most
/// `count` of them; none when the text is no JSON.
std::vector<chat_row> read_global_rows(std::string_view json, int count);

/// Adds the rows the buffer lacks, and keeps it the newest first, by chat id, however the answers came.
void merge_global_rows(std::vector<chat_row>& buffer, const std::vector<chat_row>& rows);

/// The alliance's messages as its answer lists them, each once.
std::vector<chat_row> read_alliance_rows(const std::vector<ReplyValue>& chats);

} // namespace wb
