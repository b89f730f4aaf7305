#pragma once

#include "local_server/feature.hpp"

namespace wb::local {

/// What the game's content puts into every password's digest: the MD5 of the password and this.
constexpr const char* game_digest_salt = "70314605827";

/// Makes a learner's account with the insert and its values, as many an hour from one computer as a class makes
/// (`accounts_by_caller`), and notes when, for the rights that come only with time. 0, and nothing made, once the
/// computer has made its share.
UserId open_account(Call& call, std::string_view insert, Database::Parameters values);

/// Gives the account of that address a new password, as the page for a forgotten one would, from the digest that the
/// game sends in the password's place; whoever was signed in with the old one is signed out. False when no account
/// has the address.
bool reset_password(Database& db, const std::string& email, const std::string& digest);

} // namespace wb::local
