#pragma once

#include "runtime/type.hpp"

#include <memory>
#include <utility>
#include <vector>

namespace wb {

namespace detail {
void* find_state(const Type& key, std::shared_ptr<void> (*make)());

template <class T>
std::shared_ptr<void> make_state()
{
    return std::make_shared<T>();
}
} // namespace detail

/// The running game's one `T`, made on first use and kept until the game ends. It takes the place of a global or a
/// static variable, so that two games can live in one process.
template <class T>
T& state()
{
    return *static_cast<T*>(detail::find_state(type_of<T>(), detail::make_state<T>));
}

/// States that end together with their holder, each made on first use: what a feature keeps for one login lives on
/// the player's shelf, and goes with the player at logout.
class StateShelf {
public:
    template <class T>
    T& get()
    {
        return *static_cast<T*>(find(type_of<T>(), detail::make_state<T>));
    }

private:
    void* find(const Type& key, std::shared_ptr<void> (*make)());

    std::vector<std::pair<const Type*, std::shared_ptr<void>>> held;
};

} // namespace wb
