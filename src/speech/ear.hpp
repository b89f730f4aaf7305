#pragma once

#include <string>

namespace wb {

/// Chooses the listening model that the command line or Options.ini names, and starts finding, fetching and loading
/// it on a thread of its own. Once, after the front door.
void prepare_the_ear();

/// Whether the listening model is still on its way: a game that listens then says so.
bool ear_getting_ready();

/// What the speech settings say of the listening model, in her language: how much of it has arrived, that it is
/// getting ready, or that it could not be had and the game listens the simpler way; "" once it is ready.
std::string ear_status_line();

/// The first time a game listens after the model could not be had for want of the internet, says so, once.
void tell_once_if_the_ear_is_offline();

} // namespace wb
