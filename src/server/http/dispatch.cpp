#include "server/http/dispatch.hpp"

#include "runtime/log.hpp"
#include "server/telemetry/analytics.hpp"

#include <fmt/core.h>

namespace wb {
namespace {

const ReplyHandler* find_handler(int rtype)
{
    for (const auto part : {general_handlers, start_up_handlers, login_handlers, account_handlers, player_handlers,
                            town_handlers, database_handlers, inbox_handlers, social_handlers, game_data_read_handlers,
                            game_data_change_handlers, minigame_handlers, learning_handlers}) {
        for (const ReplyHandler& handler : part())
            if (handler.rtype == rtype) return &handler;
    }
    return nullptr;
}

} // namespace

std::string Reply::operation() const
{
    return resultMap["type"].text() + '/' + resultMap["subtype"].text();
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
    std::exchange(callback, {}).run();
}

void Reply::deliver_if(bool condition)
{
    condition ? deliver() : drop();
}

void Reply::drop()
{
    callback = {};
}

void call_back(Reply& reply)
{
    reply.deliver();
}

void acknowledge(Reply& reply)
{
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
        if (reply.resultMap.present()) report_non_fatal("The reply of " + reply.endpoint + " has no rtype");
        return false;
    }

    const ReplyHandler* handler = find_handler(reply["rtype"].integer());
    if (!handler) {
        report_non_fatal(fmt::format("The reply of {} has the unknown rtype {}", reply.endpoint, *rtype));
        return false;
    }

    if (handler->needs == ReplyHandler::no_target || reply.has_target())
        handler->handle(reply);
    else
        log_debug(fmt::format("No target for the reply of {} (rtype {})", reply.endpoint, *rtype));
    return true;
}

} // namespace wb
