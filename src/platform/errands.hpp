#pragma once

#include <semaphore.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <functional>
#include <future>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace wb {

/// Has the calling thread give way to the game's own whenever both want a core: what it does can wait a frame, and the
/// frame cannot.
void yield_to_the_game();

/// The cores that the process may run on, which a machine's count overstates when the process is held to some of them.
int usable_cores();

/// Where slow work is done: on other threads, or, under a virtual clock, when its result is first asked for.
enum class Pace { background, lockstep };

/// Threads kept for many small errands, such as the pictures a town orders all at once. A thread of its own for
/// each errand costs the game's thread milliseconds to start while the graphics driver's threads are busy with the
/// process's memory: a thousand objects' fifty pictures held it up for a fifth of a second. The threads start with
/// the first errand, and another whenever more errands wait than threads are idle, up to the most; what is handed over
/// when they are asked to stop is still done.
///
/// The game's thread hands errands over and asks whether any is left without waiting for a worker: a condition
/// variable's signal waits for the workers it woke before to run, and one that gives way may wait long for its core, so
/// the workers are woken by a semaphore, and the errands left are counted apart.
class Workers {
public:
    explicit Workers(int threads) : most(std::max(threads, 1)) { ::sem_init(&ready, 0, 0); }
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    ~Workers()
    {
        for (std::size_t n = 0; n < threads.size(); ++n) ::sem_post(&ready);
        for (std::thread& thread : threads) thread.join();
        ::sem_destroy(&ready);
    }

    /// Whether any errand is waiting or under way.
    bool busy() const { return left.load(std::memory_order_acquire) > 0; }

    void hand_over(std::function<void()> work)
    {
        left.fetch_add(1, std::memory_order_relaxed);
        {
            const std::scoped_lock lock(mutex);
            waiting.push_back(std::move(work));
            if (waiting.size() > idle && static_cast<int>(threads.size()) < most)
                threads.emplace_back([this] { serve(); });
        }
        ::sem_post(&ready);
    }

private:
    void serve()
    {
        yield_to_the_game();
        for (;;) {
            {
                const std::scoped_lock lock(mutex);
                ++idle;
            }
            while (::sem_wait(&ready) != 0) {
                // Woken by a signal before a post: it waits again.
            }
            std::function<void()> work;
            {
                const std::scoped_lock lock(mutex);
                --idle;
                // Each errand posts once, and so does each thread as they close: with none left, this post is one of
                // the latter.
                if (waiting.empty()) return;
                work = std::move(waiting.front());
                waiting.pop_front();
            }
            work();
            work = nullptr; // What it holds goes before it counts as done.
            left.fetch_sub(1, std::memory_order_release);
        }
    }

    const int most;
    std::mutex mutex;
    sem_t ready{};
    std::deque<std::function<void()>> waiting;
    std::vector<std::thread> threads;
    std::size_t idle = 0;
    std::atomic<int> left = 0; ///< Errands waiting or under way.
};

/// Slow work kept off the game's thread. Results come back in the order of asking, whenever the owner looks. The work
/// must touch nothing of the game and own all it uses: a worker may still be doing it after its owner has gone.
template <class Result>
class Errands {
public:
    Errands() = default;
    Errands(Errands&&) noexcept = default;
    Errands& operator=(Errands&&) noexcept = default;
    /// Its results are for nobody now. What no worker has begun is never done, rather than held up for behind the
    /// errands queued before it, and what a worker has begun goes on without being waited for: a worker gives way to
    /// the game's thread, so on a busy machine that wait lasted up to a third of a second. A thread of its own is
    /// waited for.
    ~Errands()
    {
        for (Errand& errand : running)
            if (errand.job) errand.job->call_off();
    }

    /// In the background, on those workers when given, else on a thread of its own.
    template <class Work>
    void start(Pace pace, Work work, const std::shared_ptr<Workers>& workers = nullptr)
    {
        if (pace != Pace::background || !workers) {
            running.push_back(
                {std::async(pace == Pace::background ? std::launch::async : std::launch::deferred, work)});
            return;
        }
        auto job = std::make_shared<Job>(std::packaged_task<Result()>(std::move(work)));
        running.push_back({job->task.get_future(), true, workers, job});
        workers->hand_over([job] { job->run(); });
    }

    /// The results of all that was started so far will be thrown away.
    void abandon()
    {
        for (Errand& errand : running) errand.wanted = false;
    }

    /// Returns once all that was started so far is done. What no worker has begun yet is done here and now, rather than
    /// after the errands queued before it and at a worker's lower rank.
    void wait()
    {
        for (Errand& errand : running) {
            if (errand.job) errand.job->run();
            errand.result.wait();
        }
    }

    bool busy() const { return !running.empty() && running.back().wanted; }

    /// Whether nothing it started is still being done, wanted or not. What waits for its result to be asked for is not
    /// being done.
    bool idle() const
    {
        return std::ranges::all_of(running, [](const Errand& errand) {
            return errand.result.wait_for(std::chrono::seconds(0)) != std::future_status::timeout;
        });
    }

    /// What the other was doing goes on as this one's, after all that this one has started: its results come in that
    /// order, and what was abandoned stays so.
    void follow_with(Errands&& later)
    {
        std::ranges::move(later.running, std::back_inserter(running));
        later.running.clear();
    }

    std::optional<Result> take()
    {
        while (!running.empty() &&
               running.front().result.wait_for(std::chrono::seconds(0)) != std::future_status::timeout) {
            Errand done = std::move(running.front());
            running.pop_front();
            if (done.wanted) return done.result.get();
        }
        return std::nullopt;
    }

private:
    /// Work that runs once, on whichever thread comes to it first.
    struct Job {
        explicit Job(std::packaged_task<Result()> task) : task(std::move(task)) {}

        void run()
        {
            if (!taken.exchange(true)) task();
        }

        /// Whether it was called off before any thread took it: then none will.
        bool call_off() { return !taken.exchange(true); }

        std::packaged_task<Result()> task;
        std::atomic<bool> taken = false;
    };

    struct Errand {
        std::future<Result> result;
        bool wanted = true;
        std::shared_ptr<Workers> workers; ///< Kept until the work is done or called off.
        std::shared_ptr<Job> job;         ///< On the workers.
    };

    std::deque<Errand> running;
};

} // namespace wb
