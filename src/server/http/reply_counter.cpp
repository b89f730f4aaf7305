#include "server/http/reply_counter.hpp"

#include "runtime/log.hpp"

namespace wb {

void ReplyCounter::scp_ex_callback_setup(int count, const Callback& callback)
{
    if (ex_call.target.is_set()) return log_debug("The reply counter is in use; a second count is ignored");
    ex_call_count = count;
    ex_call = callback;
}

void ReplyCounter::scp_ex_callback_function()
{
    if (!ex_call.target.exists()) return scp_ex_callback_reset();
    if (++ex_call_cur < ex_call_count) return;

    const Callback callback = ex_call;
    scp_ex_callback_reset(); // First, so that the callback may start another count.
    callback.run();
}

void ReplyCounter::scp_ex_callback_reset()
{
    *this = {};
}

} // namespace wb
