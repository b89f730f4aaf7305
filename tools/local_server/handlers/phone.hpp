#pragma once

#include "local_server/feature.hpp"

namespace wb::local {

/// Whether the key is one that a checked code of the number earned: only then is the number the key holder's.
bool is_key_of_number(Database& db, const std::string& key, const std::string& phone);

/// Whether the request brings, as "tkey" and "otp", a code that was sent to the number, checked, and has not run out.
/// The code is spent by this: it proves the number once.
bool spends_checked_code(Call& call, const std::string& phone);

} // namespace wb::local
