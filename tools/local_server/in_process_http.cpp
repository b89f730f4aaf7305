/*
 * Answers a request at once, inside the call that sends it, and holds back only the delivery:
 * responses wait in a queue with the time they fall due, and polling hands them over. Cancelling
 * removes what is still queued, but the server has already handled the request, and its effects
 * stay.
 */
#include "local_server/in_process_http.hpp"

#include "local_server/local_server.hpp"
#include "platform/device.hpp"

namespace wb::local {

InProcessHttp::InProcessHttp(LocalServer& server, std::shared_ptr<const Device> device)
    : server(server), device(std::move(device))
{
}

void InProcessHttp::send(int id, HttpRequest request)
{
    const double now = device->monotonic_seconds();
    const HttpResponse failure{.id = id, .status = HttpResponse::Status::failed};
    if (!request.url.starts_with(url)) return pending.push_back({now, failure});

    Outcome outcome = server.handle(request, device->unix_seconds());
    const double delay = outcome.delay.count();
    // A silent server, or one slower than the caller's patience, looks the same: a failure when
    // the timeout ends.
    if (outcome.kind == Outcome::stay_silent || delay > request.timeout_seconds)
        return pending.push_back({now + request.timeout_seconds, failure});
    if (outcome.kind == Outcome::fail || outcome.body.size() > request.max_reply_bytes)
        return pending.push_back({now + delay, failure});

    // Half of it first, so that callers see progress as they would on a real network.
    const std::size_t size = outcome.body.size();
    // 1,000 bytes with a delay of 2 seconds report 500 after one second and arrive after two.
    // Without a delay both entries come in the same poll, progress first.
    pending.push_back(
        {now + delay / 2,
         {.id = id, .status = HttpResponse::Status::receiving, .received_bytes = size / 2, .total_bytes = size}});
    pending.push_back({now + delay,
                       {.id = id,
                        .status = HttpResponse::Status::done,
                        .code = outcome.code,
                        .headers = {{"content-type", outcome.content_type}},
                        .body = std::move(outcome.body),
                        .received_bytes = size,
                        .total_bytes = size}});
}

void InProcessHttp::cancel(int id)
{
    std::erase_if(pending, [&](const Pending& entry) { return entry.response.id == id; });
}

std::vector<HttpResponse> InProcessHttp::poll()
{
    // The time is read once, so that both passes agree on what is due; an entry falling due in
    // between would otherwise be erased without being delivered.
    const auto is_due = [now = device->monotonic_seconds()](const Pending& entry) { return entry.due <= now; };
    std::vector<HttpResponse> responses;
    for (Pending& entry : pending)
        if (is_due(entry)) responses.push_back(std::move(entry.response));
    std::erase_if(pending, is_due);
    return responses;
}

} // namespace wb::local
