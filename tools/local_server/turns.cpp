/*
 * Admits pieces of work one at a time, going round the learners and taking each one's pieces in
 * order of arrival. take() queues a ticket and sleeps until that ticket heads its learner's queue,
 * the learner heads the round and nobody is working, or until the ticket is called off. The Turn
 * it returns calls end_turn() when destroyed, which frees the place and wakes the sleepers. One
 * mutex guards the shared state.
 */
#include "local_server/turns.hpp"

#include <algorithm>
#include <utility>

namespace wb::local {

Turns::Turns(std::size_t most_in_line, std::size_t most_of_a_learner)
    : most_in_line(most_in_line), most_of_a_learner(most_of_a_learner)
{
}

// The moved-from Turn is left null, so its destructor does not end the turn a second time.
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
    const auto hers_in_line = [&](std::int64_t whose) {
        const auto found = of_learner.find(whose);
        return found == of_learner.end() ? std::size_t{0} : found->second;
    };
    if (hers_in_line(learner) >= most_of_a_learner) return std::nullopt;
    // With the line full, a newcomer who has 1 piece in it passes 2: a learner with 3 gives one
    // up, one with 2 does not.
    if (queued >= most_in_line && !call_off_for(hers_in_line(learner) + 1)) return std::nullopt;
    const std::uint64_t ticket = ++issued;
    std::deque<std::uint64_t>& hers = waiting[learner];
    hers.push_back(ticket);
    // A learner whose piece is being done rejoins the round when it ends, behind those who came meanwhile.
    if (hers.size() == 1 && working != learner) round.push_back(learner);
    ++of_learner[learner];
    ++queued;
    turn_ended.wait(lock, [&] {
        return called_off.contains(ticket) ||
               (!working && round.front() == learner && waiting[learner].front() == ticket);
    });
    // call_off_for() has already taken this piece out of the queue and the counts, so just the
    // mark is left to clear.
    if (called_off.erase(ticket) != 0) return std::nullopt;
    working = learner;
    round.pop_front();
    waiting[learner].pop_front();
    return Turn(*this);
}

bool Turns::call_off_for(std::size_t newcomers)
{
    std::optional<std::int64_t> most;
    for (const auto& [learner, pieces] : waiting)
        if (!pieces.empty() && of_learner[learner] > newcomers && (!most || of_learner[learner] > of_learner[*most]))
            most = learner;
    if (!most) return false;
    std::deque<std::uint64_t>& pieces = waiting[*most];
    called_off.insert(pieces.back());
    pieces.pop_back();
    if (pieces.empty()) {
        waiting.erase(*most);
        std::erase(round, *most);
    }
    if (--of_learner[*most] == 0) of_learner.erase(*most);
    --queued;
    turn_ended.notify_all();
    return true;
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
    // The sleepers share one condition variable, so waking a single one could miss the ticket
    // whose turn it is.
    turn_ended.notify_all();
}

std::size_t Turns::in_line() const
{
    const std::scoped_lock lock(mutex);
    return queued;
}

} // namespace wb::local
