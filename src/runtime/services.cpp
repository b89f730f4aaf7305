/*
 * Offers the current game's state, options, platform and transfers as free functions that forward
 * to `Game::current()`, so these need a running game. The address helpers beside them work on
 * their arguments alone: `open_link` passes an address to the device only if `is_web_address`
 * accepts it, and `build_query` joins names and values that `url_encode` has escaped.
 */
#include "runtime/services.hpp"

#include "platform/device.hpp"
#include "runtime/engine/game.hpp"
#include "runtime/log.hpp"
#include "runtime/state.hpp"
#include "runtime/values.hpp"

#include <fmt/core.h>

#include <charconv>

namespace wb {

void* detail::find_state(const Type& key, std::shared_ptr<void> (*make)())
{
    return Game::current().find_state(key, make);
}

// Types are compared by address, and a state is made when first asked for. The shelf keeps the
// `shared_ptr`, so the returned pointer stays good while the shelf grows.
void* StateShelf::find(const Type& key, std::shared_ptr<void> (*make)())
{
    for (const auto& [type, value] : held)
        if (type == &key) return value.get();
    return held.emplace_back(&key, make()).second.get();
}

const LaunchOptions& launch_options()
{
    return Game::current().options;
}

Platform& platform()
{
    return Game::current().platform;
}

Files& files()
{
    return *platform().files;
}

Device& device()
{
    return *platform().device;
}

void set_fullscreen(bool on)
{
    if (platform().display) platform().display->set_fullscreen(on);
}

bool is_web_address(std::string_view url)
{
    const std::size_t scheme_end = url.find("://");
    // Without "://" this is the whole text, and the next line refuses it before `scheme_end + 3`
    // is used.
    const std::string scheme = to_lower(url.substr(0, scheme_end));
    if (scheme_end == std::string_view::npos || (scheme != "http" && scheme != "https")) return false;
    const std::string_view rest = url.substr(scheme_end + 3);
    return !rest.empty() && rest.front() != '/' &&
           std::ranges::none_of(rest, [](unsigned char c) { return c <= ' ' || c == 0x7F; });
}

bool open_link(std::string_view url)
{
    if (is_web_address(url)) return device().open_url(std::string(url));
    log_info("A link that is no web address was refused");
    return false;
}

std::string url_encode(std::string_view text)
{
    constexpr std::string_view reserved = "\"`$&+,/:;=?@<>#%{}|^~[]";
    std::string encoded;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // A space becomes "%20", not "+", and each byte of a multi-byte character is escaped by
        // itself: "a b&c" gives "a%20b%26c".
        if (byte <= ' ' || byte > '~' || reserved.find(c) != std::string_view::npos)
            encoded += fmt::format("%{:02X}", byte);
        else
            encoded += c;
    }
    return encoded;
}

std::string url_decode(std::string_view text)
{
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned byte = 0;
        const char* digits = text.data() + i + 1;
        // Both characters after "%" must be hex digits: "%41" gives "A", while "%4G" or a "%" too
        // near the end stays as written. A "+" isn't turned into a space.
        const bool is_escape =
            text[i] == '%' && i + 2 < text.size() && std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2;
        decoded += is_escape ? static_cast<char>(byte) : text[i];
        if (is_escape) i += 2;
    }
    return decoded;
}

std::string build_query(const QueryFields& fields)
{
    std::string query;
    for (const auto& [name, value] : fields)
        query += (query.empty() ? "" : "&") + url_encode(name) + "=" + url_encode(value);
    return query;
}

int http_send(Target owner, HttpRequest request, std::function<void(const HttpResponse&)> handler)
{
    return Game::current().transfers.send(owner, std::move(request), std::move(handler));
}

void http_cancel(int id)
{
    Game::current().transfers.cancel(id);
}

} // namespace wb
