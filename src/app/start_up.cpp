#include "app/start_up.hpp"

namespace wb {

void start_room()
{
    // TODO(core): run the start-up chain
}

} // namespace wb
