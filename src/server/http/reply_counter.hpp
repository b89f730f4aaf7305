#pragma once

#include "runtime/ref.hpp"

namespace wb {

/// Joins several replies into one callback. The instance that receives the replies inherits it and counts each.
class ReplyCounter {
public:
    /// Runs `callback` after `count` replies. Ignored while an earlier count is running.
    void scp_ex_callback_setup(int count, const Callback& callback);

    /// Counts one reply.
    void scp_ex_callback_function();
    void scp_ex_callback_reset();

private:
    int ex_call_count = 0;
    int ex_call_cur = 0;
    Callback ex_call;
};

} // namespace wb
