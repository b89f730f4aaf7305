#pragma once

#include "runtime/type.hpp"

#include <memory>

namespace wb {

namespace detail {
void* find_state(const Type& key, std::shared_ptr<void> (*make)());
}

/// The running game's one `T`, made on first use and kept until the game ends. It takes the place of a global or a
/// static variable, so that two games can live in one process.
template <class T>
T& state()
{
    const auto make = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
    return *static_cast<T*>(detail::find_state(type_of<T>(), make));
}

} // namespace wb
