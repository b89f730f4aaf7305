#include "server/http/web_pictures.hpp"

#include "core/text.hpp"
#include "data/config.hpp"
#include "platform/http.hpp"
#include "runtime/services.hpp"
#include "runtime/values.hpp"
#include "server/http/requests.hpp"

#include <algorithm>

namespace wb {
namespace {

constexpr std::size_t max_picture_bytes = 1 << 20;

/// "example.org" of "https://Example.org:8080/a.png"; "" for what is no web address.
std::string host_of(std::string_view address)
{
    if (!is_web_address(address)) return {};
    std::string_view rest = address.substr(address.find("://") + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const std::size_t at = rest.rfind('@'); at != std::string_view::npos) rest.remove_prefix(at + 1);
    const std::size_t end = rest.starts_with('[') ? rest.find(']') + 1 : rest.find(':');
    return to_lower(rest.substr(0, end));
}

} // namespace

bool is_allowed_picture_address(std::string_view address)
{
    const std::string host = host_of(address);
    if (host.empty()) return false;
    if (host == host_of(server_url())) return true;
    const std::vector<std::string> hosts = split_pieces(config_text("root.R1.picture_hosts"), ", ");
    return std::ranges::any_of(hosts, [&](const std::string& allowed) { return to_lower(allowed) == host; });
}

void fetch_web_picture(Target owner, const std::string& address, std::function<void(Sprite)> done)
{
    if (!is_allowed_picture_address(address)) return done({});
    http_send(owner, {.url = address, .max_reply_bytes = max_picture_bytes},
              [done = std::move(done)](const HttpResponse& response) {
                  const bool whole =
                      response.status == HttpResponse::Status::done && response.body.size() <= max_picture_bytes;
                  done(whole ? decode_sprite(response.body) : Sprite());
              });
}

} // namespace wb
