/*
 * Checks the rules of a talk without running a game: friends become stars and a percentage, and
 * raw turn records become exchanges whose placeholders are filled with names.
 */
#include "minigames/conversation/conversation_rules.hpp"

#include <gtest/gtest.h>

namespace wb {

namespace {

TEST(ConversationRules, StarsAndScoreCountFriendsOutOfSixPlaces)
{
    struct Case {
        int friends, stars, score;
    };
    // The score is the rounded share of six: 4 of 6 is 66.7 and gives 67. Stars run one below the
    // friends, but not below 0.
    for (const Case& c : {Case{6, 5, 100}, Case{5, 4, 83}, Case{4, 3, 67}, Case{1, 0, 17}, Case{0, 0, 0}}) {
        EXPECT_EQ(conversation_stars(c.friends), c.stars) << c.friends;
        EXPECT_EQ(conversation_score(c.friends), c.score) << c.friends;
    }
}

TEST(ConversationRules, ATalkEndsAtItsFirstTurnWithoutRepliesAndKeepsItsTexts)
{
    using Turn = std::map<std::string, std::string>;
    const std::vector<Turn> turns{
        {{"A", "Hi, &&NPCName&&!"},
         {"B", "No"},
         {"C", "&quot;Yes&quot;"},
         {"D", "Bye"},
         {"Correct", "A"},
         {"NPC", "Hello, &amp;&amp;PlayerName&amp;&amp; &amp; friends!"}},
        {{"A", "One"}, {"B", "Two"}, {"C", "Three"}, {"D", "Four"}, {"Correct", "D"}, {"NPC", "-"}},
        {{"A", "-"}, {"B", "-"}, {"C", "-"}, {"D", "-"}, {"Correct", "A"}, {"NPC", "-"}},
        {{"A", "Late"}, {"B", "b"}, {"C", "c"}, {"D", "d"}, {"Correct", "B"}, {"NPC", "Never shown"}},
    };
    std::vector<Exchange> talk = read_exchanges(turns);
    // The third turn has only dashes as replies, so reading stops there and the playable fourth is
    // dropped.
    ASSERT_EQ(talk.size(), 2u);
    EXPECT_EQ(talk[0].options[2], "\"Yes\"");
    // The letter becomes an index from 0, so D is 3. A lone dash as the person's line becomes
    // empty text.
    EXPECT_EQ(talk[1].correct, 3);
    EXPECT_EQ(talk[1].npc_line, "");
    scp_mg_11_update_string_placeholders_in_arrays(talk, "Mia", "Rosa");
    EXPECT_EQ(talk[0].options[0], "Hi, Rosa!");
    EXPECT_EQ(talk[0].npc_line, "Hello, Mia & friends!");

    EXPECT_TRUE(read_exchanges({{{"A", "a"}, {"B", "b"}, {"C", "c"}, {"D", "d"}, {"Correct", "E"}}}).empty())
        << "a turn without a right reply cannot be played";
}

} // namespace

} // namespace wb
