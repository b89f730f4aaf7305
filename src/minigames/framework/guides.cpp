/*
 * Defines the button's role, constant-initialised so that start-up order cannot matter.
 */
#include "minigames/framework/guides.hpp"

namespace wb {

constinit Role chatter_next_button;

} // namespace wb
