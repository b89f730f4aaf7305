#include "core/numbers.hpp"
#include "screens/social/profile/profile.hpp"
#include "town/interaction/actions/action_handlers.hpp"

#include "player/_player.hpp"
#include "screens/alliances/fwd.hpp"
#include "screens/social/fwd.hpp"
#include "server/http/requests.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/gui_context_box.hpp"
#include "ui/dialogs/confirm_request.hpp"

namespace wb {
namespace {

/// True for a learner whom the server does not know or cannot reach; they are offered an account.
bool asks_to_register(gui_context_box& box)
{
    if (is_online() && the<_player>().i_curent_acc_online) return false;
    scpGetUserConfirm({.t__ = &box,
                       .title = "alert",
                       .body = "register_to_access",
                       .yes_event_user = gui_context_box::register_guest,
                       .isAcknowledge = true});
    return true;
}

ActionEnd show_news(gui_context_box& /*box*/, int /*action*/)
{
    // TODO(screens/social): its typeID counts from new_visitor; new_follower and friend_request give it the title of
    // that key; message gives it data_to_pass as m_id, or 125 when that is 0
    return hand_over_to(open_screen<gui_social_popup>());
}

ActionEnd show_profile(gui_context_box& box)
{
    return hand_over_to(open_player_profile(zero_or_int(std::exchange(box.data_to_pass, ""))));
}

ActionEnd toggle_social_hub()
{
    if (exists<gui_social>())
        destroy_all<gui_social>();
    else
        open_screen<gui_social>({});
    return ActionEnd::row;
}

ActionEnd show_missions(bool /*on_rewards*/)
{
    // TODO(screens/alliances): on_rewards sets its force_rewards_screen
    return hand_over_to(open_screen<gui_missions_leaderboards_controller>(screen_centre, layer_pointer));
}

} // namespace

std::optional<ActionEnd> run_social_action(gui_context_box& box, int action)
{
    switch (action) {
    case context_action::chat:
        perform_event<gui_social_b>(social_bar_event::toggle_chat);
        return hand_over_to(Target::all<gui_social_b>());
    case context_action::new_visitor:
    case context_action::new_follower:
    case context_action::friend_request:
    case context_action::message: return show_news(box, action);
    case context_action::friend_code_reward:
        // TODO(screens/social): its m_id is data_to_pass
        return is_online() ? hand_over_to(open_screen<gui_friend_code>()) : refuse_offline();
    case context_action::profile: return show_profile(box);
    case context_action::social: return asks_to_register(box) ? ActionEnd::screen : toggle_social_hub();
    case context_action::alliances:
        return asks_to_register(box) ? ActionEnd::screen : hand_over_to(open_screen<gui_alliance>());
    case context_action::alliance_invitations:
        return hand_over_to(open_screen<gui_alliance_invitations>(screen_centre, gui_context_box::layer_super_code));
    case context_action::mission_rewards:
    case context_action::missions:
        return asks_to_register(box) ? ActionEnd::screen : show_missions(action == context_action::mission_rewards);
    default: return {};
    }
}

} // namespace wb
