#pragma once

#include "local_server/feature.hpp"

namespace wb::local {

/// Makes an empty device group, as a teacher would for the tablets of one class, and returns its code. The code is
/// the group's credential: whoever types it on a device may see the group's members and bring them onto it.
std::string make_device_group(Database& db);

/// Makes a learner's account in the group, as her teacher would: her e-mail address, her name as mayor (her town is
/// named after her) and her cash. She has no password; each device of the group signs her in with a key of its own.
/// Returns her user id.
UserId make_group_member(Database& db, const std::string& code, const std::string& email, const std::string& mayor,
                         std::int64_t cash);

/// Puts an account into a group, as a device that adds it would.
void add_to_device_group(Database& db, const std::string& code, UserId member);

/// Whether the key is the one that the latest device of the member's group was given to sign her in with.
bool is_device_key_of(Database& db, UserId member, const std::string& key);

/// Whose device key it is; 0 for nobody's.
UserId owner_of_device_key(Database& db, const std::string& key);

/// Marks the session that a login with a device key opened: it plays as she does, but it changes nothing of how she
/// signs in, for the class's code that brought the key is written on the board.
void note_device_key_session(Database& db, const std::string& token);

/// Whether the caller's session was opened with a device key, rather than with her password, phone or service.
bool opened_by_device_key(const Call& call);

/// Withdraws every key that devices of her group were given for the member, and ends the sessions they opened, as her
/// teacher does when a tablet is lost. Returns how many there were.
int withdraw_device_keys(Database& db, UserId member);

/// Takes a member out of her group, as her teacher does when she leaves the class; her device keys are withdrawn.
/// Throws when she is no member of it.
void remove_from_device_group(Database& db, const std::string& code, UserId member);

} // namespace wb::local
