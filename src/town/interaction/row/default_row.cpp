/*
 * Fills the context box's row while nothing is selected, at home or on a visit. A default_row
 * event leads to show_default_row, which first gives way to menus, dialogs and the registration
 * reminder, then places the missing buttons, raises notifications and restarts the idle timers.
 * The tap guards come last, since they are written into buttons that must already exist. The hint
 * hand and default_row_places use the same slot positions as the buttons.
 */
#include "town/interaction/gui_context_box.hpp"

#include "accounts/_login.hpp"
#include "accounts/sign_in_services.hpp"
#include "core/_mgc.hpp"
#include "core/first_hour.hpp"
#include "core/globals.hpp"
#include "core/layers.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/fwd.hpp"
#include "player/_player.hpp"
#include "player/evaluation_history.hpp"
#include "player/player_answers.hpp"
#include "rewards/fwd.hpp"
#include "rewards/rewards.hpp"
#include "runtime/random.hpp"
#include "screens/debug/developer_tools.hpp"
#include "screens/login/fwd.hpp"
#include "screens/settings/prompt_actions.hpp"
#include "screens/social/fwd.hpp"
#include "server/http/game_data.hpp"
#include "server/http/requests.hpp"
#include "server/replies/alliance_replies.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/fwd.hpp"
#include "town/interaction/hud/hud.hpp"
#include "town/interaction/neighbours.hpp"
#include "town/interaction/row/_idle_context.hpp"
#include "town/interaction/row/default_buttons.hpp"
#include "town/screens_above.hpp"
#include "ui/dialogs/gui_alliance_info_dialog.hpp"

// The context box's row while nothing is selected, and what goes with it.
namespace wb {
namespace {

constexpr double first_slot = screen_width - 92;
constexpr double slot_spacing = 148;
constexpr double hand_over_button = 65;
constexpr double chat_x = 92; ///< The chat button stands apart, at the row's left end.
enum Slot { learn_slot, build_slot, explore_slot, social_slot, alliances_slot };
enum VisitorSlot { home_slot, like_slot, friend_slot };

constexpr double cash_many = 100000;
constexpr double star_low = 10;
constexpr int games_before_reminder = 3;

// Slots count from the right: slot 0 lies at screen_width - 92, slot 2 at screen_width - 388.
constexpr double slot_x(int slot)
{
    return first_slot - slot * slot_spacing;
}

/// A button that is there already stays where it is.
template <class Button>
void place(const gui_context_box& box, int slot)
{
    // True as well when there is no such button, so a new one comes when none exists or when those
    // that do are on their way out.
    if (!std::ranges::all_of(all<Button>(), &Button::is_imploding)) return;
    const auto button = create<Button>(slot_x(slot), box.y, layer_gui_elements);
    // The action is read from the finished button, so one that is not offered is created first and
    // removed at once. Its slot stays empty; the others do not move up.
    if (!is_action_offered(button->action_id)) button->destroy();
}

template <class... Button>
void refuse_taps_while(Target blocker)
{
    for (const Target& kind : {Target::all<Button>()...}) {
        for (Object* instance : kind.instances()) {
            std::vector<Target>& blockers = static_cast<btn_parent*>(instance)->ignore_click_arr;
            // The guards are renewed each time the row is shown, so a blocker already in the list
            // is not added again.
            if (std::ranges::count(blockers, blocker) == 0) blockers.push_back(blocker);
        }
    }
}

// Sets anew which buttons a tutorial blocks. While it stands at the learn step, learn is free and
// the other four are blocked; at the build step, build is free instead.
void guard_buttons()
{
    refuse_taps_while<obj_context_edu, obj_context_build, obj_context_explore, obj_context_social,
                      obj_context_alliances>(tutorial_question_as_blocker());
    const Target tutorial = tutorial_as_blocker();
    // Must come before the blockers are added: refuse_taps_while only ever adds, so a button
    // blocked in an earlier step would otherwise stay blocked in its own.
    for (btn_parent* button : all<p_context_box_button>()) std::erase(button->ignore_click_arr, tutorial);
    refuse_taps_while<obj_context_explore, obj_context_social, obj_context_alliances>(tutorial);
    if (tutorial_state() != tutorial_step::learn) refuse_taps_while<obj_context_edu>(tutorial);
    if (tutorial_state() != tutorial_step::build) refuse_taps_while<obj_context_build>(tutorial);
}

// Returns true when it has put up the reminder, and the caller then leaves the row unplaced. The
// occasion is either the level flag or a counter of exactly 3.
bool reminds_to_register(gui_context_box& box)
{
    _player& player = the<_player>();
    if (!player.reached_level_5_earlier && player.mg_played_counter != games_before_reminder) return false;
    if (player.account_type != "guest" || player.skip_register_popup || !is_server_reachable()) return false;
    if (!is_action_offered(context_action::register_guest.number)) return false;
    // Cleared only once all conditions hold, so a level flag raised while the server is out of
    // reach is kept for a later row. The -1 takes the counter off 3, so the next row does not ask
    // again.
    player.reached_level_5_earlier = false;
    player.mg_played_counter = -1;

    auto& dialog = *show_info_dialog(localizedString("register"), localizedString("reg_reminder_txt"), layer_keyboard);
    dialog.is_inform_dialog = false;
    dialog._parent = Target::all<_login>();
    dialog._parent_event = _login::register_current_account;
    // The caller returned without placing anything, so the dialog holds the box and its
    // default_row event to ask for the row again.
    dialog._parent_2 = &box;
    dialog._parent_event_2 = gui_context_box::default_row;
    dialog.create_checkbox_btn = true;
    dialog.checkbox_action_id = gui_alliance_info_dialog::registration_reminder;
    return true;
}

} // namespace

void gui_context_box::show_default_row()
{
    // The order matters: default_row_must_wait may schedule another try, and it is not reached in
    // the prologue or behind a minigame backdrop. An open town menu is tested after it and
    // schedules nothing.
    if (global().prologue_mode || minigame_backdrop.exists() || default_row_must_wait() || is_town_menu_open()) return;
    // A dialog has come between a mode and its answer: ask again.
    if (is_in_mode() && selection && !context_spawned) return show_object_row();
    close_quick_profile();
    if (reminds_to_register(*this)) return;

    // With a context already there, nothing is placed, yet the guards below are still renewed, as
    // the tutorial may have moved on.
    if (!context_spawned) {
        global().is_visitor ? show_visitor_row() : show_home_row();
        if (!exists<p_modal_gui>() && !build_hint) refresh_notification_buttons();
        // Comes after the buttons are placed, since _idle_context hands its timers to those it
        // finds at that moment.
        perform_event<_idle_context>(_idle_context::refresh);
    }
    guard_buttons();
}

// Tells whether something lies over the town, and if so tries again one frame later, until the way
// is free. While the profile terminal exists it waits without a new try.
bool gui_context_box::default_row_must_wait()
{
    // Dropped on every call, so at most one try is pending however often the row is asked for.
    sch_cycle.cancel();
    if (!the<_mgc>().scheduled_UI && !modal_is_showing() && !super_code_panel_open()) return false;
    if (!profile_terminal.exists()) sch_cycle = event_after(Frames{1}, default_row);
    return true;
}

void gui_context_box::show_home_row()
{
    // Read once, so that all parts of this row agree on it.
    const bool online = is_online();
    const bool is_held_back = tutorial_question_shows();
    hide_buff_indicators(is_held_back);
    show_mission_buttons(online && !is_held_back);
    show_online_buttons(online);
    if (awaits_reward_target()) mode = ContextMode::none;
    build_pointer = false;
    close_info_bubbles();

    place<obj_context_edu>(*this, learn_slot);
    place<obj_context_build>(*this, build_slot);
    // The developers' buttons stand left of the others.
    place_developer_buttons(slot_x(online ? alliances_slot + 1 : explore_slot), y, layer_gui_elements);
    // Offline the row ends after build and the developers' buttons begin at slot 2; online they
    // begin at slot 5, past alliances.
    if (online) {
        place<obj_context_explore>(*this, explore_slot);
        place<obj_context_social>(*this, social_slot);
        place<obj_context_alliances>(*this, alliances_slot);
        social_control_button.create_missing(chat_x, y, layer_gui_elements);
        // Asks for the player's own alliance only while no active mission button exists, so a row
        // shown again does not repeat the request once there is one.
        if (_player* const player = first<_player>().get(); player && !exists<btn_active_mission>())
            get_game_data(refreshes_missions<OwnAllianceAnswer>(*player), {"alliance", "mine"});
    }
    raise_notifications();
    // Last, because the hand needs the learn or build button to exist.
    place_hint_hand();
}

void gui_context_box::show_visitor_row()
{
    place<obj_context_gohome>(*this, home_slot);
    place<obj_context_likecity>(*this, like_slot);
    if (!global().visitiee_friend) place<obj_context_addfriend>(*this, friend_slot);
}

// Only sets the keys; show_default_row refreshes the buttons afterwards, unless a modal is open or
// the build hint is on.
void gui_context_box::raise_notifications() const
{
    const _player& player = the<_player>();
    _mgc& game = the<_mgc>();
    const bool on_phone = !global().isPC;
    if (player.i_curent_acc_reward) {
        set_notification_available("dailybonus");
        game.today_reward = true;
    }
    // The one key that is withdrawn here: on a PC, offline or once linked. Nothing in this method
    // raises it.
    if (!on_phone || !is_online() || state<SignInServices>().fb_isAuth)
        set_notification_available("linkfacebook", false);
    if (on_phone && game.iDoReturnUserAward) set_notification_available("bonuscomeback");
    if (on_phone && player.bShouldRate && player.bRateUs && is_online()) set_notification_available("rateus");
    if (player.build_time_red > 0) set_notification_available("buildtimereward");
    if (player.upgrade_tier > 0) set_notification_available("buildinginstupgrade");
    if (player.b_current_play_eval == 0 || scp_is_bonus_game_ready()) set_notification_available("eval");
    if (player.iLevelUpNotif) set_notification_available("lvlup");
    // The prologue hands out the funds; this is for a learner who did not see it to its end.
    if (player.bGiveStartingFunds && !startingFundsCalled) set_notification_available("startingfunds");
    scp_load_show_ach_unlock();
}

// Points the hand at build while build_hint is set, otherwise at learn when the player is rich in
// cash or short of stars. After a click on learn the hand comes back only after a pause.
void gui_context_box::place_hint_hand()
{
    if (exists<p_modal_gui>()) return;
    // The hand is taken down first, so each early return below leaves it hidden; the old state is
    // kept for the last line.
    const bool was_showing = std::exchange(hint_pointer, false);
    hand = {slot_x(build_hint ? build_slot : learn_slot), y - hand_over_button};
    if (build_hint) {
        hint_pointer = exists<obj_context_build>();
        return;
    }

    const _player& player = the<_player>();
    // 100000 cash or 10 stars is enough to bring the hand; 99999 cash with 11 stars is not.
    const bool should_learn = player.iCash >= cash_many || player.iSpecial1 <= star_low;
    if (!should_learn || notification_button.exists() || !exists<obj_context_edu>()) return;
    if (!edu_clicked) {
        hint_pointer = true;
        return;
    }
    // A row shown again starts the wait of 10 to 20 seconds afresh and does not add a second one.
    hand_schedule.cancel();
    hand_schedule = after(Seconds(random_int(10, 20)), [this] { hint_pointer = true; });
    // If the hand was up when the row was shown again, the click is forgotten and the next row
    // shows the hand without a wait.
    if (was_showing) edu_clicked = false;
}

DefaultRowPlaces default_row_places()
{
    // Before the context box exists, a row 80 above the screen's lower edge stands in for its y.
    const double row_y = exists<gui_context_box>() ? the<gui_context_box>().y : screen_height - 80;
    return {{slot_x(learn_slot), row_y}, {slot_x(build_slot), row_y}, {chat_x, row_y}};
}

} // namespace wb
