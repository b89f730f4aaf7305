/*
 * Builds each box from its starting tick and callbacks; those that keep the answer look the player
 * up again, because it may be gone by the time they run.
 */
#include "player/prompt_boxes.hpp"

#include "accounts/account_record.hpp"
#include "accounts/registry.hpp"
#include "player/_player.hpp"
#include "server/telemetry/analytics.hpp"

namespace wb {

NeverShowAgain never_show_return_home()
{
    return {.ticked = exists<_player>() && the<_player>().b_visit_hide,
            .keep =
                [](bool ticked) {
                    if (!exists<_player>()) return;
                    the<_player>().b_visit_hide = ticked;
                    // The player's copy serves this run, the account's record keeps the answer
                    // beyond it.
                    change_current_account([ticked](AccountRecord& record) { record.prompts.b_visit_hide = ticked; });
                },
            .moved =
                [](bool ticked) {
                    Analytics_SendEvent(ticked ? "ExploreReturnHomeTickDontShow" : "ExploreReturnHomeUntickDontShow");
                },
            .refused = [] { Analytics_SendEvent("ExploreReturnHomeCancel"); }};
}

NeverShowAgain never_show_voice_reminder()
{
    return {.ticked = true, .keep = [](bool ticked) {
                if (!exists<_player>()) return;
                // The box means "don't show" and the field means "show", so a tick is stored as
                // false.
                the<_player>().b_show_conversation_voice_notif = !ticked;
                the<_player>().user_event(_player::save);
            }};
}

} // namespace wb
