#include "server/replies/common_replies.hpp"

#include "core/globals.hpp"
#include "core/layers.hpp"
#include "data/localisation/localisation.hpp"
#include "runtime/log.hpp"
#include "server/http/dispatch.hpp"
#include "server/replies/inbox_replies.hpp"
#include "server/telemetry/analytics.hpp"
#include "ui/dialogs/gui_alliance_info_dialog.hpp"

#include <fmt/core.h>

#include <algorithm>

namespace wb {
namespace {

constexpr int time_out_alarm = 0;

/// The server's error texts may quote the request, so only these fixed ones are ever logged.
constexpr std::string_view known_errors[] = {
    "Phone number required.", "Cannot send sms.", "key is required.",    "phone number is required.",
    "otp is required.",       "id is required.",  "data already exist.", "data not found.",
};

void report_server_error(const Reply& reply)
{
    const std::string value = reply["value"].text();
    const bool known = std::ranges::find(known_errors, value) != std::end(known_errors);
    report_non_fatal(
        fmt::format("Server error {} from {}{}", reply["rtype"].integer(), reply.endpoint, known ? ": " + value : ""));
}

/// The server's time, which also confirms the connection.
void http_rtype_100(Reply& reply, const ServerTimeAnswer& answer)
{
    global().is_really_online = true;
    global().is_really_online_checking = true;
    global().server_time = answer.time;
    reply.deliver();
}

/// The server could not reach its own services.
void http_rtype_988(Reply& /*reply*/)
{
    show_info_dialog(localizedString("error"), "Server connection failed, please try again later.",
                     layer_reward_gui_elements);
}

/// The server failed on the request. A callback runs all the same; a continuation hears that no answer came.
void http_rtype_993(Reply& reply)
{
    log_debug("The server failed on " + reply.endpoint);
    reply.deliver();
}

/// The server knows no such message. A caller that asked for a message's detail hears so as its answer; any other
/// continuation hears nothing, and a callback takes it as a time-out, except the poll's.
void http_rtype_997(Reply& reply)
{
    log_debug("The server has no message for " + reply.endpoint);
    if (reply.continuation.waits_for<MessageDetailAnswer>())
        reply.continuation.answer(MessageDetailAnswer{.known = false});
    else
        reply.continuation.give_up();
    if (dynamic_cast<const InboxPoller*>(reply.callback.target.first())) return reply.deliver();
    reply.fill<Object>([](auto& to) { to.alarm[time_out_alarm] = 1; });
    reply.drop();
}

void http_rtype_998(Reply& reply)
{
    report_server_error(reply);
    reply.drop();
}

/// The server failed on the request. A caller that asked for a message's detail hears so as its answer; any other
/// continuation, and every callback, hears nothing.
void http_rtype_999(Reply& reply)
{
    report_server_error(reply);
    if (reply.continuation.waits_for<MessageDetailAnswer>())
        reply.continuation.answer(MessageDetailAnswer{.server_failed = true});
    reply.drop();
}

const ReplyHandlers registered{
    {0, leave_unclaimed},
    {34, call_back},
    {100, decoded<http_rtype_100>, ReplyHandler::no_target},
    {107, acknowledge},
    {121, acknowledge},
    {124, acknowledge},
    {146, leave_unclaimed},
    {163, call_back},
    {164, acknowledge},
    {166, acknowledge},
    {499, acknowledge},
    {988, http_rtype_988, ReplyHandler::no_target},
    {993, http_rtype_993},
    {997, http_rtype_997, ReplyHandler::no_target},
    {998, http_rtype_998, ReplyHandler::no_target},
    {999, http_rtype_999, ReplyHandler::no_target},
};

} // namespace

Acknowledgement Acknowledgement::read(const Reply& reply)
{
    return {reply["bDone"].integer()};
}

ServerTimeAnswer ServerTimeAnswer::read(const Reply& reply)
{
    return {reply["time"].integer64()};
}

DoneAcknowledgement DoneAcknowledgement::read(const Reply& reply)
{
    return {reply["done"].integer()};
}

void acknowledged(Reply& reply, const Acknowledgement& /*answer*/)
{
    acknowledge(reply);
}

void acknowledged_done(Reply& reply, const DoneAcknowledgement& /*answer*/)
{
    acknowledge_done(reply);
}

std::vector<LeaderboardRow> read_leaderboard(const ReplyValue& rows, std::string_view score_key)
{
    std::vector<LeaderboardRow> board;
    for (const ReplyValue& row : rows.items()) {
        board.push_back({row["id"].integer64(), row["rank"].integer(), row[score_key].number(), row["chat_name"].text(),
                         row["user_name"].text()});
    }
    return board;
}

} // namespace wb
