/*
 * Claims the learner's folder through a lock on a file in it, and works out where the saves and
 * the shipped content lie.
 */
#include "platform/home_folder.hpp"

#include "platform/log.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace wb {
namespace fs = std::filesystem;

HomeFolder::HomeFolder(const fs::path& path) : folder(fs::absolute(path))
{
    // A failure here leaves the access check below to fail too, and its errno fills the message.
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    if (::access(folder.c_str(), W_OK) == 0)
        lock = ::open((folder / ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0) throw std::runtime_error("The game cannot save in " + folder.string() + ": " + std::strerror(errno));
    // LOCK_NB refuses at once instead of waiting. No destructor runs after a constructor throws,
    // so the descriptor is closed here.
    if (::flock(lock, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        ::close(lock);
        // A child reads this; the folder goes to the log for whoever looks after the computer.
        write_log(LogLevel::warning, "Another game holds " + folder.string());
        throw std::runtime_error("Wordborough is open already. Go on playing in its window, or close it and start "
                                 "the game again.");
    }
}

// The .lock file stays behind; only the flock on it counts, so a leftover file blocks nobody.
HomeFolder::~HomeFolder()
{
    ::close(lock);
}

fs::path default_home_folder()
{
    // An empty or relative value is passed over for HOME.
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && fs::path(data).is_absolute()) return fs::path(data) / "wordborough";
    const char* home = std::getenv("HOME");
    if (!home) throw std::runtime_error("HOME is not set; name a folder for the saves with --home");
    return fs::path(home) / ".local/share/wordborough";
}

fs::path shipped_content_folder()
{
    // Does not depend on the working directory.
    return fs::read_symlink("/proc/self/exe").parent_path() / "content";
}

} // namespace wb
