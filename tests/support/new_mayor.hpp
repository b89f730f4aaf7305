/*
 * Makes a default guest account at the front door and waits until that mayor's town has loaded and
 * had a moment to settle.
 */
#pragma once

#include "accounts/session.hpp"
#include "support/front_door.hpp"
#include "town/town.hpp"

namespace wb {

inline void reach_own_town(Driver& drive)
{
    drive.until([] { return exists<_town>() && the<_town>().town_loaded; }, "the town", 40s);
    drive.wait(0.6s);
}

inline void start_new_mayor(Driver& drive)
{
    reach_front_door(drive);
    scp_create_default_guest_account();
    reach_own_town(drive);
}

} // namespace wb
