#include "drive/scratch_folder.hpp"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

namespace wb {
namespace fs = std::filesystem;

namespace {

const std::string prefix = "wordborough-";

/// What the kernel would still hand out, in bytes; 0 when it cannot be read.
std::uintmax_t memory_available()
{
    std::ifstream info("/proc/meminfo");
    std::string key;
    std::uintmax_t kilobytes = 0;
    std::string unit;
    while (info >> key >> kilobytes >> unit)
        if (key == "MemAvailable:") return kilobytes * 1024;
    return 0;
}

/// A folder is named after the process that made it. A process that was killed (a test
/// past its time, say) never removed its own; in memory that would eat the machine's room,
/// so whoever makes the next one takes away those whose maker is gone.
void remove_folders_of_ended_processes(const fs::path& where)
{
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(where, error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        const std::string rest = name.substr(prefix.size());
        const auto dash = rest.find('-');
        if (dash == std::string::npos || dash == 0) continue;
        char* end = nullptr;
        const long pid = std::strtol(rest.c_str(), &end, 10);
        if (end != rest.c_str() + dash || pid <= 0) continue;
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        std::error_code ignored;
        fs::remove_all(entry.path(), ignored);
    }
}

} // namespace

ScratchFolder::ScratchFolder()
{
    // In memory where there is room, for every save waits for the disk; a folder in memory
    // takes from the same room the programs need, so only when plenty is left.
    constexpr std::uintmax_t room_needed = std::uintmax_t{1} << 30;
    constexpr std::uintmax_t memory_to_leave = std::uintmax_t{4} << 30;
    const fs::path memory = "/dev/shm";
    const bool writable = ::access(memory.c_str(), W_OK) == 0;
    if (writable) remove_folders_of_ended_processes(memory);
    remove_folders_of_ended_processes(fs::temp_directory_path());
    const bool fits = writable && fs::space(memory).available > room_needed && memory_available() > memory_to_leave;
    std::string name = (fits ? memory : fs::temp_directory_path()) / (prefix + std::to_string(::getpid()) + "-XXXXXX");
    if (!::mkdtemp(name.data())) throw std::runtime_error("No temporary folder could be made");
    folder = name;
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

} // namespace wb
