/*
 * Gathers the facts from files under /proc, from SDL and from uname. Each source is asked on its
 * own, so one that fails leaves its fields at 0 or empty and the rest are still filled.
 */
#include "platform/device_statistics.hpp"

#include <SDL.h>
#include <sys/utsname.h>

#include <cstdlib>
#include <fstream>

namespace wb {
namespace {

constexpr double bytes_per_kilobyte = 1024;

/// What follows the colon on the first line that starts with the name.
std::string listed_value(const char* file, std::string_view name)
{
    std::ifstream lines(file);
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with(name)) continue;
        // Skips the colon and padding: "MemTotal:   2048 kB" gives "2048 kB", unit included.
        const std::size_t value = line.find_first_not_of(" \t:", name.size());
        return value == std::string::npos ? "" : line.substr(value);
    }
    return "";
}

double memory_bytes(std::string_view name)
{
    // atof stops at the unit, so "2048 kB" becomes 2097152 bytes, and a name that is not listed
    // gives 0.
    return std::atof(listed_value("/proc/meminfo", name).c_str()) * bytes_per_kilobyte;
}

} // namespace

DeviceStatistics read_desktop_statistics()
{
    DeviceStatistics statistics{.ram_total = memory_bytes("MemTotal"),
                                .ram_available = memory_bytes("MemAvailable"),
                                .used_memory = listed_value("/proc/self/status", "VmRSS"),
                                .bogomips = listed_value("/proc/cpuinfo", "bogomips"),
                                .cpu_features = listed_value("/proc/cpuinfo", "flags")};
    // Without SDL's video running there is no display to ask, so the size stays 0 by 0.
    if (SDL_DisplayMode mode; SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        statistics.screen_width = mode.w;
        statistics.screen_height = mode.h;
    }
    if (utsname system; ::uname(&system) == 0) {
        statistics.os_version = system.release;
        statistics.properties = {{"CPU_ABI", system.machine}, {"Device_Product", system.sysname}};
    }
    return statistics;
}

} // namespace wb
