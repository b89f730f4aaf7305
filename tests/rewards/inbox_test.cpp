/*
 * Checks how the inbox text is read and which notification key an entry leads to, without a server
 * or a screen. Commas separate the entries, bars separate type, id and content, and dashes split
 * the content into fields.
 */
#include "rewards/inbox/inbox.hpp"

#include <gtest/gtest.h>

namespace wb {
namespace {

TEST(Inbox, ReadsEachEntryAndLeavesOutTheShortOnes)
{
    // Five entries give four messages: "oops" has no id and is left out, while an empty content,
    // as in "7|56|", or none, as in "2|57", is kept.
    const auto messages = parse_inbox("[1|55|1-9-0,oops,7|56|,2|57,9|58|invite-3-12-40-request]");
    ASSERT_EQ(messages.size(), 4U);
    EXPECT_EQ(messages[0].type, InboxMessage::friend_answer);
    EXPECT_EQ(messages[0].id, "55");
    EXPECT_EQ(messages[0].fields, (std::vector<std::string>{"1", "9", "0"}));
    EXPECT_EQ(messages[1].id, "56");
    EXPECT_EQ(messages[2].type, InboxMessage::event);
    EXPECT_EQ(messages[2].field(0), "") << "no content at all reads as empty fields";
    EXPECT_EQ(messages[3].field(4), "request");
    EXPECT_EQ(messages[3].field(9), "") << "past the end";

    EXPECT_TRUE(parse_inbox("").empty());
    EXPECT_TRUE(parse_inbox("[]").empty());
    // A type that is no number reads as 0, and the entry stays.
    EXPECT_EQ(parse_inbox("[x|1|a]").at(0).type, 0);
}

TEST(Inbox, FriendAnswersLikesChallengesAndObserversRaiseTheirNotifications)
{
    // For type 1 the first field accepts or rejects, and a missing one rejects; a third field of 1
    // makes it a code reward. A like needs 0 or 1 in its third field.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"1|55|1-9-0", "friendreqaccepted55"},
        {"1|55|1-9", "friendreqaccepted55"},
        {"1|61|1-9-1", "friendcodereward61"},
        {"1|62|0", "friendreqrejected62"},
        {"1|63", "friendreqrejected63"},
        {"3|60|a-4-1", "newlike-60-4"},
        {"3|60|a-4-0", "newlike-60-4"},
        {"3|60|a-4-2", std::nullopt},
        {"3|60|a", std::nullopt},
        {"7|56|", "mgchallenge56"},
        {"8|57|x", "veskaro57"},
        {"5|58|cash-100", std::nullopt},
        {"11|59|x", std::nullopt},
    };
    for (const auto& [entry, key] : cases) EXPECT_EQ(notification_of(parse_inbox(entry).at(0)), key) << entry;
}

} // namespace
} // namespace wb
