#pragma once

#include "runtime/ref.hpp"
#include "runtime/time.hpp"

#include <string>

// Everything the game can do from the town has a number. Features open each other by asking for one, so that the
// context box can refuse it at a bad moment and put the town's buttons right afterwards.
namespace wb {

namespace context_action {
enum : int {
    none = -1,

    // The tapped town object and the town's modes.
    building_detail = 0,
    upgrade_mode = 1,
    finish_now_mode = 2,
    close_menu = 3,
    move = 4,
    confirm = 5,
    cancel_mode = 6,
    demolish = 9,
    cancel_demolish = 10,
    demolish_mode = 11,
    demolish_mode_2 = 12,
    instant_upgrade_mode = 67,
    build_time_reward_mode = 68,
    fruit_prank = 95,
    clean = 96,
    graffiti_prank = 97,
    clean_all = 141,

    // The town's menus, and visits.
    explore = 20,
    decorate = 21,
    paint = 22,
    build = 23,
    go_home = 98,
    like_city = 122,
    add_friend = 125,

    // Learning.
    learn = 24,
    first_minigame = 28,
    last_minigame = 41,
    evaluation = 53, ///< Data: 1 when started from the skipped prologue.
    challenge = 81,  ///< Data: the message id.
    videos = 84,

    // Rewards.
    taxes = 13,
    starting_funds = 17,
    achievement = 27, ///< Data: its id.
    daily_cards = 54,
    server_reward = 65, ///< Data: the message id.
    reward_cards = 66,  ///< Data: "flips", "flips-tier" or "flips-tier-type". Takes a callback and a source.
    building_unlocked = 69,
    level_up = 70,
    server_event = 75, ///< Data: the notification's key.
    come_back_cards = 76,
    rate = 79,
    friend_code_reward = 80, ///< Data: the message id.
    language_prompt = 94,    ///< Data: the login streak.
    new_like = 123,          ///< Data: "message id-likes".

    // Other players.
    chat = 55,
    new_visitor = 71,
    new_follower = 72,
    friend_request = 73,
    message = 74, ///< Data: the message id.
    profile = 83, ///< Data: the view, if not the first.
    alliances = 85,
    social = 144,
    alliance_invitations = 145,
    mission_rewards = 146,
    missions = 147,

    // Settings, help and prompts.
    link_facebook = 14,
    verify_nag = 15,
    guest_nag = 16,
    import_offer = 18,
    name_tip = 19,
    settings = 25,
    hide_row = 26,
    hide_row_2 = 50,
    help = 51,
    intro_tutorial = 52,
    register_guest = 77,
    observer_request = 82, ///< Data: the message id.
    chat_ban = 92,
    device_language = 93,
};

/// The action that opens minigame 1 to 14.
constexpr int minigame(int number)
{
    return first_minigame - 1 + number;
}
} // namespace context_action

/// What goes with an action. Name what differs, in this order.
struct ContextArguments {
    std::string data;
    Callback callback;  ///< Run when the reward cards close.
    std::string source; ///< What the reward cards are for, such as "mg7".
};

/// Runs the action. While a confirm dialog is open, or outside the town, it tries again every second.
/// `scp_delayed_context(context_action::reward_cards, {.data = "3", .source = "mg7"});`
void scp_delayed_context(int action, const ContextArguments& arguments = {});
/// The same, after putting down a building that is being carried.
void scp_delayed_context_reset(int action, const ContextArguments& arguments = {});
/// Runs the action now or not at all, with the data that the box holds.
void run_context_action(int action);

/// Whether the game has the screen that the action opens. No button is shown for one that it lacks.
bool is_action_offered(int action);

/// While content packages are missing, offers to fetch them and returns true.
bool asks_for_content();

/// While the box is busy with a mode, taps on the town and on the heads-up display are ignored.
void scp_context_box_busy(bool busy);
bool is_context_box_busy();

/// For a screen that opens: takes the town's buttons away.
void hide_context_row();
/// For a screen that closes: brings the default row back, once no window is in the way.
void restore_context_row(Seconds delay = 0s);

} // namespace wb
