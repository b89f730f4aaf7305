#pragma once

#include "runtime/values.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace wb {

/// One of the two players of a friend challenge, as the challenge answer lists them.
struct ChallengePlayer {
    UserId User_ID = 0;
    std::string Chat_Name;
    int Icon_Index = 0;
    bool Is_Host = false;
};

/// How a friend challenge or an accepted rematch hands its session to the duel game that opens next and to its
/// opponent. `_town` holds it: the challenge dialog and the rematch flow fill it, the duel game and `enemy_player`
/// read it when they start, and the duel game clears it when it goes.
struct challenge_state {
    // Who is being challenged, only while the challenge dialog is being prepared or is open.
    UserId challengee_id = 0;
    int challengee_av = 0;
    std::string challengee_name;
    bool challenge_called_from_fav_games = false;

    // A challenge that goes ahead: the next duel game starts as a duel in this session, without matchmaking.
    bool challenge_mode = false;
    std::vector<ChallengePlayer> challenge_data;
    std::int64_t challenge_sessionID = 0;

    // An accepted rematch: the next duel game joins this session, with the learner's own host flag.
    bool rematch_mode = false;
    std::int64_t rematch_session_id = -1;
    UserId rematch_opponent_id = 0;
    std::string rematch_opponent_name;
    int rematch_opponent_icon = 0;
    bool rematch_host = false;

    /// The next duel game starts as a duel, without the solo/duel choice.
    bool starts_as_duel() const { return challenge_mode || rematch_mode; }

    /// What a duel game clears when it goes: the challenge, and the rematch unless an accepted one is restarting it.
    void clear_after_duel(bool rematch_restarting)
    {
        challenge_mode = false;
        challenge_sessionID = 0;
        challenge_data.clear();
        if (!rematch_restarting) rematch_mode = false;
    }

    /// What the challenge dialog clears when it goes, whichever way opened it.
    void clear_challengee()
    {
        challengee_id = 0;
        challengee_name.clear();
        challengee_av = 0;
    }
};

} // namespace wb
