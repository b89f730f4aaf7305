#pragma once

#include <sys/resource.h>

#include <csignal>

namespace wb {

/// While it lives, every write of the process, on any thread, stops after a few bytes.
class FullDisk {
public:
    FullDisk() : old_handler(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &old_limit);
        const rlimit limit{20, old_limit.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &old_limit);
        std::signal(SIGXFSZ, old_handler);
    }

private:
    void (*old_handler)(int);
    rlimit old_limit{};
};

} // namespace wb
