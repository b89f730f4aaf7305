/*
 * Tells the listeners when a modal window comes and when the last one that showed has gone, and
 * works out which windows cover others. A window marked hide_only counts as absent in both checks.
 */
#include "ui/panels/p_modal_gui.hpp"

#include "core/_mgc.hpp"
#include "core/globals.hpp"
#include "player/fwd.hpp"
#include "runtime/listeners.hpp"

#include <algorithm>

namespace wb {
void p_modal_gui::on_create()
{
    Super::on_create();
    ui_time = global().g_ui_time;
    if (const auto game = first<_mgc>()) game->scheduled_UI = false;
    tell_listeners<WindowListener>([](WindowListener& under) { under.on_window_opened(); });
}

void p_modal_gui::on_destroy()
{
    Super::on_destroy();
    // Set before the check, so that modal_is_showing() leaves this window out even if it is still
    // listed.
    hide_only = true;
    // A window that is still up keeps the camera locked, and frees it when its own turn comes.
    if (!modal_is_showing()) tell_listeners<WindowListener>([](WindowListener& under) { under.on_windows_closed(); });
}

bool modal_is_showing()
{
    return std::ranges::any_of(all<p_modal_gui>(), [](const p_modal_gui* window) { return !window->hide_only; });
}

bool is_covered(const p_modal_gui& window)
{
    return std::ranges::any_of(all<p_modal_gui>(), [&](const p_modal_gui* other) {
        // A closed window whose closed_on_frame is still -1 counts as on its way in.
        const bool is_leaving = other->closed && other->closed_on_frame >= 0;
        if (other == &window || !other->visible || other->hide_only || is_leaving) return false;
        // The lower depth is in front; at equal depths id 7 covers id 5.
        return other->depth < window.depth || (other->depth == window.depth && other->id > window.id);
    });
}

} // namespace wb
