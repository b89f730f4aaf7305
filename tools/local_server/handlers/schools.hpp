#pragma once

#include "local_server/feature.hpp"

namespace wb::local {

/// Makes a seat of a school, as its teacher would for one learner: an address and a password that a guest on any
/// device may link her account to, once.
void make_school_seat(Database& db, const std::string& email, const std::string& password);

} // namespace wb::local
