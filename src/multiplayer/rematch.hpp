#pragma once

#include <nlohmann/json_fwd.hpp>

namespace wb {

class Object;

/// The link's responder while a duel's result screen shows: the server's rematch answers and pushes ("module"
/// "matchmaking", "type" "rematch"), handed to the result screen. Anything else is dropped.
void async_rematch_responder(Object& target, const nlohmann::json& answer);

} // namespace wb
