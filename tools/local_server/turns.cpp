#include "local_server/turns.hpp"

#include <utility>

namespace wb::local {

Turns::Turns(std::size_t most_in_line, std::size_t most_of_a_learner)
    : most_in_line(most_in_line), most_of_a_learner(most_of_a_learner)
{
}

Turns::Turn::Turn(Turn&& other) noexcept : turns(std::exchange(other.turns, nullptr))
{
}

Turns::Turn::~Turn()
{
    if (turns) turns->end_turn();
}

std::optional<Turns::Turn> Turns::take(std::int64_t learner)
{
    std::unique_lock lock(mutex);
    if (queued >= most_in_line || of_learner[learner] >= most_of_a_learner) {
        if (of_learner[learner] == 0) of_learner.erase(learner);
        return std::nullopt;
    }
    const std::uint64_t ticket = ++issued;
    std::deque<std::uint64_t>& hers = waiting[learner];
    hers.push_back(ticket);
    // A learner whose piece is being done rejoins the round when it ends, behind those who came meanwhile.
    if (hers.size() == 1 && working != learner) round.push_back(learner);
    ++of_learner[learner];
    ++queued;
    turn_ended.wait(lock, [&] { return !working && round.front() == learner && waiting[learner].front() == ticket; });
    working = learner;
    round.pop_front();
    waiting[learner].pop_front();
    return Turn(*this);
}

void Turns::end_turn()
{
    {
        const std::scoped_lock lock(mutex);
        const std::int64_t learner = *working;
        working.reset();
        --queued;
        if (--of_learner[learner] == 0) of_learner.erase(learner);
        if (waiting[learner].empty())
            waiting.erase(learner);
        else
            round.push_back(learner);
    }
    turn_ended.notify_all();
}

std::size_t Turns::in_line() const
{
    const std::scoped_lock lock(mutex);
    return queued;
}

} // namespace wb::local
