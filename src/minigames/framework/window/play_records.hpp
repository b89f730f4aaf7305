#pragma once

#include "player/minigame_file.hpp"
#include "runtime/object.hpp"
#include "server/replies/learning_replies.hpp"

namespace wb {

/// The part of a minigame window that measures the session: how long, at which difficulty and how far.
class PlayRecords {
public:
    MinigameFile p_data; ///< The learner's file for this game.

    bool record_time_played = true;
    double time_played_now = 0;
    int mg_progress = 0; ///< The round reached.
    bool mg_completed = false;

    /// Also tells the quit button.
    void scp_mg_analytics_set_current_round(int round);
    void scp_mg_analytics_game_completed() { mg_completed = true; }

protected:
    void scp_prepare_mg_for_analytics(int mg, int data_file_number);

    /// Counts a frame of play. The first also asks the server for its figures, which the window takes while it is
    /// there.
    void scp_mg_analytics_step(Object& window);

    /// Adds the session to the file and sends it; only the first call does.
    void scp_mg_analytics_stop_and_save();

private:
    void read_totals();
    void take_server_figures(const std::optional<MinigameDataAnswer>& answer);
    std::string count_string() const;

    int game = 0;
    PlayFigures figures; ///< Raised to the server's when it answers.
    bool read_time_played = false;
    std::int64_t recording_start_timestamp = 0;
};

/// From 1 to 5, unless an override is given.
int scp_get_diff_for_game_id(int mg, int override_with = 0);

/// The analytics of a window that opens.
void scp_mg_funnel(int mg, const std::string& prol_skip, const std::string& tut_skip, const std::string& granular);

} // namespace wb
