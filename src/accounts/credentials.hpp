#pragma once

#include "runtime/values.hpp"

#include <string>
#include <string_view>

namespace wb {

/// The salted digest that is stored and sent in a password's place.
std::string scp_hash_password(std::string_view password);

/// A password of its own for an account that the learner gave none, such as a guest's: 128 bits from the system's
/// generator, as hex. Only its digest is kept, in the account's record.
std::string new_account_secret();

/// A user id for an account made without the server, taken from the clock. No record on the device has it.
UserId scp_generate_UID();

/// A new address for a guest, who has none of their own. A random part keeps it from being guessed from the clock.
std::string generate_guest_email();

/// Whether a typed password is long enough for an account: six characters or more.
bool password_long_enough(std::string_view password);

/// Without blanks and with a "+".
std::string international_phone_number(std::string_view number);

} // namespace wb
