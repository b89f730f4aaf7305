#pragma once

#include "runtime/ref.hpp"

#include <any>
#include <string>

namespace wb {

/// What a minigame hands to the result screen. The common figures are here; what only one game shows travels in
/// `details`, as that game's own type. Labels are finished texts.
struct MinigameResult {
    int stars_won = 0;
    int iCorrect = 0;
    int iWrong = 0;
    double p_score = 0;     ///< Points, for the games that have them.
    double total_score = 0; ///< A percentage, for the games that work one out themselves.
    int total_round = 0;
    int iRounds = 0;
    std::string p_name; ///< The board's title instead of the usual.
    bool review = false;

    std::any details; ///< The game's own struct of figures, from its own folder, for its own summary.

    /// For a game whose play again and finish share one event.
    int play_again_act_id = noone;
    int finish_act_id = noone;

    // Filled in by the window's show_result.
    InstanceId parent = noone;
    int restart_event = no_event;
    int finish_event = no_event;

    /// The game's own figures; empty ones of that type when there are none.
    template <class Details>
    const Details& details_as() const
    {
        static const Details none;
        const auto* mine = std::any_cast<Details>(&details);
        return mine ? *mine : none;
    }
};

/// What the result screen makes of a game's figures.
struct ResultScore {
    int cards = 1; ///< The reward cards shown as won.
    double points = 0;
    double total_score = 0;         ///< The percentage that decides whether the play was good.
    double score_in_percentage = 0; ///< The one on the score board.
    bool counts_progress = true;    ///< A good play counts towards the next unlock.
};

/// Whether any answer, pair or point of the game counted: a game keeps its figures in one field or another.
bool anything_right(const MinigameResult& result);

/// By the game's own rule.
ResultScore score_result(int mg, const MinigameResult& result);

/// Whether the game shows a board of its answers instead of the standard panel.
bool has_score_board(int mg);

} // namespace wb
