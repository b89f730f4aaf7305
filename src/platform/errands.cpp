#include "platform/errands.hpp"

#include "platform/blocks.hpp"

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <thread>

namespace wb {
namespace {

/// Far enough below the game's thread that it takes a shared core for nine tenths of the time, and no further: the game
/// waits for a picture now and then, as its first frame does.
constexpr int background_niceness = 10;

} // namespace

void yield_to_the_game()
{
    // On Linux a thread has a niceness of its own. Where it cannot be set the errand runs as before.
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), background_niceness);
    Blocks::mark_this_thread_as_giving_way();
}

int usable_cores()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0) return CPU_COUNT(&allowed);
    return static_cast<int>(std::thread::hardware_concurrency());
}

} // namespace wb
