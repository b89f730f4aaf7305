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

/// Looks a friend challenge up in the local game server's store, which took it.
inline ChallengeCheck challenges_of(local::LocalServer& server)
{
    return [&server](std::int64_t id) -> std::optional<ChallengeInfo> {
        const auto open = server.open_challenge(id);
        if (!open) return std::nullopt;
        return ChallengeInfo{open->challenger, open->challengee, open->game};
    };
}

} // namespace wb::session
