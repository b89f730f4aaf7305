#pragma once

#include <string_view>

namespace wb {

/// Records a milestone of play, which is kept until the server has taken it.
void scp_log_event(std::string_view event_name, std::string_view data);

/// The town has loaded: uploads what earlier runs left.
void load_event_log();

/// The account was upgraded: gives every waiting entry the player's new user id.
void restamp_event_log();

} // namespace wb
