#pragma once

#include <string>
#include <string_view>

namespace wb {

/// Whether the URL's host is this machine: "localhost", 127.0.0.0/8 or [::1].
bool is_loopback_url(std::string_view url);

/// The game server's base URL as requests use it, with its closing "/". Tokens and password digests travel with every
/// request, so a server elsewhere than on this machine must be https (curl verifies its certificate); any other is
/// refused, and "" comes back.
std::string usable_server_url(std::string url);

} // namespace wb
