#pragma once

#include "runtime/ref.hpp"
#include "runtime/time.hpp"
#include "ui/fwd.hpp"

namespace wb {

/// Shows the loading popup. The handle is empty when one is there already, which is left as it is.
Ref<p_loading_gui> scp_create_loading_gui(bool use_progress_bar = false);

/// Closes the loading popup, at once or after the delay. False when there is none.
bool scp_destroy_loading_gui(Seconds delay = 0s);

/// With a total, `progress` is the share that is done; without one it is added to that share.
void scp_update_loading_progress(double progress, double total_megabytes = 0);

} // namespace wb
