/*
 * Turns the servers' answers into chat rows. Global rows are read from JSON text and merged into a
 * buffer that the caller keeps from answer to answer; alliance rows are built into a new list on
 * each call. The merge and the alliance reader both rely on same_message to drop repeats.
 */
#include "screens/social/chat/chat_row.hpp"

#include "server/replies/reply_value.hpp"

#include <algorithm>

namespace wb {

// Once either row has an id, the ids alone decide, so a row with an id never equals one without.
bool chat_row::same_message(const chat_row& other) const
{
    if (chat_id != 0 || other.chat_id != 0) return chat_id == other.chat_id;
    // Two messages of one second are two, unless the same player sent the same words.
    return user_id == other.user_id && timestamp == other.timestamp && text == other.text;
}

std::vector<chat_row> read_global_rows(std::string_view json, int count)
{
    std::vector<chat_row> rows;
    const std::vector<ReplyValue> items = ReplyValue::parse(json)["default"].items();
    for (const ReplyValue& item : items) {
        if (std::ssize(rows) >= count) break;
        const std::vector<ReplyValue> values = item.items();
        // Too short for the four required fields, so it is passed over and does not count towards
        // the limit. The admin mark in fifth place may be absent.
        if (values.size() < 4) continue;
        rows.push_back({.chat_id = values[0].integer64(),
                        .user_id = values[1].integer64(),
                        .text = values[2].text(),
                        .timestamp = values[3].integer64(),
                        .is_admin = values.size() > 4 && values[4].integer() == 1});
    }
    return rows;
}

void merge_global_rows(std::vector<chat_row>& buffer, const std::vector<chat_row>& rows)
{
    // Each row is checked against the buffer as it grows, so a repeat within rows is dropped too:
    // 9, 7 with 8, 8, 7 gives 9, 8, 7 after the sort.
    for (const chat_row& row : rows)
        if (std::ranges::none_of(buffer, [&](const chat_row& held) { return held.same_message(row); }))
            buffer.push_back(row);
    std::ranges::stable_sort(buffer, std::ranges::greater{}, &chat_row::chat_id);
}

std::vector<chat_row> read_alliance_rows(const std::vector<ReplyValue>& chats)
{
    std::vector<chat_row> rows;
    for (const ReplyValue& chat : chats) {
        const ReplyValue sender = chat["sender"];
        chat_row row{.user_id = chat["sender_id"].integer64(),
                     .text = chat["message"].text(),
                     .timestamp = chat["timestamp"].integer64(),
                     .sender = chat_sender{.iUID = sender["User_ID"].integer64(),
                                           .sChatName = sender["Chat_Name"].text(),
                                           .sUserName = sender["User_Name"].text(),
                                           .iLocalIconIndex = sender["Avatar_Index"].integer(),
                                           .iLevel = sender["Level"].integer()}};
        // No chat_id is read here, so it stays 0 and same_message compares sender, time and text.
        if (std::ranges::none_of(rows, [&](const chat_row& held) { return held.same_message(row); }))
            rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace wb
