#pragma once

#include "player/fwd.hpp"

// The player's share of a login, in the order in which it happens.

namespace wb {

struct ServerPlayerData;
struct UnlockCountersAnswer;

/// Inherited by what follows the learner's level: it hears when her figures are in after the login's replies.
class LevelListener {
public:
    virtual void on_level_known() = 0;

protected:
    ~LevelListener() = default;
};

/// Switches to the language that the account's record keeps ("lang" for the device's). A save writes the language in
/// force into the record, so the account's own comes before anything of its login saves.
void speak_account_language(const _player& player);

/// Reads the account again and, online, asks for what the login reply did not bring.
void start_login_fetch(_player& player);

/// Takes the server's counters that unlock minigames, unless the device's save is newer: then the device's go to the
/// server.
void take_unlock_counters(_player& player, const UnlockCountersAnswer& answer);

/// After the last reply, settles whether the device's save or the server's copy stands.
void count_login_reply(_player& player);
void give_up_login_fetch(_player& player);
void carry_on_with_local_save(_player& player);

/// Does the bookkeeping of a new day, restores the account's settings, and has the town made.
void run_end_of_login(_player& player);

/// Takes the server's town, however old, when the device's cannot be read.
void recover_lost_town(_player& player, const ServerPlayerData& copy);

} // namespace wb
