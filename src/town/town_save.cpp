#include "town/town.hpp"

#include <algorithm>

namespace wb {

void scp_schedule_town_save(int frames)
{
    if (_town* town = first<_town>().get())
        town->alarm[_town::save_due] = std::max(town->alarm[_town::save_due], frames);
}

} // namespace wb
