/*
 * Books every request under the id of its transfer, and matches each finished transfer with its
 * booking. A reply that is a JSON object goes through the dispatch table to its handler; a failed
 * transfer or an unreadable body is sent again after a short delay. Once the re-sends are used up,
 * an empty reply is dispatched so that the caller hears that there is no answer. During the delay
 * a request is listed in `resending` instead of `requests`, so questions about pending requests
 * must look at both.
 */
#include "server/http/http_controller.hpp"

#include "core/globals.hpp"
#include "core/options.hpp"
#include "core/unguessable.hpp"
#include "platform/device.hpp"
#include "platform/http.hpp"
#include "runtime/log.hpp"
#include "server/http/dispatch.hpp"
#include "server/http/requests.hpp"
#include "server/http/server_address.hpp"
#include "server/replies/account_replies.hpp"
#include "server/telemetry/analytics.hpp"

#include <fmt/core.h>

#include <algorithm>

namespace wb {
namespace {

using CallType = http_request_record::CallType;

constexpr Seconds retry_delay = 0.1s;
constexpr std::size_t shortest_sane_address = 15;

// Values of `creating_account`.
constexpr int creation_sent = 1;
constexpr int creation_sent_again = 2;

/// These go out even for a learner who has no token.
constexpr std::string_view open_endpoints[] = {
    "getTime.php",      "getMOTD.php",         "getVersioning.php",    "get_content_package.php", "addUser.php",
    "tryLoginUNAP.php", "tryLoginService.php", "setAccountDelete.php", "bulkUpdateData.php"};

bool can_send_to(std::string_view endpoint)
{
    return std::ranges::count(open_endpoints, endpoint) > 0 ? is_server_reachable() : is_online();
}

std::string configured_server()
{
    std::string prod = usable_server_url(options().server);
    if (prod.empty() && !options().server.empty())
        log_warning("The server is neither https nor on this machine, so the game plays offline");
    return prod;
}

/// The server may have made the account although its answer was lost; the login then tries to sign in to it.
void note_failed_account_creation(const http_request_record& record)
{
    // Only the first failure moves the state from 1 to 2, and only if a login listener asked; any
    // other value stays as it is.
    const Object* asker = record.continuation.owner_instance();
    if (!asker) asker = record.callback.target.first();
    if (global().creating_account == creation_sent && dynamic_cast<const LoginReplyListener*>(asker))
        global().creating_account = creation_sent_again;
}

} // namespace

void _HTTP::on_create()
{
    if (singleton()) return;
    alarm[find_game_version] = version_poll_frames;

    os_version = device().statistics().os_version;
    server = configured_server();
    // A short address is only reported; the game still uses it.
    if (!server.empty() && server.size() < shortest_sane_address) report_non_fatal("Bad Server Address - " + server);

    // Without a network no probe is sent, and the event takes its place so that the start-up can
    // still go on.
    if (has_network())
        scp_verify_online(true);
    else
        user_event(probe_answered);
}

void _HTTP::on_user_event(int event)
{
    switch (event) {
    case forget_requests: return forget_all();
    case ping: return send_ping();
    case probe_answered: return take_probe_answer();
    }
}

void _HTTP::on_alarm(int number)
{
    switch (number) {
    case find_game_version: return take_game_version();
    case next_ping: return send_ping();
    }
}

bool _HTTP::has_network() const
{
    return !server.empty() && device().has_network();
}

bool _HTTP::awaits_reply_for(const Callback& callback) const
{
    return std::ranges::any_of(resending, [&](const Resending& waiting) { return waiting.callback == callback; }) ||
           std::ranges::any_of(requests, [&](const auto& booked) { return booked.second.callback == callback; });
}

bool _HTTP::awaits_answer_for(const Object& owner) const
{
    const Ref<> asker(owner.id);
    return std::ranges::any_of(resending, [&](const Resending& waiting) { return waiting.owner == asker; }) ||
           std::ranges::any_of(requests, [&](const auto& booked) {
               return Ref<>(booked.second.continuation.owner_instance()) == asker;
           });
}

int _HTTP::request(http_request_record record, bool force)
{
    // `force` skips the check of the connection, but nothing can be sent without a server address.
    if (server.empty() || !(force || can_send_to(record.endpoint))) return request_refused;
    ++out_count;
    // The key is drawn here and not in `send`, because re-sends go straight to `send` and must
    // keep the first one.
    record.key = unguessable_hex();
    return send(std::move(record));
}

int _HTTP::send(http_request_record record)
{
    HttpRequest transfer{.method = record.call_type == CallType::get ? "GET" : "POST",
                         .url = record.url,
                         .headers = headers_for(record.call_type),
                         .body = record.data};
    // A request whose answer was lost may have done its work; its re-sends carry the same key, and the server answers
    // them with what it answered the first, where otherwise a chat message or a gift would arrive twice.
    transfer.headers[std::string(request_key_header)] = record.key;
    const int request_id =
        http_send(this, std::move(transfer), [this](const HttpResponse& response) { take_up(response); });
    // Each re-send sets the time anew, so the wait that brings up the spinner is counted from the
    // latest attempt.
    record.sent_at = uptime();
    requests.emplace(request_id, std::move(record));
    return request_id;
}

std::map<std::string, std::string> _HTTP::headers_for(CallType call_type) const
{
    const std::string device_type = global().isPC ? "PC" : "Android";
    std::map<std::string, std::string> headers{
        {"Content-Type", call_type == CallType::json_post ? "application/json" : "application/x-www-form-urlencoded"},
        {"Device-Type", device_type},
        {"Device-Version", os_version},
        {"VLR", game_version},
        {"User-Agent", "Wordborough " + device_type},
        {"high-latency", global().high_latency ? "1" : "0"},
    };
    if (!global().login_token.empty()) headers["auth-token"] = global().login_token;
    if (call_type != CallType::json_post) {
        headers["Connection"] = "keep-alive";
        headers["Cache-Control"] = "max-age=0";
    }
    if (call_type == CallType::form_post) {
        headers["Accept"] = "text/html,application/xhtml+xml,application/xml;q=0.9,image/webp,*/*;q=0.8";
        headers["Accept-Encoding"] = "gzip,deflate,sdch";
    }
    return headers;
}

void _HTTP::forget_all()
{
    // The transfers themselves go on: an upload should still reach the server.
    requests.clear();
}

void _HTTP::take_up(const HttpResponse& response)
{
    if (response.status == HttpResponse::Status::receiving) return;
    // Taking the booking out means that a transfer is settled once; an unknown or forgotten id
    // ends here.
    const auto booked = requests.extract(response.id);
    if (!booked) return;
    const http_request_record& record = booked.mapped();

    time_reply(record);
    // A response without any headers counts as a sign that the server was not reached, so the
    // connection is probed again.
    if (response.headers.empty()) lose_confirmation();

    if (response.status != HttpResponse::Status::done) {
        report_non_fatal(fmt::format("The transfer of {} failed with status {}", record.endpoint,
                                     static_cast<int>(response.status)));
        note_failed_account_creation(record);
        return retry_or_give_up(record);
    }

    ++in_count;
    const ReplyValue resultMap = ReplyValue::parse(response.body);
    // Valid JSON that is not an object, such as a bare number, is treated like a failed transfer
    // and sent again.
    if (resultMap.is_object()) return dispatch(record, resultMap);

    report_non_fatal(fmt::format("The reply of {} (HTTP {}) is not JSON", record.endpoint, response.code));
    retry_or_give_up(record);
}

void _HTTP::retry_or_give_up(const http_request_record& record)
{
    // The count is shared by all requests: if three of them have used four, three and three
    // re-sends, the next failure of any request gives up at once. It returns to 0 when a waiting
    // caller is told that there is no answer.
    if (cur_retry >= max_retry) {
        force_callback = true;
        return dispatch(record, {});
    }
    ++cur_retry;
    http_request_record again = record;
    // A re-sent ping no longer counts towards the latency average.
    again.is_ping = false;
    const Resending waiting{record.callback, Ref<>(record.continuation.owner_instance())};
    resending.push_back(waiting);
    after(retry_delay, [this, again, waiting] {
        // The entry goes just before `send` books the request again, so the request does not drop
        // out of sight in between. Equal entries are interchangeable, so it does not matter which
        // one is erased.
        resending.erase(std::ranges::find(resending, waiting));
        send(again);
    });
}

void _HTTP::dispatch(const http_request_record& record, const ReplyValue& resultMap)
{
    Reply reply{resultMap, record.callback, record.endpoint, record.continuation};
    // A reply without a handler ends here, unless the re-sends have run out and the caller must be
    // told.
    if (!HTTP_RTYPE_SWITCH(reply) && !force_callback) return;
    // A handler that delivered, dropped or handed over has left nothing in the reply, so nobody is
    // told twice.
    if (!reply.has_target() && !reply.continuation.is_waiting()) return;

    // No handler has answered the caller.
    if (std::exchange(force_callback, false)) cur_retry = 0;
    if (reply.has_target()) {
        // `bDone` is set before delivery because delivering empties the callback.
        reply.set_done(-1);
        reply.deliver();
    }
    // This does nothing for a continuation that has already run or whose owner is gone.
    reply.continuation.give_up();
}

} // namespace wb
