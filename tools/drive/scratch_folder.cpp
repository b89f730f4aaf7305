#include "drive/scratch_folder.hpp"

#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace wb {
namespace fs = std::filesystem;

ScratchFolder::ScratchFolder()
{
    // In memory where there is room, for every save waits for the disk.
    constexpr std::uintmax_t room_needed = 1 << 30;
    const fs::path memory = "/dev/shm";
    const bool fits = ::access(memory.c_str(), W_OK) == 0 && fs::space(memory).available > room_needed;
    std::string name = (fits ? memory : fs::temp_directory_path()) / "wordborough-XXXXXX";
    if (!::mkdtemp(name.data())) throw std::runtime_error("No temporary folder could be made");
    folder = name;
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

} // namespace wb
