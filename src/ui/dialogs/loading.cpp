/*
 * Opens, updates and closes the loading popup for callers that hold no handle to it. Each call
 * looks the popup up by type, which works because creation refuses a second one.
 */
#include "ui/dialogs/loading.hpp"

#include "core/dialogs_shown.hpp"
#include "core/layers.hpp"
#include "ui/dialogs/p_loading_gui.hpp"

#include <algorithm>

namespace wb {

Ref<p_loading_gui> scp_create_loading_gui(bool use_progress_bar)
{
    if (exists<p_loading_gui>()) return {};
    const auto popup = create<p_loading_gui>(screen_centre, layer_loading_indicator);
    // The popup must know whether it has a progress bar before it opens.
    popup->use_progress_bar = use_progress_bar;
    popup->open_window();
    return popup;
}

bool loading_shows()
{
    return exists<p_loading_gui>();
}

bool scp_destroy_loading_gui(Seconds delay)
{
    p_loading_gui* popup = first<p_loading_gui>().get();
    if (!popup) return false;
    if (delay > 0s)
        popup->after(delay, [popup] { popup->close_window(); });
    else
        popup->close_window();
    return true;
}

void scp_update_loading_progress(double progress, double total_megabytes)
{
    for (p_loading_gui* popup : all<p_loading_gui>()) {
        popup->total_progress = total_megabytes;
        // Without a total, 0.2 on top of 0.3 gives 0.5; with one, 0.2 replaces the 0.3. The clamp
        // stops the sum at 1.
        const double share = total_megabytes != 0 ? progress : popup->current_progress + progress;
        popup->current_progress = std::clamp(share, 0.0, 1.0);
    }
}

} // namespace wb
