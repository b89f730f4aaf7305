#pragma once

#include "local_server/feature.hpp"

#include <optional>

namespace wb::local {

/// A friend challenge that the server took.
struct Challenge {
    std::int64_t id = 0;
    UserId challenger = 0;
    UserId challengee = 0;
    int game = 0;
    std::int64_t expires_at = 0; ///< Seconds since 1970; the challenged player must accept before.
};

/// The detail of the reader's inbox message that tells of a challenge, with the seconds still left; nothing when the
/// message tells of none.
std::optional<Json> challenge_detail(Database& db, std::int64_t message_id, UserId reader, std::int64_t now);

std::optional<Challenge> find_challenge(Database& db, std::int64_t id);

} // namespace wb::local
