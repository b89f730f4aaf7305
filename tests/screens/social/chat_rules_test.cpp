/*
 * Checks the chat's rules as plain functions on fixed input, with no device or server: where a
 * long line breaks, how an age is worded, which messages are refused, and how rows are read from
 * an answer and merged.
 */
#include "screens/social/chat/chat_row.hpp"
#include "screens/social/chat/chat_rules.hpp"

#include "server/replies/reply_value.hpp"

#include <gtest/gtest.h>

namespace wb {
namespace {

// The '#' takes the place of a blank, so the length stays the same. The blank may lie before or
// after the limit, here at index 19, 31 or 37, and 42 letters without a blank stay whole.
TEST(ChatRules, ALongMessageBreaksOnceAtTheBlankNearestItsThirtySecondLetter)
{
    const struct {
        std::string message, sent;
    } cases[] = {
        {"abcdefghijklmnopqrstuvwxyzabcdef", "abcdefghijklmnopqrstuvwxyzabcdef"}, // 32: unchanged
        {"abcdefghijklmnopqrstuvwxyzabcde fghijklm", "abcdefghijklmnopqrstuvwxyzabcde#fghijklm"},
        {"abcdefghijklmnopqrs uvwxyzabcdefghijklmnop", "abcdefghijklmnopqrs#uvwxyzabcdefghijklmnop"},
        {"abcdefghijklmnopqrstuvwxyzabcdefghijk mnopq", "abcdefghijklmnopqrstuvwxyzabcdefghijk#mnopq"},
        {"abcdefghijklmnopqrstuvwxyzabcdefghijklmnop", "abcdefghijklmnopqrstuvwxyzabcdefghijklmnop"},
        {"äöüäöüäöüäöüäöüäöüäöüäöüäöüäöüä öü", "äöüäöüäöüäöüäöüäöüäöüäöüäöüäöüä#öü"}, // letters, not bytes
    };
    for (const auto& [message, sent] : cases) EXPECT_EQ(break_chat_line(message), sent) << message;
}

// A label keeps the largest whole unit and drops the rest: 303 seconds give 5 min, 3900 give 1 h.
TEST(ChatRules, AgeLabels)
{
    EXPECT_EQ(chat_age_label(59), "59sec ago");
    EXPECT_EQ(chat_age_label(65 * 60), "1 h ago");
    EXPECT_EQ(chat_age_label(5 * 60 + 3), "5 min ago");
    EXPECT_EQ(chat_age_label(3 * 86400 + 7), "3 days ago");
    EXPECT_EQ(chat_age_label(-20), "0sec ago") << "a clock a little ahead of the server's";
}

// Capitals do not hide an unkind word, and "mia@example" counts as a contact without a domain
// ending. Markup and emoji are no ground for refusal.
TEST(ChatRules, TheFilterKeepsContactsAndUnkindWordsOut)
{
    const struct {
        std::string message;
        ChatRefusal refusal;
    } cases[] = {
        {"I like your park", ChatRefusal::none},
        {"My father builds houses", ChatRefusal::none},
        {"   ", ChatRefusal::empty},
        {"visit www.example.org", ChatRefusal::contact},
        {"write to me at mia@example", ChatRefusal::contact},
        {"call 555 123 4567", ChatRefusal::contact},
        {"You are STUPID", ChatRefusal::unkind},
        {"<b>hi</b> 😀😀😀", ChatRefusal::none},
        {std::string(65, 'a'), ChatRefusal::too_long},
    };
    for (const auto& [message, refusal] : cases) EXPECT_EQ(chat_refusal(message), refusal) << message;
}

TEST(ChatRows, RowsOfOneAnswerAfterAnotherStayOnceAndNewestFirst)
{
    std::vector<chat_row> buffer;
    merge_global_rows(buffer, read_global_rows(R"([[3,7,"c",300,0],[2,8,"b",300,0],[1,7,"a",299,0]])", 3));
    // Rows 3 and 2 are already in the buffer, so only 4 is added, at the front. Row 1 stays
    // although this answer no longer holds it.
    merge_global_rows(buffer, read_global_rows(R"([[4,8,"d",301,0],[3,7,"c",300,0],[2,8,"b",300,0]])", 3));
    // An unreadable answer yields no rows and leaves the buffer as it was.
    merge_global_rows(buffer, read_global_rows("not json", 5));
    std::vector<std::int64_t> ids;
    for (const chat_row& row : buffer) ids.push_back(row.chat_id);
    EXPECT_EQ(ids, (std::vector<std::int64_t>{4, 3, 2, 1}));
    // Rows are also read from under a "default" key, and asking for 9 where one exists gives just
    // that one.
    EXPECT_EQ(read_global_rows(R"({"default": [[1,7,"a",1,0]]})", 9).size(), 1u) << "a count above the rows";

    // Alliance messages of one second are two, unless one player sent the same words twice.
    const ReplyValue answer = ReplyValue::parse(R"([
        {"sender_id": 7, "message": "hi", "timestamp": 50, "sender": {"Chat_Name": "Leo"}},
        {"sender_id": 8, "message": "hi", "timestamp": 50, "sender": {"Chat_Name": "Mia"}},
        {"sender_id": 7, "message": "hi", "timestamp": 50, "sender": {"Chat_Name": "Leo"}}])");
    // The bare array is reached through "default" after parsing. Its third row repeats the first
    // in sender, words and second, so three rows become two.
    EXPECT_EQ(read_alliance_rows(answer["default"].items()).size(), 2u);
}

} // namespace
} // namespace wb
