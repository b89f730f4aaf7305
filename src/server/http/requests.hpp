#pragma once

#include "runtime/services.hpp"
#include "server/http/continuation.hpp"

#include <string>
#include <string_view>

namespace wb {

// Requests to the game's server. Each answers to a continuation (`on_answer`, server/http/continuation.hpp), which is
// handed the reply as its handler reads it, or nothing when no answer can be had. An older caller still passes a
// callback: the reply's handler fills the structs of server/replies/ that the target inherits and runs it, and when
// no answer can be had it runs with `bDone` -1. While the game is offline nothing is sent and nobody ever hears back.
// Pass `{}` to hear nothing.

inline constexpr int request_refused = -4;

/// A GET. Returns the request's id, or request_refused. `force` sends it even while is_online says no.
int scp_http_request(const ReplyTo& reply_to, std::string_view api, const QueryFields& query = {}, bool force = false);

/// A form POST.
void scp_http_request_post(const ReplyTo& reply_to, std::string_view api, const QueryFields& form, bool force = false);

/// A form POST whose body is the text as it stands.
void post_text_as_form(const ReplyTo& reply_to, std::string_view api, std::string body);

/// A POST of a JSON text.
void scp_http_request_jpost(const ReplyTo& reply_to, std::string_view api, std::string json, bool force = false);

/// Forgets every request that awaits its reply, so that none of them calls back.
void forget_http_requests();

/// Whether there is a network and the server has answered. While that is unconfirmed, asking sends a probe. For what
/// needs no token: making an account, logging in, fetching content.
bool is_server_reachable();

/// Whether the server is reachable and will serve whoever is playing. A learner who was let in without it has no token,
/// and the server's refusals never call back, so that learner stays offline until a login or an upgrade brings one.
bool is_online();

/// The server's base URL with its closing "/", or "" when the game has no server.
std::string server_url();

} // namespace wb
