#pragma once

#include "screens/settings/parental_state.hpp"

#include <cstdint>
#include <string>
#include <string_view>

// The parental PIN, its recovery answer and each account's locks, in accounts.xml. Neither secret is ever shown, kept
// in the clear or sent: only their stretched digests are stored, with a salt of the device's own.
namespace wb {

bool has_parental_pin();

/// What came of a typed PIN or recovery answer.
struct SecretAttempt {
    enum Outcome { right, wrong, waiting };

    Outcome outcome = wrong;
    int tries_left = 0;    ///< In this round, after a wrong one; 0 when the round is over.
    std::int64_t wait = 0; ///< Seconds before another try is heard, when waiting.
};

/// Wrong tries are counted in accounts.xml, so that closing the screen or the game does not start them again.
SecretAttempt try_parental_pin(std::string_view typed);
SecretAttempt try_recovery_answer(std::string_view typed);

/// Tries left in this round, and the wait before the next one.
int parental_pin_tries_left();
std::int64_t parental_pin_wait();
std::int64_t recovery_answer_wait();

/// Stores the digests of a new PIN and of the parent's birth date. False when accounts.xml could not be written.
bool store_parental_pin(std::string_view pin, std::string_view answer);

/// Stores the locks of the account shown. False when accounts.xml could not be written.
bool store_parental_lock(const ParentalSettings& settings);

/// The locks of the account shown, as stored.
ParentalSettings stored_parental_settings();

} // namespace wb
