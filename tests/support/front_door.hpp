#pragma once

#include "app/_startup.hpp"
#include "drive/driver.hpp"

namespace wb {

inline bool is_at_front_door()
{
    return exists<_startup>() && the<_startup>().has_opened_front_door;
}

/// Lets the start-up run until it opens the welcome terminal or begins the automatic login.
inline void reach_front_door(Driver& drive, Seconds limit = Driver::default_limit)
{
    drive.until(is_at_front_door, "the front door", limit);
}

} // namespace wb
