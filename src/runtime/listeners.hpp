#pragma once

#include "runtime/object.hpp"

#include <vector>

namespace wb {

// A floor tells the floors above it what changed through an interface that it declares and they inherit: the
// interface's functions carry the data, and the teller never learns which screens listen.

/// Runs `tell` on every live instance that inherits the listener, oldest first.
template <class Listener, class Tell>
void tell_listeners(Tell&& tell)
{
    for (Object* instance : all<Object>())
        if (auto* listener = dynamic_cast<Listener*>(instance); listener && instance->alive()) tell(*listener);
}

/// Every live instance that inherits the listener, oldest first, as the listener.
template <class Listener>
std::vector<Listener*> listeners()
{
    std::vector<Listener*> found;
    tell_listeners<Listener>([&found](Listener& listener) { found.push_back(&listener); });
    return found;
}

/// The oldest live instance that inherits the interface, or null.
template <class Interface>
Object* first_inheriting()
{
    for (Object* instance : all<Object>())
        if (dynamic_cast<Interface*>(instance) && instance->alive()) return instance;
    return nullptr;
}

/// Whether a live instance inherits the listener.
template <class Listener>
bool has_listener()
{
    return first_inheriting<Listener>() != nullptr;
}

} // namespace wb
