#include "local_server/turns.hpp"

#include <gmock/gmock.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace wb::local {
namespace {

void wait_until_in_line(const Turns& turns, std::size_t pieces)
{
    while (turns.in_line() < pieces) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

/// Records the order in which learners' pieces take their turns, or are turned away.
class Order {
public:
    std::jthread wait_for_turn(Turns& turns, std::int64_t learner, std::string name)
    {
        return std::jthread([this, &turns, learner, name = std::move(name)] {
            const std::optional<Turns::Turn> turn = turns.take(learner);
            const std::scoped_lock lock(mutex);
            taken.push_back(turn ? name : "turned away: " + name);
        });
    }

    std::vector<std::string> so_far() const
    {
        const std::scoped_lock lock(mutex);
        return taken;
    }

private:
    mutable std::mutex mutex;
    std::vector<std::string> taken;
};

constexpr std::int64_t ana = 1, ben = 2, cai = 3, dan = 4;

// Ana's first recording is being heard and her second waits, when Ben's comes: his is heard before her second, and a
// third of hers is turned away at once.
TEST(Turns, ALearnerWhoSendsManyWaitsForHerOwn)
{
    Turns turns(4, 2);
    std::optional<Turns::Turn> first = turns.take(ana);
    ASSERT_TRUE(first);
    Order order;
    std::jthread anas_second = order.wait_for_turn(turns, ana, "ana");
    wait_until_in_line(turns, 2);
    std::jthread bens = order.wait_for_turn(turns, ben, "ben");
    wait_until_in_line(turns, 3);
    EXPECT_FALSE(turns.take(ana)) << "her share of the line";
    EXPECT_THAT(order.so_far(), testing::IsEmpty());

    first.reset();
    anas_second.join();
    bens.join();
    EXPECT_THAT(order.so_far(), testing::ElementsAre("ben", "ana"));
    EXPECT_EQ(turns.in_line(), 0u);
}

// The line is full when Cai comes: Ana, who has most in it, gives up the newest of hers that waits. Then each has one,
// and Dan, who comes next, is turned away at once.
TEST(Turns, ANewcomerToAFullLineTakesThePlaceOfHerWhoHasMost)
{
    Turns turns(3, 2);
    std::optional<Turns::Turn> first = turns.take(ana);
    Order order;
    std::jthread anas_second = order.wait_for_turn(turns, ana, "ana");
    wait_until_in_line(turns, 2);
    std::jthread bens = order.wait_for_turn(turns, ben, "ben");
    wait_until_in_line(turns, 3);
    std::jthread cais = order.wait_for_turn(turns, cai, "cai");
    for (const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
         order.so_far().empty() && std::chrono::steady_clock::now() < deadline;)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_THAT(order.so_far(), testing::ElementsAre("turned away: ana"));
    wait_until_in_line(turns, 3);
    EXPECT_FALSE(turns.take(dan));

    first.reset();
    anas_second.join();
    bens.join();
    cais.join();
    EXPECT_THAT(order.so_far(), testing::ElementsAre("turned away: ana", "ben", "cai"));
    EXPECT_EQ(turns.in_line(), 0u);
    EXPECT_TRUE(turns.take(dan));
}

// Alone in line, a learner's pieces follow one another in the order they came.
TEST(Turns, ALearnerAloneTakesHerTurnsInOrder)
{
    Turns turns(3, 3);
    std::optional<Turns::Turn> first = turns.take(ana);
    Order order;
    std::vector<std::jthread> waiting;
    for (int piece = 2; piece <= 3; ++piece) {
        waiting.push_back(order.wait_for_turn(turns, ana, std::to_string(piece)));
        wait_until_in_line(turns, static_cast<std::size_t>(piece));
    }
    first.reset();
    for (std::jthread& thread : waiting) thread.join();
    EXPECT_THAT(order.so_far(), testing::ElementsAre("2", "3"));
}

} // namespace
} // namespace wb::local
