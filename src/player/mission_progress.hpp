#pragma once

#include "runtime/time.hpp"

#include <string>
#include <string_view>

namespace wb {

/// Tells the server, for each of the learner's running missions with a rule of this type, that it advanced by the
/// amount. The server keeps the progress; a report made offline is lost.
void scp_check_and_upload_mission_progress(std::string_view type, double amount);

/// The same after a delay. The player holds the call, so it is made even if the reporter has closed by then.
void report_mission_progress_after(Seconds delay, std::string type, double amount);

/// Sends what damaged mission lists held up. To be run when a fresh list of alliance missions has arrived.
void resend_held_mission_progress();

} // namespace wb
