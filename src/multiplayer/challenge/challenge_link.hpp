#pragma once

#include "runtime/ref.hpp"

#include <cstdint>

namespace wb {

class gui_challenge_mg;

// What the challenge dialog says on the session link. Each does nothing while the device is offline or the account is
// no online account.

/// Logs in; the challenger's dialog then hears the answer to her challenge.
void challenge_login(Ref<gui_challenge_mg> dialog, bool is_challenger);

/// The challenged player accepts; the dialog hears whether the duel goes ahead.
void challenge_accept(Ref<gui_challenge_mg> dialog, std::int64_t challenge_id);

/// The dialog closes without a duel.
void challenge_logout(Ref<gui_challenge_mg> dialog);

} // namespace wb
