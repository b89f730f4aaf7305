#pragma once

#include "runtime/ref.hpp"
#include "runtime/sprite.hpp"

#include <functional>
#include <string>

namespace wb {

/// Whether a picture may be fetched from the address: http(s) only, and only from the game's server or a host that
/// the configuration names in root.R1.picture_hosts. Server messages and other players' records name pictures, so
/// nothing else is fetched.
bool is_allowed_picture_address(std::string_view address);

/// Fetches such a picture, of a megabyte at most, for as long as the owner lives. `done` runs once, with the empty
/// sprite when the address is refused or the picture cannot be had.
void fetch_web_picture(Target owner, const std::string& address, std::function<void(Sprite)> done);

} // namespace wb
