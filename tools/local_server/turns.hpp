#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>

namespace wb::local {

/// Slow work that is done one piece at a time, as the ear hearing a recording or the voice saying a text. The
/// learners whose work waits take their turns in a round, so that one who sends many waits for her own pieces and for
/// nobody else's. Every piece waits on one of the server's few threads, so a learner has a few in line at most and all
/// of them together fewer than the threads: beyond that a piece is turned away at once, and every request that needs
/// no turn is still answered.
class Turns {
public:
    Turns(std::size_t most_in_line, std::size_t most_of_a_learner);

    /// Held while the work is done; the next in the round goes on when it ends.
    class Turn {
    public:
        Turn(Turn&& other) noexcept;
        Turn& operator=(Turn&&) = delete;
        ~Turn();

    private:
        friend class Turns;
        explicit Turn(Turns& turns) : turns(&turns) {}
        Turns* turns;
    };

    /// Waits for the learner's turn; none, at once, when her share of the line is full, or the line is and nobody has
    /// more in it than she would. When the line is full, she who has most in it gives up the newest of hers that
    /// waits, whose take() then returns none.
    std::optional<Turn> take(std::int64_t learner);

    /// The pieces being done or waiting.
    std::size_t in_line() const;

private:
    void end_turn();

    /// Calls off the newest piece that waits of the learner with most in line, if she has more than `newcomers`.
    bool call_off_for(std::size_t newcomers);

    const std::size_t most_in_line;
    const std::size_t most_of_a_learner;
    mutable std::mutex mutex;
    std::condition_variable turn_ended;
    std::uint64_t issued = 0;
    std::map<std::int64_t, std::deque<std::uint64_t>> waiting; ///< Each learner's pieces, by the order they came.
    std::deque<std::int64_t> round;                            ///< Learners with pieces waiting, by turn.
    std::map<std::int64_t, std::size_t> of_learner;            ///< Each learner's pieces in line.
    std::size_t queued = 0;
    std::optional<std::int64_t> working; ///< Whose piece is being done.
    std::set<std::uint64_t> called_off;  ///< Pieces given up for a newcomer, until their take() returns.
};

} // namespace wb::local
