#include "town/interaction/gui_context_box.hpp"

#include "player/_player.hpp"
#include "town/interaction/context_actions.hpp"

namespace wb {

void gui_context_box::on_create()
{
    action_id = context_action::none;
    if (const auto player = first<_player>()) {
        build_time_red = player->build_time_red;
        upgrade_tier = player->upgrade_tier;
    }
}

void gui_context_box::on_user_event(int event)
{
    switch (event) {
    case run_action: return dispatch();
    case note_latency_warning: latency_warning_showed = true; return;
    case register_guest: return scp_delayed_context(context_action::register_guest);
    case forget_latency_warning: latency_warning_showed = false; return;
    }
}

} // namespace wb
