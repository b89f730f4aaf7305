#pragma once

#include "runtime/object.hpp"

#include <map>
#include <optional>

namespace wb {

/// The delayed calls of all instances.
class Scheduler {
public:
    struct Call {
        InstanceId owner = noone;
        int frames_left = 0;
        std::int64_t born = 0;
        std::optional<int> group;
        std::function<void()> run;
    };

    int add(InstanceId owner, Seconds delay, std::function<void()> run);
    Call* find(int id);
    void cancel(int id) { calls.erase(id); }
    void cancel_owner(InstanceId owner);
    void cancel_group(int group);

    /// The ids of the calls that wait for this instance, oldest first.
    std::vector<int> calls_of(InstanceId owner) const;

    /// Runs the calls that are due, in the order they were scheduled.
    void advance();

    int size() const { return static_cast<int>(calls.size()); }

private:
    std::map<int, Call> calls;
    int next_id = 1;
};

} // namespace wb
