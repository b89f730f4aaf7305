#pragma once

#include "runtime/values.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace wb {

/// One player's side of a finished duel, as the duel result screen shows it.
struct DuelSide {
    std::string name; ///< The chat name.
    int icon = 0;     ///< The avatar.
    double score = 0;
    int stars = 0; ///< 0 to 5, shown as cards; a game that hands over no stars leaves 0.

    /// One line per answer: the text and whether it was right. Memory sequence has no lines, and a flag per round.
    std::vector<std::string> answers;
    std::vector<int> answers_correct;
    /// Memory sequence: per round the words tapped, in order; "" where nothing was tapped.
    std::vector<std::vector<std::string>> rounds;
};

/// What every duel game hands to the duel result screen in `MinigameResult::details`, whichever of the five it is.
/// The learner's stars here are the duel's; `MinigameResult::stars_won` stays the number of reward cards to flip.
struct DuelResult {
    DuelSide player;
    DuelSide opponent;
    int iRound = 0; ///< Memory sequence: the rounds played, a page each.

    /// Only when a live opponent played: who it was and the session, for a rematch. -1 against the bot.
    UserId opponent_UID = -1;
    std::int64_t old_session_id = -1;

    /// The live opponent whose link gave up mid-duel, after which the bot played on; empty when nobody left.
    std::string opponent_left;
};

/// The duel stars of a score in the card games: 5 for 240 points and one fewer for every 40 missing, never below 0
/// nor above 5, so that a duel cannot pay more cards than the reward round has, nor a negative count.
int card_duel_stars(double score);

} // namespace wb
