#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace wb {

/// While it lives, the calling thread obeys the permissions of files as any user does, even as root, so that a test
/// can make a file that the game cannot read.
class ObeyPermissions {
public:
    ObeyPermissions()
    {
        ::syscall(SYS_capget, &header, saved);
        __user_cap_data_struct bounded[2] = {saved[0], saved[1]};
        bounded[0].effective &= ~((1U << CAP_DAC_OVERRIDE) | (1U << CAP_DAC_READ_SEARCH));
        ::syscall(SYS_capset, &header, bounded);
    }
    ObeyPermissions(const ObeyPermissions&) = delete;
    ObeyPermissions& operator=(const ObeyPermissions&) = delete;
    ~ObeyPermissions() { ::syscall(SYS_capset, &header, saved); }

private:
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved[2]{};
};

} // namespace wb
