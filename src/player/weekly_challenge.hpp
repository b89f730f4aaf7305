#pragma once

#include <string>

// The weekly challenge's popup as the buff bar, which asks the server where the learner stands, sees it; the popup
// (`multiplayer/weekly/`) defines these.
namespace wb {

/// Where the learner stands in the weekly challenge, as the server's rank reply tells it.
struct WeeklyStanding {
    std::string link;
    std::string link_2;
    double score = 0;
    int rank = 0;
    std::string type; ///< "stars", "friends", "scores", "ticket" or "superticket".
};

/// Opens the weekly challenge's popup, below the middle of the screen.
void open_challenge_popup_with(const WeeklyStanding& standing);

/// Closes the popup, when it is open.
void close_challenge_popup();

} // namespace wb
