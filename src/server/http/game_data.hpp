#pragma once

#include "runtime/json.hpp"
#include "server/http/continuation.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace wb {

/// One operation of the game-data API, which serves alliances, missions, gifts, the player search and cloud speech.
/// The user id, the language and the form on the wire follow from the operation.
struct GameDataMessage {
    std::string payload_type;
    std::string payload_subtype;
    std::optional<std::int64_t> payload_id; ///< The record operated on.
    std::string client_level;               ///< Only for "stt".
};

/// A read: `get_game_data(on_answer<AllianceMembersAnswer>(self(), take_members), {"alliance", "members", id})`.
void get_game_data(const ReplyTo& reply_to, const GameDataMessage& message);
void get_game_data(const ReplyTo& reply_to, const GameDataMessage& message, const Json& payload_object);

/// A change.
void set_game_data(const ReplyTo& reply_to, const GameDataMessage& message);
void set_game_data(const ReplyTo& reply_to, const GameDataMessage& message, const Json& payload_object);

} // namespace wb
