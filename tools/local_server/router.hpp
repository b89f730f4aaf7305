#pragma once

#include "local_server/feature.hpp"

#include <optional>

namespace wb::local {

/// Checks the caller's access and runs the handler of the endpoint or game-data operation. Nothing when there is none.
std::optional<Json> route(Call& call);

/// The endpoint, and for a game-data message also its operation: "getGameData.php alliance/mine".
std::string route_name(const Request& request);

} // namespace wb::local
