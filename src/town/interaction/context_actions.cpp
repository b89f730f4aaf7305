#include "town/interaction/context_actions.hpp"

#include "core/_mgc.hpp"
#include "core/globals.hpp"
#include "minigames/fwd.hpp"
#include "screens/alliances/fwd.hpp"
#include "screens/login/fwd.hpp"
#include "screens/settings/fwd.hpp"
#include "screens/social/fwd.hpp"
#include "town/interaction/actions/action_handlers.hpp"
#include "town/interaction/gui_context_box.hpp"
#include "ui/fwd.hpp"

#include <algorithm>

namespace wb {
namespace {

constexpr Seconds retry_delay = 1s;

constexpr std::pair<int, const Type*> screens_of_buttons[] = {
    {context_action::building_detail, &type_of<gui_info_slide_new>()},
    {context_action::move, &type_of<obj_b_ghost>()},
    {context_action::paint, &type_of<gui_color_slide>()},
    {context_action::build, &type_of<_builder>()},
    {context_action::learn, &type_of<gui_mg_select>()},
    {context_action::settings, &type_of<gui_new_settings>()},
    {context_action::profile, &type_of<gui_player_profile>()},
    {context_action::social, &type_of<gui_social>()},
    {context_action::add_friend, &type_of<gui_social>()},
    {context_action::alliances, &type_of<gui_alliance>()},
    {context_action::missions, &type_of<gui_missions_leaderboards_controller>()},
    {context_action::mission_rewards, &type_of<gui_missions_leaderboards_controller>()},
    {context_action::register_guest, &type_of<gui_simplify_login>()},
};

} // namespace

void scp_delayed_context(int action, const ContextArguments& arguments)
{
    gui_context_box* box = first<gui_context_box>().get();
    if (!box || exists<p_gui_user_confirm>()) {
        Object* owner = box ? static_cast<Object*>(box) : first<_mgc>().get();
        if (owner) owner->after(retry_delay, [=] { scp_delayed_context(action, arguments); });
        return;
    }
    box->data_to_pass = arguments.data;
    box->callback = arguments.callback;
    box->source = arguments.source;
    run_context_action(action);
}

void scp_delayed_context_reset(int action, const ContextArguments& arguments)
{
    if (gui_context_box* box = first<gui_context_box>().get(); box && global().g_ttp != 0) put_down_building(*box);
    scp_delayed_context(action, arguments);
}

void run_context_action(int action)
{
    perform_action(Target::all<gui_context_box>(), action, gui_context_box::run_action);
}

bool is_action_offered(int action)
{
    return std::ranges::none_of(
        screens_of_buttons, [action](const auto& entry) { return entry.first == action && !entry.second->construct; });
}

void scp_context_box_busy(bool busy)
{
    if (const auto box = first<gui_context_box>()) box->is_busy = busy;
}

bool is_context_box_busy()
{
    const auto box = first<gui_context_box>();
    return box && box->is_busy;
}

void hide_context_row()
{
    perform_event<gui_context_box>(gui_context_box::remove_row);
}

void restore_context_row(Seconds delay)
{
    const auto box = first<gui_context_box>();
    if (!box) return;
    if (delay > 0s)
        box->event_after(delay, gui_context_box::default_row);
    else
        box->user_event(gui_context_box::default_row);
}

} // namespace wb
