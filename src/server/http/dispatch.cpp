/*
 * Gathers the reply handlers into one table ordered by response type and gives each decoded reply
 * to the handler of its type. Registrations link themselves into a list before main starts, and
 * the first lookup sorts that list and closes it. A handler uses up the reply's callback or
 * continuation as it answers; whatever it leaves there tells _HTTP that the caller still has to
 * hear something.
 */
#include "server/http/dispatch.hpp"

#include "runtime/log.hpp"
#include "server/telemetry/analytics.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace wb {
namespace {

/// Every file's handlers, newest first. Written only before main starts.
constinit const ReplyHandlers* newest_handlers = nullptr;

/// Set when the table is first read; nothing may be added after that.
constinit bool table_fixed = false;

[[noreturn]] void refuse_table(const std::string& why)
{
    std::fputs(("The reply table is broken: " + why + "\n").c_str(), stderr);
    std::abort();
}

} // namespace

// The initialiser of `older` reads the head of the list before the body replaces it, which is what
// links the files together. The list keeps the address of this object, so it must outlive every
// lookup.
ReplyHandlers::ReplyHandlers(std::initializer_list<ReplyHandler> handlers) : handlers(handlers), older(newest_handlers)
{
    if (table_fixed) refuse_table("a handler was added after start-up");
    newest_handlers = this;
}

/// In order of response type, and checked once, when it is first read.
const std::vector<const ReplyHandler*>& ReplyHandlers::table()
{
    static const std::vector<const ReplyHandler*> sorted = [] {
        std::vector<const ReplyHandler*> all;
        for (const ReplyHandlers* file = newest_handlers; file; file = file->older)
            for (const ReplyHandler& handler : file->handlers) all.push_back(&handler);
        std::ranges::sort(all, {}, &ReplyHandler::rtype);
        // Sorting has made equal types neighbours, so comparing adjacent entries finds every
        // duplicate.
        const auto twice = std::ranges::adjacent_find(all, {}, &ReplyHandler::rtype);
        if (twice != all.end()) refuse_table(fmt::format("two handlers for rtype {}", (*twice)->rtype));
        table_fixed = true;
        return all;
    }();
    return sorted;
}

const ReplyHandler* ReplyHandlers::find(int rtype)
{
    // The search stops at the first type that is not smaller, which may be another one: with
    // handlers for 9 and 65, a search for 20 stops at 65 and gives null.
    const auto found = std::ranges::lower_bound(table(), rtype, {}, &ReplyHandler::rtype);
    return found != table().end() && (*found)->rtype == rtype ? *found : nullptr;
}

std::vector<int> ReplyHandlers::types()
{
    std::vector<int> rtypes;
    for (const ReplyHandler* handler : table()) rtypes.push_back(handler->rtype);
    return rtypes;
}

std::string Reply::operation() const
{
    return resultMap["type"].text() + '/' + resultMap["subtype"].text();
}

Object* Reply::caller() const
{
    if (Object* const target = callback.target.first()) return target;
    return continuation.owner_instance();
}

void Reply::set_done(int bDone) const
{
    fill<Object>([&](Object& target) { target.bDone = bDone; });
}

int Reply::take_done(std::string_view key) const
{
    const int bDone = resultMap[key].integer();
    set_done(bDone);
    return bDone;
}

void Reply::deliver()
{
    // The callback is emptied before it runs, so _HTTP finds no target afterwards and does not run
    // it a second time with `bDone` -1.
    std::exchange(callback, {}).run();
}

void Reply::deliver_if(bool condition)
{
    condition ? deliver() : drop();
}

void Reply::drop()
{
    callback = {};
    continuation = {};
}

void call_back(Reply& reply)
{
    reply.deliver();
}

void acknowledge(Reply& reply)
{
    // The value must be taken first, because delivering empties the callback and with it the
    // target to write to.
    reply.take_done();
    reply.deliver();
}

void acknowledge_done(Reply& reply)
{
    reply.take_done("done");
    reply.deliver();
}

void acknowledge_silently(Reply& reply)
{
    reply.take_done();
    reply.drop();
}

void acknowledge_done_silently(Reply& reply)
{
    reply.take_done("done");
    reply.drop();
}

void call_back_on_success(Reply& reply)
{
    reply.deliver_if(reply["bDone"].flag());
}

void leave_unclaimed(Reply& /*reply*/)
{
}

bool HTTP_RTYPE_SWITCH(Reply& reply)
{
    const std::optional<std::int64_t> rtype = reply["rtype"].whole_number();
    if (!rtype) {
        // A missing reply is not reported here, since _HTTP passes an empty one when the re-sends
        // have run out.
        if (reply.resultMap.present()) report_non_fatal("The reply of " + reply.endpoint + " has no rtype");
        return false;
    }

    const ReplyHandler* handler = ReplyHandlers::find(reply["rtype"].integer());
    if (!handler) {
        report_non_fatal(fmt::format("The reply of {} has the unknown rtype {}", reply.endpoint, *rtype));
        return false;
    }
    if (!handler->answers.empty() && std::ranges::count(handler->answers, reply.endpoint) == 0) {
        report_non_fatal(
            fmt::format("The reply of {} has the rtype {}, which answers other requests", reply.endpoint, *rtype));
        reply.drop();
        return true;
    }

    // When nobody is heard the result is still true, and _HTTP then tells a continuation that
    // still waits that no answer came.
    const bool is_heard = reply.has_target() || handler->needs == ReplyHandler::no_target ||
                          (handler->needs == ReplyHandler::a_caller && reply.continuation.is_waiting());
    if (is_heard)
        handler->handle(reply);
    else
        log_debug(fmt::format("No target for the reply of {} (rtype {})", reply.endpoint, *rtype));
    return true;
}

} // namespace wb
