/*
 * Requests a file from a full web address or from a path appended to the server's own, caps the
 * reply at 256 MiB, and accepts only a finished reply with code 200.
 */
#include "data/packages/downloads.hpp"

#include "runtime/services.hpp"
#include "server/http/requests.hpp"

namespace wb {
namespace {

constexpr std::size_t largest_file = 256 << 20;

} // namespace

void download(Target owner, const std::string& link, Seconds limit, std::function<void(const HttpResponse&)> handler)
{
    const std::string url = is_web_address(link) ? link : server_url() + link;
    http_send(owner, {.url = url, .max_reply_bytes = largest_file, .timeout_seconds = limit.count()},
              std::move(handler));
}

bool is_complete(const HttpResponse& response)
{
    return response.status == HttpResponse::Status::done && response.code == 200;
}

} // namespace wb
