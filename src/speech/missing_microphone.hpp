#pragma once

#include "runtime/ref.hpp"

namespace wb {

/// For a speaking game that has no other way on without a microphone: checks it as `scp_audio_permisions_check` does,
/// and on a computer that has none says why nothing will hear her and how to go on, with a second button that finishes
/// the game by its event. A phone asks for the permission as before.
void check_microphone_or_offer_way_out(Target game, int finish_event);

} // namespace wb
