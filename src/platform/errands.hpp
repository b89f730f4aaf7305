#pragma once

#include <deque>
#include <future>
#include <optional>

namespace wb {

/// Where slow work is done: on other threads, or, under a virtual clock, when its result is first asked for.
enum class Pace { background, lockstep };

/// Slow work kept off the game's thread. Results come back in the order of asking, whenever the owner looks. The work
/// must touch nothing of the game; destruction waits for it.
template <class Result>
class Errands {
public:
    template <class Work>
    void start(Pace pace, Work work)
    {
        running.push_back({std::async(pace == Pace::background ? std::launch::async : std::launch::deferred, work)});
    }

    /// The results of all that was started so far will be thrown away.
    void abandon()
    {
        for (Errand& errand : running) errand.wanted = false;
    }

    /// Returns once all that was started so far is done.
    void wait()
    {
        for (Errand& errand : running) errand.result.wait();
    }

    bool busy() const { return !running.empty() && running.back().wanted; }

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
    struct Errand {
        std::future<Result> result;
        bool wanted = true;
    };

    std::deque<Errand> running;
};

} // namespace wb
