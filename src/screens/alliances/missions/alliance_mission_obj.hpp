#pragma once

#include "screens/alliances/missions/mission_rows.hpp"

#include <string>

namespace wb {

struct mission_entry;

/// A running mission of the alliance on its info tab: its title, how far the alliance has come, and how long is left.
/// It only shows; the missions window is where one acts on it.
class alliance_mission_obj : public Kind<alliance_mission_obj, p_mission_list_row> {
public:
    static constexpr double row_height = 125;
    static constexpr double pitch = 130;

    std::string mission_text;
    std::string progress_text;
    std::string completion_rule;
    double current_progress = 0; ///< 0 to 1.
    double goal_progress = 0;
    std::int64_t expiration_time = 0;
    int picture = -1;
    std::string s_ends_text;  ///< "Ends in".
    std::string ends_in_text; ///< The time left, in hours at most.

    void fill(const mission_entry& mission);

private:
    void on_create() override;
    void on_step() override;
    void on_draw_interface() override;
};

/// "5/10": the progress and the goal, experience counted in hundreds as the missions window counts it.
std::string alliance_progress_text(const mission_entry& mission);

} // namespace wb
