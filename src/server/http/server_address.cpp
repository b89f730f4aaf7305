#include "server/http/server_address.hpp"

#include <algorithm>
#include <cctype>

namespace wb {
namespace {

bool starts_with_lowered(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && std::ranges::equal(text.substr(0, prefix.size()), prefix, {}, [](char c) {
               return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
           });
}

std::string_view host_of(std::string_view url)
{
    const auto scheme_end = url.find("://");
    if (scheme_end == std::string_view::npos) return {};
    std::string_view rest = url.substr(scheme_end + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const auto at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
    if (rest.starts_with('[')) return rest.substr(0, rest.find(']') + 1);
    return rest.substr(0, rest.find(':'));
}

/// Four whole numbers from 0 to 255, the first 127.
bool is_loopback_ipv4(std::string_view host)
{
    int parts = 0;
    bool first = true;
    while (true) {
        const std::string_view part = host.substr(0, host.find('.'));
        const bool digits =
            !part.empty() && part.size() <= 3 && std::ranges::all_of(part, [](char c) { return c >= '0' && c <= '9'; });
        if (!digits || std::stoi(std::string(part)) > 255 || (first && part != "127")) return false;
        ++parts;
        first = false;
        if (part.size() == host.size()) return parts == 4;
        host.remove_prefix(part.size() + 1);
    }
}

} // namespace

bool is_loopback_url(std::string_view url)
{
    const std::string_view host = host_of(url);
    const bool named = host.size() == std::string_view("localhost").size() && starts_with_lowered(host, "localhost");
    return named || host == "[::1]" || is_loopback_ipv4(host);
}

std::string usable_server_url(std::string url)
{
    if (url.empty()) return url;
    const bool allowed =
        starts_with_lowered(url, "https://") || (starts_with_lowered(url, "http://") && is_loopback_url(url));
    if (!allowed) return "";
    if (!url.ends_with('/')) url += '/';
    return url;
}

} // namespace wb
