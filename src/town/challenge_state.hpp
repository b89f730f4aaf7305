#pragma once

#include "runtime/values.hpp"

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace wb {

/// One of the two players of a friend challenge, as the challenge answer lists them.
struct ChallengePlayer {
    UserId User_ID = 0;
    std::string Chat_Name;
    int Icon_Index = 0;
    bool Is_Host = false;
};

/// A friend challenge that goes ahead: the next duel game starts as a duel in its session, without matchmaking.
struct ChallengeHandOver {
    std::vector<ChallengePlayer> challenge_data; ///< Both players.
    std::int64_t session_id = 0;
};

/// An accepted rematch: the next duel game joins its session, with the learner's own host flag.
struct RematchHandOver {
    std::int64_t session_id = -1;
    UserId opponent_id = 0;
    std::string opponent_name;
    int opponent_icon = 0;
    bool is_host = false; ///< The learner hosts the rematch.
};

/// How a friend challenge or an accepted rematch hands its session to the duel game that opens next and to its
/// opponent. `_town` holds it: the challenge dialog and the rematch flow set it, the duel game and `enemy_player`
/// read it when they start, and the duel game clears it when it goes.
struct challenge_state {
    // Who is being challenged, only while the challenge dialog is being prepared or is open.
    UserId challengee_id = 0;
    int challengee_av = 0;
    std::string challengee_name;
    bool challenge_called_from_fav_games = false;

    /// The next duel game starts as a duel, without the solo/duel choice.
    bool starts_as_duel() const { return !std::holds_alternative<std::monostate>(agreed_duel); }

    /// The challenge that goes ahead, or the accepted rematch; null while there is none.
    const ChallengeHandOver* friend_challenge() const { return std::get_if<ChallengeHandOver>(&agreed_duel); }
    const RematchHandOver* rematch() const { return std::get_if<RematchHandOver>(&agreed_duel); }

    /// Either takes the place of whatever was agreed before.
    void start_friend_challenge(ChallengeHandOver challenge) { agreed_duel = std::move(challenge); }
    void start_rematch(RematchHandOver agreed) { agreed_duel = std::move(agreed); }

    /// A challenge that no duel game took up by the time the games' selection opens is over.
    void drop_friend_challenge()
    {
        if (friend_challenge()) agreed_duel = std::monostate{};
    }

    /// The rematch is over, or never came about: a result screen opened, the wait ended, the offer was turned down.
    void end_rematch()
    {
        if (rematch()) agreed_duel = std::monostate{};
    }

    /// What a duel game clears when it goes: the challenge, and the rematch unless an accepted one is restarting it.
    void clear_after_duel(bool rematch_restarting)
    {
        if (friend_challenge() || !rematch_restarting) agreed_duel = std::monostate{};
    }

    /// What the challenge dialog clears when it goes, whichever way opened it.
    void clear_challengee()
    {
        challengee_id = 0;
        challengee_name.clear();
        challengee_av = 0;
    }

private:
    std::variant<std::monostate, ChallengeHandOver, RematchHandOver> agreed_duel;
};

} // namespace wb
