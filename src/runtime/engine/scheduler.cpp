/*
 * Holds delayed calls in a map ordered by id, and since ids only grow, walking it follows the
 * order of scheduling. `advance` first counts down and collects the due ids, then runs them,
 * because a call may add or cancel others.
 */
#include "runtime/engine/scheduler.hpp"

#include "runtime/engine/game.hpp"
#include "runtime/engine/guarded.hpp"

namespace wb {

int Scheduler::add(InstanceId owner, Seconds delay, std::function<void()> run)
{
    // At least one frame, so a delay of 0 runs in the next frame and not in this one.
    calls[next_id] = {owner, std::max(1, frames_in(delay)), frame_count(), std::nullopt, std::move(run)};
    return next_id++;
}

Scheduler::Call* Scheduler::find(int id)
{
    const auto found = calls.find(id);
    return found == calls.end() ? nullptr : &found->second;
}

void Scheduler::cancel_owner(InstanceId owner)
{
    std::erase_if(calls, [owner](const auto& entry) { return entry.second.owner == owner; });
}

void Scheduler::cancel_group(int group)
{
    // A call without a group equals no number, so it is never cancelled here.
    std::erase_if(calls, [group](const auto& entry) { return entry.second.group == group; });
}

std::vector<int> Scheduler::calls_of(InstanceId owner) const
{
    std::vector<int> ids;
    for (const auto& [id, call] : calls)
        if (call.owner == owner) ids.push_back(id);
    return ids;
}

void Scheduler::advance()
{
    std::vector<int> due;
    for (auto& [id, call] : calls)
        if (call.born != frame_count() && Ref<>(call.owner) && --call.frames_left <= 0) due.push_back(id);

    for (const int id : due) {
        const Call* call = find(id); // An earlier call may have cancelled it.
        const Object* owner = call ? Ref<>(call->owner).get() : nullptr;
        // Extracted before it runs, the call is no longer pending within its own handler, and
        // cancelling itself there does nothing. The extracted node keeps the function alive until
        // it returns.
        if (owner) guarded(*owner, calls.extract(id).mapped().run);
    }
}

DelayedCall DelayedCall::in_group(int group) const
{
    if (Scheduler::Call* call = Game::current().scheduler.find(id)) call->group = group;
    return *this;
}

bool DelayedCall::pending() const
{
    return Game::current().scheduler.find(id) != nullptr;
}

Seconds DelayedCall::time_left() const
{
    const Scheduler::Call* call = Game::current().scheduler.find(id);
    return Frames{call ? call->frames_left : 0};
}

void DelayedCall::cancel() const
{
    Game::current().scheduler.cancel(id);
}

void cancel_group(int group)
{
    Game::current().scheduler.cancel_group(group);
}

} // namespace wb
