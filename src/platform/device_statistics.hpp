#pragma once

#include <map>
#include <string>

namespace wb {

/// What the machine tells about itself. Whatever it does not know stays 0 or "".
struct DeviceStatistics {
    double ram_total = 0; ///< Bytes, as are the next two.
    double ram_available = 0;
    double ram_threshold = 0; ///< Below this the system counts memory as low.
    bool ram_is_low = false;
    std::string used_memory;

    int screen_width = 0;
    int screen_height = 0;

    std::string bogomips;
    std::string cpu_features;
    std::string os_version;

    /// Further facts about the graphics driver and the build, under the keys of the device report ("CPU_ABI").
    std::map<std::string, std::string> properties;
};

/// Those of the desktop that the game runs on.
DeviceStatistics read_desktop_statistics();

} // namespace wb
