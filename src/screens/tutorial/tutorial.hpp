#pragma once

#include "screens/tutorial/fwd.hpp"

#include <string_view>

// How the rest of the game starts and ends the first hour. Where the gameplay tutorial stands, and the names of the
// first hour's windows, are in core/first_hour.hpp.
namespace wb {

void start_gameplay_tutorial();
/// The camera as the prologue leaves it: the whole of a new town, clear of the build menu.
void show_town_as_at_first();
/// For the settings: the tutorial once more, with a button to leave it.
void replay_gameplay_tutorial();

/// The story and the gameplay tutorial belong to the learner in the town, and end when she leaves it.
void end_first_start_for_leaving_learner();

/// Reports the screen view "Show" + name, with "ProlSkip" between them for a learner who skipped the prologue.
void report_first_hour_view(std::string_view name);

} // namespace wb
