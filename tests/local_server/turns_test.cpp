#include "local_server/turns.hpp"

#include <gmock/gmock.h>

#include <string>
#include <thread>
#include <vector>

namespace wb::local {
namespace {

void wait_until_in_line(const Turns& turns, std::size_t pieces)
{
    while (turns.in_line() < pieces) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Ana's first recording is being heard and her second waits, when Ben's comes: his is heard before her second, and
// neither a third of hers nor one more beyond the line waits at all.
TEST(Turns, ALearnerWhoSendsManyWaitsForHerOwn)
{
    constexpr std::int64_t ana = 1, ben = 2, cai = 3;
    Turns turns(3, 2);
    std::optional<Turns::Turn> first = turns.take(ana);
    ASSERT_TRUE(first);

    std::mutex order_mutex;
    std::vector<std::string> order;
    const auto wait_for_turn = [&](std::int64_t learner, const char* name) {
        return std::jthread([&, learner, name] {
            const std::optional<Turns::Turn> turn = turns.take(learner);
            const std::scoped_lock lock(order_mutex);
            order.push_back(turn ? name : std::string("turned away: ") + name);
        });
    };
    std::jthread anas_second = wait_for_turn(ana, "ana");
    wait_until_in_line(turns, 2);
    std::jthread bens = wait_for_turn(ben, "ben");
    wait_until_in_line(turns, 3);

    EXPECT_FALSE(turns.take(ana)) << "her share of the line";
    EXPECT_FALSE(turns.take(cai)) << "the whole line";
    EXPECT_THAT(order, testing::IsEmpty());

    first.reset();
    anas_second.join();
    bens.join();
    EXPECT_THAT(order, testing::ElementsAre("ben", "ana"));
    EXPECT_EQ(turns.in_line(), 0u);
    EXPECT_TRUE(turns.take(cai));
}

// Alone in line, a learner's pieces follow one another in the order they came.
TEST(Turns, ALearnerAloneTakesHerTurnsInOrder)
{
    Turns turns(3, 3);
    std::optional<Turns::Turn> first = turns.take(1);
    std::mutex order_mutex;
    std::vector<int> order;
    std::vector<std::jthread> waiting;
    for (int piece = 2; piece <= 3; ++piece) {
        waiting.emplace_back([&, piece] {
            const std::optional<Turns::Turn> turn = turns.take(1);
            const std::scoped_lock lock(order_mutex);
            order.push_back(turn ? piece : -piece);
        });
        wait_until_in_line(turns, static_cast<std::size_t>(piece));
    }
    first.reset();
    for (std::jthread& thread : waiting) thread.join();
    EXPECT_THAT(order, testing::ElementsAre(2, 3));
}

} // namespace
} // namespace wb::local
