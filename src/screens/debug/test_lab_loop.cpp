/*
 * Drives the town's notifications unattended, in a cycle of tap, wait and clean-up.
 * start_test_lab_cycle sends the tap event when the right button of the column reports itself; the
 * tap schedules the clean-up, and the clean-up brings back the default row, whose notifications
 * begin the next cycle. When the placement game is open at clean-up, a random result is written to
 * the player and the account and sent to the server before the windows close.
 */
#include "screens/debug/test_lab_loop.hpp"

#include "accounts/account_record.hpp"
#include "core/_mgc.hpp"
#include "core/globals.hpp"
#include "core/layers.hpp"
#include "core/text.hpp"
#include "minigames/evaluation/gui_mg_0.hpp"
#include "minigames/evaluation/rules.hpp"
#include "minigames/framework/catalogue.hpp"
#include "minigames/framework/stars.hpp"
#include "player/_player.hpp"
#include "player/player_answers.hpp"
#include "rewards/fwd.hpp"
#include "rewards/notifications/p_notification_button.hpp"
#include "runtime/finger.hpp"
#include "runtime/log.hpp"
#include "runtime/random.hpp"
#include "runtime/time.hpp"
#include "screens/login/gui_link_facebook.hpp"
#include "screens/tutorial/fwd.hpp"
#include "server/http/requests.hpp"
#include "server/replies/common_replies.hpp"
#include "town/interaction/fwd.hpp"
#include "town/interaction/gui_context_box.hpp"
#include "town/screens_above.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"
#include "ui/panels/p_guiback.hpp"
#include "ui/panels/p_modal_gui.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace wb {

namespace {
const plays<_loop_open_notification> plays_local_notification_loop{local_notification_loop};
} // namespace
namespace {

constexpr Seconds wait_after_tutorial = 5s;
constexpr Seconds wait_after_other = 4.5s;
constexpr int tutorial_notification = 52;
constexpr int shown_before_badge = 3; ///< The badge takes the fourth place and counts the rest.
constexpr int highest_random_level = 5;
constexpr int highest_correct = 4;
constexpr int boosts_per_level = 20;
constexpr int ribbon_no = 1;
constexpr int skip_tutorial = 1;

} // namespace

void _loop_open_notification::on_create()
{
    if (singleton()) return;
    // The loop needs the notification controller, so it makes one when none exists yet.
    if (!exists<_notification>()) create<_notification>(0, 0, layer_controllers);
    disTime = 3.5s;
}

void _loop_open_notification::on_user_event(int event)
{
    switch (event) {
    case tap: return tap_top_notification();
    case clean_up: return close_everything();
    }
}

void _loop_open_notification::tap_top_notification()
{
    const auto buttons = all<p_notification_button>();
    // The top button is the one with serial number 0; the order of the list itself is not relied
    // on.
    const auto top = std::ranges::find(buttons, 0, &p_notification_button::serialNum);
    if (top != buttons.end()) {
        log_info(fmt::format("Test loop taps the notification of action {}", (*top)->action_id));
        tap_with_finger(**top);
        // Read after the tap from the same button: action 52 gets 5 seconds before the clean-up,
        // any other 4.5.
        disTime = (*top)->action_id == tutorial_notification ? wait_after_tutorial : wait_after_other;
    }
    // Every tap has its own clean-up, even when two cycles overlap.
    event_after(disTime, clean_up);
}

void _loop_open_notification::close_everything()
{
    // Must come before the windows are closed, because the open placement game is what tells that
    // a result is due.
    if (exists<gui_mg_0>()) fill_in_placement_result();
    if (exists<p_gui_ribbon_confirm>()) {
        // Answers no to the ribbon question, then sends the skip to the tutorial window.
        perform_event<p_gui_ribbon_confirm>(ribbon_no);
        perform_event<gui_tutorial_skip>(skip_tutorial);
    }
    if (exists<gui_link_facebook>()) {
        perform_event<gui_link_facebook>(gui_link_facebook::skip);
        the<_player>().iLinkFacebook = false;
    }
    // Event 0 is the open-or-close event, sent here to every window of these three families.
    for (const Target every : {Target::all<p_guiback>(), Target::all<p_modal_gui>(), Target::all<p_gui_user_confirm>()})
        perform_event(every, 0);
    // Only the column's buttons go, with the row's: the heads-up display holds handles on its own, and would use them
    // dead. The default row comes back with the chat button and raises the notifications, which starts the next cycle.
    perform_event<p_notification_button>(btn_parent::dismiss);
    // Comes after the dismissal, so that the old column's buttons are told to go before the row
    // raises new ones.
    perform_event<gui_context_box>(context_box_event::default_row);
    perform_event<_girls>(guides_event::dismiss_all);
}

// Called for single buttons, but just one of them starts the cycle: the last one shown before the
// badge. With 2 buttons that is serial number 1; with 5 the badge holds the fourth place and the
// starter is 2. With none the starter is -1, which no position matches.
void start_test_lab_cycle(int serial_number, int buttons)
{
    if (!global().useTestLoop) return;
    const int starter = buttons > shown_before_badge ? shown_before_badge - 1 : buttons - 1;
    if (serial_number == starter) perform_event<_loop_open_notification>(_loop_open_notification::tap);
}

// A single random level decides everything. Level 3, for example, gives a score of 2, 2 as the
// star result and 20 * 3 = 60 boosts.
void fill_in_placement_result()
{
    _player& player = the<_player>();
    const int level = random_int(1, highest_random_level);
    player.b_current_play_eval = level;
    log_info(fmt::format("Save Eval Data --- {}", level));
    log_info(fmt::format("Update Eval Data --- {}", level));
    if (const auto window = first<gui_mg_0>()) window->_score = level - 1;
    // Levels up to 5 give at most 4 here, so the limit matters only if highest_random_level is
    // raised.
    scp_mg_reward_star(placement_game, std::min(level - 1, highest_correct),
                       {.boosts = boosts_per_level * level, .pay = true});
    // Includes the game's added days, so the entry is stamped with the shifted clock.
    const std::int64_t now = unix_time() + the<_mgc>().day_added_in_sec;
    change_current_account([level](AccountRecord& record) { record.prompts.bPlayEval = level; });
    // Asked before dEval is rewritten below, since afterwards it would no longer be empty. It only
    // chooses the log line.
    const bool first_entry = split_pieces(player.dEval, "[],").empty();
    log_info(first_entry ? "First Save of Eval Data" : "Extend Save of Eval Data");
    player.dEval = with_evaluation(player.dEval, level, now);
    // Sends the whole dEval string, so it has to follow the update.
    scp_http_request_post(saved_by_player<Acknowledgement>(player), "set_player_eval_data.php",
                          {{"id", std::to_string(player.iUID)}, {"djson", player.dEval}});
}

} // namespace wb
