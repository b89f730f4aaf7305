#pragma once

#include "server/http/continuation.hpp"

namespace wb {

/// Tells the server this device's push registration for the learner: the registration itself when her account holds
/// the device's push choice, an empty one otherwise, so that the server stops pushing to her here. Nothing is sent
/// before the platform has reported a registration.
void send_push_token(const ReplyTo& done = {});

/// Whether a push message that arrives now is for the learner on this device: pushes are on and, once somebody has
/// logged in, her account holds the choice.
bool push_is_wanted();

} // namespace wb
