#pragma once

#include "multiplayer/_async_TCP.hpp"

namespace wb {

// The responders of a duel's opponent. Each runs for an `enemy_player` and checks "module" and "type" itself.
void async_mg7_login_responder(Object& target, const nlohmann::json& answer);
void async_mg7_game_found_responder(Object& target, const nlohmann::json& answer);
void duel_session_responder(Object& target, const nlohmann::json& answer);

/// The session responder of a duel game, the same for the five: the games differ in their `duel_window`. Null for a
/// game that is no duel.
TcpResponder async_get_responder_script(int game);

} // namespace wb
