/*
 * Carries out a tap on a notification button. on_dispatch first checks that the tap may count,
 * then spends the notification if the context box will accept its action, runs that action and
 * refreshes the buttons. Spending clears whatever flag belongs to the kind, withdraws the key and
 * reports the tap. The flag and the analytics event are chosen by kind->name, whereas availability
 * and withdrawal go by typeID.
 */
#include "accounts/account_record.hpp"
#include "rewards/notifications/p_notification_button.hpp"

#include "accounts/_login.hpp"
#include "accounts/registry.hpp"
#include "core/_mgc.hpp"
#include "core/diagnostics.hpp"
#include "core/first_hour.hpp"
#include "core/numbers.hpp"
#include "player/_player.hpp"
#include "player/currencies.hpp"
#include "player/fwd.hpp"
#include "rewards/achievements/_achController.hpp"
#include "rewards/notifications/_notification.hpp"
#include "rewards/rewards.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/gui_context_box.hpp"
#include "town/screens_above.hpp"

namespace wb {

namespace {
const plays<p_notification_button> plays_notification_button{notification_button};
} // namespace
namespace {

// A kind whose only stored flag is a bool in PlayerReminders needs just a row here. These names
// must stay out of the branches of clear_stored_flag, since its loop over this table runs after
// them for every kind.
constexpr std::pair<std::string_view, bool PlayerReminders::*> saved_flags[] = {
    {"linkfacebook", &PlayerReminders::iLinkFacebook}, {"linkbonus", &PlayerReminders::iBonusLink},
    {"guestaccess", &PlayerReminders::iGuestNotif},    {"lvlup", &PlayerReminders::iLevelUpNotif},
    {"namehint", &PlayerReminders::iNameHint},
};

} // namespace

void p_notification_button::on_dispatch()
{
    const auto box = first<gui_context_box>();
    if (!box || !is_notification_available(typeID) || !may_dispatch()) return;
    if (is_covered()) return show_debug("Context blocked by UI");

    // A reward must not be spent on a tap that the box turns down.
    if (box->would_run(action_id)) use_up();
    speak_label();
    const bool has_data = kind->data != NotificationKind::Data::none;
    run_context_action(ActionRequest::from_text(action_id, has_data ? notif_data_to_pass : ""));
    refresh_notifications();
}

void p_notification_button::use_up() const
{
    clear_stored_flag();
    // The refresh is left to on_dispatch, which does it once, after the action has run.
    withdraw_notification(typeID, Refresh::later);
    the<_notification>().notif_anim.erase(typeID);
    report_tap();
}

void p_notification_button::clear_stored_flag() const
{
    _player& player = the<_player>();
    if (kind->name == "tax") {
        destroy_all<gui_tax_button>();
    } else if (kind->name == "startingfunds") {
        // The account's own flag stays until the funds are paid, in case the game ends before that.
        the<_login>().give_starting_funds = false;
    } else if (kind->name == "dailybonus") {
        player.i_curent_acc_reward = false;
        change_current_account([](AccountRecord& record) { record.logins.login_reward = false; });
        scp_player_save();
    } else if (kind->name == "bonuscomeback") {
        the<_mgc>().iDoReturnUserAward = false;
    } else if (kind->name == "ach") {
        scp_set_save_ach_unlock(zero_or_int(notif_data_to_pass), false);
    } else if (kind->name == "buildingunlocked") {
        // Only an alarm is set here, so the unlocks are not yet forgotten when on_dispatch runs
        // the action right after.
        the<_notification>().alarm[_notification::forget_unlocks] = frames_in(1s);
    }
    for (const auto& [name, flag] : saved_flags) {
        if (name != kind->name) continue;
        player.*flag = false;
        scp_player_save();
    }
}

void p_notification_button::report_tap() const
{
    // A guest's tap sends two events, this one and the kind's own below.
    if (kind->name == "guestaccess") Analytics_SendEvent("NotifGuestCantChatOpen");
    const bool is_taught = kind->name == "lvlup" && tutorial_runs();
    Analytics_SendEvent(is_taught ? "TutorialNotifLevelUpOpen" : kind->analytics);
}

} // namespace wb
