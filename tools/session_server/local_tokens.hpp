#pragma once

#include "local_server/local_server.hpp"
#include "session_server/session_server.hpp"

namespace wb::session {

/// Checks a login's token against the local game server's store, which issued it.
inline TokenCheck tokens_of(local::LocalServer& server)
{
    return [&server](const std::string& token) -> std::optional<Player> {
        const auto holder = server.token_holder(token);
        if (!holder) return std::nullopt;
        return Player{holder->id, holder->chat_name, holder->avatar};
    };
}

} // namespace wb::session
