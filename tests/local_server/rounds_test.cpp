#include "local_server/rounds.hpp"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace wb::local {
namespace {

/// Takes what Rounds gives until it gives nothing, as "sender:work".
std::vector<std::string> taken(Rounds<int>& rounds)
{
    std::vector<std::string> given;
    while (const auto next = rounds.next()) given.push_back(next->first + ":" + std::to_string(next->second));
    return given;
}

// Ana sends five requests before Ben and Cai send theirs: they take turns, and Ana has two under way at most.
TEST(Rounds, SendersTakeTurnsAndAFewEachAtOnce)
{
    Rounds<int> rounds(3, 2);
    for (int work = 1; work <= 5; ++work) rounds.add("ana", work);
    rounds.add("ben", 1);
    rounds.add("cai", 1);
    EXPECT_THAT(taken(rounds), testing::ElementsAre("ana:1", "ben:1", "cai:1")) << "three at once";
    rounds.done("ben");
    rounds.done("cai");
    EXPECT_THAT(taken(rounds), testing::ElementsAre("ana:2")) << "two of hers at once";
    rounds.done("ana");
    rounds.add("ben", 2);
    EXPECT_THAT(taken(rounds), testing::ElementsAre("ana:3", "ben:2")) << "ben comes after her turn";
}

// Every place is taken when Ben comes: the newest of the requests that wait, of her who has most, is taken back, and
// nobody gives up her only one.
TEST(Rounds, SheWhoHasMostWaitingGivesUpHerNewest)
{
    Rounds<int> rounds(1, 1);
    rounds.add("ana", 1);
    ASSERT_TRUE(rounds.next());
    EXPECT_EQ(rounds.take_back_a_share(), std::nullopt) << "nothing waits";
    for (int work = 2; work <= 4; ++work) rounds.add("ana", work);
    rounds.add("cai", 1);
    EXPECT_EQ(rounds.take_back_a_share(), 4);
    EXPECT_EQ(rounds.take_back_a_share(), 3);
    EXPECT_EQ(rounds.take_back_a_share(), std::nullopt) << "each has one waiting";
    rounds.done("ana");
    EXPECT_THAT(taken(rounds), testing::ElementsAre("ana:2"));
}

} // namespace
} // namespace wb::local
