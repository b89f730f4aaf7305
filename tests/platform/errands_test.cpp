/*
 * Checks how errands are shared between the threads of a pool and the thread that wants their
 * results. Errands hands its work to a Workers pool and collects what comes back, while the tests
 * hold a worker at a promise to fix which errands have begun and which still queue. Whatever might
 * block runs in a second thread and is waited for with a limit, and the promise is kept before the
 * outcome is asserted.
 */
#include "platform/errands.hpp"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace wb {
namespace {

// Linux keeps niceness for each thread, so the thread's id is asked about and not the process's. A
// higher number means a lower priority.
int niceness_of_this_thread()
{
    return ::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()));
}

TEST(Workers, AnErrandGivesWayToTheThreadThatHandedItOver)
{
    const int own = niceness_of_this_thread();
    Errands<int> errands;
    const auto workers = std::make_shared<Workers>(2);
    for (int n = 0; n < 3; ++n)
        errands.start(
            Pace::background, [] { return niceness_of_this_thread(); }, workers);
    // Taken as they come: waiting would do here what no worker has begun yet.
    std::vector<int> found;
    // Gives up after 1000 tries of 10 ms, about ten seconds, so that a lost errand fails the test
    // instead of hanging it.
    for (int tries = 0; tries < 1000 && found.size() < 3; ++tries) {
        if (const std::optional<int> taken = errands.take())
            found.push_back(*taken);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(found.size(), 3U);
    for (const int worker : found) EXPECT_GT(worker, own);
    // The game's own thread keeps its place.
    EXPECT_EQ(niceness_of_this_thread(), own);
}

/// One worker, kept busy with an errand until it is released.
struct BusyWorker {
    BusyWorker()
    {
        // The shared future moves into the errand, which can then wait without touching this
        // struct. The comma makes the result an int, as Errands<int> needs.
        holding.start(
            Pace::background, [released = release.get_future().share()] { return released.wait(), 0; }, workers);
    }

    std::shared_ptr<Workers> workers = std::make_shared<Workers>(1);
    // Dropping a promise without a value also makes its future ready, so the worker is let go even
    // if a test never sets it.
    std::promise<void> release;
    Errands<int> holding;
};

TEST(Workers, AnErrandWaitedForThatNoWorkerHasBegunIsDoneByTheThreadThatWaits)
{
    BusyWorker busy;
    const std::shared_ptr<Workers>& workers = busy.workers;
    Errands<std::thread::id> waited;
    waited.start(
        Pace::background, [] { return std::this_thread::get_id(); }, workers);
    auto waiter = std::async(std::launch::async, [&waited] {
        waited.wait();
        return std::this_thread::get_id();
    });
    const bool done = waiter.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    // Comes before the assertion: a future from std::async waits for its thread when destroyed, so
    // a failed assertion would otherwise hang here.
    busy.release.set_value();
    ASSERT_TRUE(done) << "it waited behind the worker's errand";
    // The errand returns the id of the thread that ran it, which must be the waiter's and not the
    // worker's.
    EXPECT_EQ(waited.take(), waiter.get());
}

TEST(Workers, ErrandsThatGoBeforeAWorkerBeginsThemAreNeverDoneAndNotWaitedFor)
{
    BusyWorker busy;
    const std::shared_ptr<Workers>& workers = busy.workers;
    std::atomic<int> done = 0;
    auto ending = std::async(std::launch::async, [&] {
        // Lives inside the second thread's function, so that its destruction is part of what the
        // time limit measures.
        Errands<int> queued;
        for (int n = 0; n < 3; ++n)
            queued.start(
                Pace::background, [&done] { return ++done; }, workers);
    });
    const bool ended = ending.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    busy.release.set_value();
    ASSERT_TRUE(ended) << "their owner's end waited behind the worker's errand";
    busy.holding.wait();
    // The count means something only once the worker has gone past everything in its queue, so the
    // pool must be idle first.
    for (int tries = 0; tries < 10000 && workers->busy(); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_FALSE(workers->busy());
    EXPECT_EQ(done, 0) << "the worker came to them, and did them";
}

TEST(Workers, AnErrandAWorkerHasBegunRunsOnWithoutItsOwnerWaitingForIt)
{
    const auto workers = std::make_shared<Workers>(1);
    std::promise<void> release;
    std::promise<void> begun;
    std::atomic<bool> finished = false;
    auto owner = std::make_unique<Errands<int>>();
    owner->start(
        Pace::background,
        [released = release.get_future().share(), &begun, &finished] {
            begun.set_value();
            released.wait();
            finished = true;
            return 1;
        },
        workers);
    // Only from here on is the errand surely begun. Destroying the owner earlier could meet the
    // case of an errand still in the queue.
    ASSERT_EQ(begun.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    auto ending = std::async(std::launch::async, [&owner] { owner.reset(); });
    const bool ended = ending.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    // The errand is still held at the promise, so an owner that has ended by now did so without
    // its result.
    EXPECT_FALSE(finished);
    release.set_value();
    ending.wait();
    ASSERT_TRUE(ended) << "its owner's end waited for the worker";
    for (int tries = 0; tries < 10000 && workers->busy(); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(finished) << "the worker gave up what it had begun";
}

TEST(Workers, WhatIsHandedOverAsTheyCloseIsStillDone)
{
    std::atomic<int> done = 0;
    {
        Workers workers(2);
        for (int n = 0; n < 50; ++n) workers.hand_over([&done] { ++done; });
        // Which of the two holds depends on timing. A pool that is not busy must have done all
        // fifty.
        EXPECT_TRUE(workers.busy() || done == 50);
    }
    // Read after the pool's destructor has returned, which therefore has to finish what is still
    // queued.
    EXPECT_EQ(done, 50);
}

TEST(Workers, TheCoresCountedAreThoseTheProcessMayRunOn)
{
    cpu_set_t before;
    ASSERT_EQ(::sched_getaffinity(0, sizeof before, &before), 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    // Takes the first core the process may use, as core 0 need not be among them.
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (!CPU_ISSET(cpu, &before)) continue;
        CPU_SET(cpu, &one);
        break;
    }
    ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
    // Kept in a variable so that the old set of cores is back before anything is checked.
    const int held = usable_cores();
    ::sched_setaffinity(0, sizeof before, &before);
    EXPECT_EQ(held, 1);
    EXPECT_EQ(usable_cores(), CPU_COUNT(&before));
}

} // namespace
} // namespace wb
