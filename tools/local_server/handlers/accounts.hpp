#pragma once

#include "local_server/feature.hpp"

namespace wb::local {

/// What the game's content puts into every password's digest: the MD5 of the password and this.
constexpr const char* game_digest_salt = "70314605827";

/// Gives the account of that address a new password, as the page for a forgotten one would, from the digest that the
/// game sends in the password's place; whoever was signed in with the old one is signed out. False when no account
/// has the address.
bool reset_password(Database& db, const std::string& email, const std::string& digest);

} // namespace wb::local
