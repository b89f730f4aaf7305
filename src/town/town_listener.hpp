#pragma once

#include "runtime/listeners.hpp"

namespace wb {

/// Inherited by the screens and controllers above the town that follow what happens in it.
class TownListener {
public:
    /// The town's services have run for a second.
    virtual void on_town_started() {}
    /// The row of a tapped object came up.
    virtual void on_object_row_opened() {}
    /// The learner is back home from a visit.
    virtual void on_back_home() {}

protected:
    ~TownListener() = default;
};

inline void tell_town_listeners(void (TownListener::*happened)())
{
    for (TownListener* listener : listeners<TownListener>()) (listener->*happened)();
}

} // namespace wb
