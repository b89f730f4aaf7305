#pragma once

#include "runtime/time.hpp"

namespace wb {

/// A handle to a call scheduled with Object::after. An empty or spent handle is harmless.
class DelayedCall {
public:
    DelayedCall() = default;
    explicit DelayedCall(int id) : id(id) {}

    /// Lets cancel_group reach it.
    DelayedCall in_group(int group) const;

    bool pending() const;
    Seconds time_left() const;
    void cancel() const;

private:
    int id = 0;
};

void cancel_group(int group);

} // namespace wb
