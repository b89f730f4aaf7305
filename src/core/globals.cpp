/*
 * Gives access to the shared `Globals` by reference, so writes reach later readers.
 */
#include "core/globals.hpp"

#include "runtime/state.hpp"

namespace wb {

Globals& global()
{
    return state<Globals>();
}

} // namespace wb
