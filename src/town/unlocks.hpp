#pragma once

#include <string>
#include <vector>

// Tells the learner, once each, about the construction jobs that have come within reach.

namespace wb {

/// Rebuilds the player's `unlocked_b_list` from the save, converting an old save's record.
void scp_load_unlocked_buildings();

/// Puts that list into the open save, unless it is empty.
void scp_save_unlocked_buildings();

/// Notes that the learner has been told about the job.
void scp_mark_building_unlocked(const std::string& job_key);

/// Makes the list that of a new learner.
void scp_building_unlock_load_defaults();

/// Refills the player's `b_wait_to_unlock_list` with the jobs within reach and not told yet, and returns them.
std::vector<std::string> scp_check_buildings_to_unlock(bool notify);

} // namespace wb
