/*
 * Carries out the developers' actions: `cheats` binds each action number to a function that
 * changes the learner, the town or a global switch and hands an ActionEnd back to its caller. Grid
 * actions pass through `guarded`, which tests the cheat mode at the moment of the press, while the
 * super-code panel's actions test their own switch. Work that must wait, such as opening the grid
 * or saving a wiped town, is put on a timer of the box or the player. The three functions after
 * the table do the larger jobs: moving the day, setting a level and wiping the town.
 */
#include "screens/debug/cheat_actions.hpp"

#include "accounts/account_files.hpp"
#include "core/_mgc.hpp"
#include "core/globals.hpp"
#include "core/layers.hpp"
#include "core/numbers.hpp"
#include "core/timers.hpp"
#include "data/localisation/localisation.hpp"
#include "learning/account_learning.hpp"
#include "learning/progress.hpp"
#include "minigames/evaluation/placement.hpp"
#include "minigames/framework/progress/cefr.hpp"
#include "minigames/framework/window/gui_load_screen_speech.hpp"
#include "platform/files.hpp"
#include "player/_player.hpp"
#include "player/currencies.hpp"
#include "player/evaluation_history.hpp"
#include "player/hud_counters.hpp"
#include "player/levels.hpp"
#include "player/player_answers.hpp"
#include "rewards/fwd.hpp"
#include "rewards/rewards.hpp"
#include "runtime/time.hpp"
#include "screens/debug/cheat_buttons.hpp"
#include "screens/debug/developer_tools.hpp"
#include "screens/debug/formula_checker.hpp"
#include "screens/debug/image_tester.hpp"
#include "screens/debug/recycler_tester.hpp"
#include "screens/debug/speech_test.hpp"
#include "screens/debug/super_code.hpp"
#include "screens/social/fwd.hpp"
#include "server/http/requests.hpp"
#include "server/replies/common_replies.hpp"
#include "town/fwd.hpp"
#include "town/grid.hpp"
#include "town/interaction/gui_context_box.hpp"
#include "town/interaction/neighbours.hpp"
#include "town/objects/p_building.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/dialogs/confirm_request.hpp"

#include <algorithm>
#include <type_traits>

#include <fmt/format.h>

// What the cheat grid's buttons do. Every one of them is refused unless the cheat mode is on, and the mode itself
// needs a switch of Options.ini (developer_tools.hpp).
namespace wb {
namespace {

namespace action = context_action;

constexpr Seconds grid_delay = 0.35s;
constexpr double cheat_cash = 10'000'000;
constexpr double restart_cash = 10'000;
constexpr double restart_stars = 5;
// A placement countdown longer than this is cut down to it, and a shorter one keeps its own
// length.
constexpr int placement_countdown_frames = 5;
constexpr Seconds last_second = 1s;
constexpr double day_label_x = 600;
// Above the context box and clear of the grid's top row, which stands 350 px up: 375 px had the note over that row's
// buttons.
constexpr double day_label_rise = 420;
constexpr int day_label_frames = 30;
constexpr std::int64_t seconds_per_day = 86400;
constexpr double super_code_y = 140;
// Modules are counted from 1 and this one is included, so loops over them run to `<=`.
constexpr int last_module = 14;
constexpr int highest_sub_level = 3;
// Compared with a building's `object_id`, so it must match the number the town data gives to
// bakeries.
constexpr int bakery = 4;
constexpr Seconds test_job = 300s;

ActionEnd open_grid(gui_context_box& box)
{
    // The present row is told to go first, and the grid is asked for 0.35 s later on the box's own
    // timer. Since the removal is already asked for here, the function returns `none` and not
    // `row`.
    perform_event<gui_context_box>(context_box_event::remove_row);
    box.after(grid_delay, [] { perform_event<gui_context_box>(context_box_event::cheat_grid); });
    return ActionEnd::none;
}

/// Every job ends a second from now: its countdown with it, or the next tick would read the old time back, and the
/// job would finish at its old hour as if nothing had been done.
ActionEnd finish_all_jobs()
{
    for (p_building* building : all<p_building>()) {
        // A building with less than one second left is passed over, so a finished one is not given
        // a second of work again.
        if (building->build_time < 1) continue;
        if (building->has_running_job()) scp_change_timer_duration(building->building_timer, last_second);
        building->build_time = 1;
        // The slot refers to the building's own alarm, so assigning to `countdown` changes the
        // alarm itself. A countdown of 40 frames becomes 5, and one of 3 stays at 3.
        Alarms::Slot countdown = building->alarm[p_building::take_cells];
        if (countdown > placement_countdown_frames) countdown = placement_countdown_frames;
    }
    return ActionEnd::row;
}

/// Gives every bakery at work a fresh job of five minutes, to watch a build run down from a known length.
ActionEnd restart_bakeries()
{
    for (p_building* building : all<p_building>()) {
        // An idle bakery has no timer to lengthen, so only those with a running job are touched.
        if (building->object_id != bakery || !building->has_running_job()) continue;
        scp_change_timer_duration(building->building_timer, test_job);
        // The tick is sent by hand so that the building takes up the new 300 seconds now and does
        // not wait for its next regular tick.
        building->user_event(p_building::job_tick);
    }
    return ActionEnd::row;
}

ActionEnd ask_to_wipe(bool with_player)
{
    // The answer comes after this function has returned, so the choice between town and player is
    // kept in an object that lives until then. Both answers go to it as events, and either one
    // ends it.
    const auto keeper = create<obj_cheat_wipe>(0, 0, layer_controllers);
    keeper->with_player = with_player;
    scpGetUserConfirm({.owner = keeper,
                       .title = "alert",
                       .body = with_player ? "cheat_wipe_player_sure" : "cheat_wipe_sure",
                       .on_yes = [keeper] { keeper->user_event(obj_cheat_wipe::wipe); },
                       .on_no = [keeper] { keeper->user_event(obj_cheat_wipe::keep); }});
    return ActionEnd::screen;
}

ActionEnd skip_a_day(gui_context_box& box)
{
    // The day is moved before the label is built, because the label shows the running total: the
    // third press in one run of the game, starting from zero, reads 3 and not 1.
    scp_skip_days(1);
    const _mgc& game = the<_mgc>();
    const auto label =
        createButtonTargeted(day_label_x, box.y - day_label_rise, layer_gui_elements, {},
                             {.text = fmt::format("{} {}", localizedString("cheat_day_added"), game.day_added)});
    label->after(Frames{day_label_frames}, [label] { label->user_event(btn_parent::dismiss); });
    return ActionEnd::none;
}

void flip(bool& flag)
{
    flag = !flag;
}

/// Runs `cheat` only while the cheat mode is on; otherwise the action changes nothing.
template <auto cheat>
ActionEnd guarded(gui_context_box& box)
{
    if (!cheats_on()) return ActionEnd::row;
    // A cheat may take the context box or nothing at all. The test is made at compile time, so
    // only the call that fits the function's signature is compiled.
    if constexpr (std::is_invocable_v<decltype(cheat), gui_context_box&>)
        return cheat(box);
    else
        return cheat();
}

// Bound to numbers that need a handler but change nothing themselves; the result is the same as
// for a refused cheat.
ActionEnd nothing()
{
    return ActionEnd::row;
}

_player& player()
{
    return the<_player>();
}

/// Puts every game of the learner's module files on that step, and sends the files when online.
void move_cefr(LevelStep step)
{
    const UserId uid = player().iUID;
    for (int module = 1; module <= last_module; ++module) {
        // A module for which this learner has no file is skipped, so no progress is made up for
        // modules never begun.
        if (!files().exists(account_file(fmt::format("player_module_{}", module), uid))) continue;
        scp_lvl_up_cefr_level_on_all_mg(module, uid, step);
        if (is_online()) scp_upload_all_qr_data_for_minigame(module, uid, {});
    }
}

void set_cefr_level(int level)
{
    _player& learner = player();
    // The games go to step 1 of the new level, whatever step they stood on before.
    move_cefr({level, 1});
    // The evaluation history is replaced, not extended: it now holds one entry, the level and the
    // present Unix time in the form "[level-time]".
    learner.dEval = fmt::format("[{}-{}]", level, unix_time());
    learner.cur_cefr_level = level;
    scp_player_save();
    if (is_online()) scp_upload_all_qr_progression_data({});
}

// Works as a switch: a press while the panel is open closes it, so there are never two panels from
// this action.
ActionEnd toggle_super_code()
{
    if (!super_code_on()) return ActionEnd::row;
    if (exists<_super_code>())
        destroy_all<_super_code>();
    else
        create<_super_code>(screen_centre.x, super_code_y, gui_context_box::layer_super_code);
    return ActionEnd::row;
}

ActionEnd raise_cefr()
{
    // At the highest level the action is refused before anything is written, so neither the files
    // nor the popup see a level beyond the scale.
    if (!super_code_on() || player().cur_cefr_level >= highest_cefr_level) return ActionEnd::row;
    set_cefr_level(player().cur_cefr_level + 1);
    create<gui_mg_lvl_up_popup>(screen_centre.x, screen_centre.y, layer_modals);
    destroy_all<_super_code>();
    return ActionEnd::row;
}

ActionEnd reset_cefr()
{
    if (!super_code_on()) return ActionEnd::row;
    set_cefr_level(1);
    destroy_all<_super_code>();
    return ActionEnd::row;
}

ActionEnd step_cefr(int change)
{
    _player& learner = player();
    // The new step is worked out and checked before anything is stored. From step 3 a change of +1
    // gives 4 and is refused; it does not carry over into the next level, nor does -1 from step 1
    // fall back to the one below.
    const int sub = learner.cur_cefr_sub_level + change;
    if (!super_code_on() || sub < 1 || sub > highest_sub_level) return ActionEnd::row;
    learner.cur_cefr_sub_level = sub;
    move_cefr({learner.cur_cefr_level, sub});
    scp_player_save();
    // The panel stays open here, unlike after a change of level, and holds its own copy of the
    // step, which has to be brought up to date.
    for (_super_code* panel : all<_super_code>()) panel->_cefr_sublevel = sub;
    return ActionEnd::row;
}

// The unary plus turns each captureless lambda into a plain function pointer, the form in which
// `guarded` takes it as a template argument. Such a lambda cannot capture, so it reaches its data
// through the player, the globals or the box passed to it.
const ActionFamily cheats{
    opens(action::cheat_grid, guarded<open_grid>),
    opens(action::add_cash, guarded<+[] {
              scp_player_add_cash(cheat_cash);
              return ActionEnd::row;
          }>),
    opens(action::add_friends, guarded<+[] {
              player().iFriends += 10;
              return ActionEnd::row;
          }>),
    opens(action::add_followers, guarded<+[] {
              player().iFollower += 10;
              return ActionEnd::row;
          }>),
    opens(action::add_following, guarded<+[] {
              player().iFollowing += 10;
              return ActionEnd::row;
          }>),
    opens(action::add_stars, guarded<+[] {
              // The first amount goes to `iSpecial1` and the second to `iSpecial2`, so this raises
              // the first alone and `fill_boosts` the second alone.
              scp_player_add_special(300, 0);
              return ActionEnd::row;
          }>),
    opens(action::fill_boosts, guarded<+[] {
              scp_player_add_special(0, 500);
              return ActionEnd::row;
          }>),
    opens(action::add_level, guarded<+[] {
              // Adds the whole width of the present level, not what is left of it: with a level
              // from 200 to 300 and 250 points, the learner gets 100 and stands at 350. The floor
              // of 1 keeps the gain positive if the range is empty.
              scp_player_add_xp(std::max(1.0, player().iXpEnd - player().iXpStart));
              return ActionEnd::row;
          }>),
    opens(action::add_xp, guarded<+[] {
              scp_player_add_xp(100);
              return ActionEnd::row;
          }>),
    opens(action::toggle_latency, guarded<+[] {
              flip(global().high_latency);
              return ActionEnd::row;
          }>),
    opens(action::finish_all_jobs, guarded<finish_all_jobs>),
    opens(action::add_population, guarded<+[] {
              global().g_population += 100;
              return ActionEnd::row;
          }>),
    opens(action::add_happiness, guarded<+[] {
              player().iHappy = std::max(100.0, player().iHappy + 10);
              return ActionEnd::row;
          }>),
    opens(action::nuke_town, guarded<+[] { return ask_to_wipe(false); }>),
    opens(action::nuke_town_and_player, guarded<+[] { return ask_to_wipe(true); }>),
    opens(action::spend_everything, guarded<+[] {
              // Each balance is added back with its sign turned, which brings it to zero through
              // the same functions that pay out.
              scp_player_add_cash(-player().iCash);
              scp_player_add_special(-player().iSpecial1, -player().iSpecial2);
              return ActionEnd::row;
          }>),
    opens(action::exit_cheat_mode, guarded<+[] {
              global().debug = global().cheat_mode = global().super_code = false;
              return ActionEnd::row;
          }>),
    opens(action::placement_game, guarded<+[] {
              open_placement_game();
              return ActionEnd::screen;
          }>),
    opens(action::skip_day, guarded<skip_a_day>),
    opens(action::back_from_cheats, guarded<nothing>),
    opens(action::get_reward, guarded<nothing>),
    opens(action::cheat_cards, guarded<+[] {
              scp_delayed_context(context_action::reward_cards, {.round = {5}});
              return ActionEnd::screen;
          }>),
    opens(action::custom_level, guarded<+[](gui_context_box& box) {
              // `std::exchange` empties the box's input as it hands the text over, so one entry is
              // used once. The returned string is a temporary that lives until the call ends, long
              // enough for the `string_view` parameter.
              if (!box.debug_input.empty()) scp_dbg_goto_custom_level(std::exchange(box.debug_input, ""));
              return ActionEnd::row;
          }>),
    opens(action::daily_reward_again, guarded<+[] {
              player().i_curent_acc_reward = true;
              return ActionEnd::row;
          }>),
    opens(action::come_back_reward, guarded<+[] {
              set_notification_available("bonuscomeback");
              return ActionEnd::row;
          }>),
    opens(
        action::toggle_mg_lock,
        +[](gui_context_box&) {
            // Either switch is enough here, which is why this entry makes its own test and does
            // not go through `guarded`.
            if (!cheats_on() && !super_code_on()) return ActionEnd::row;
            flip(global().mg_lock);
            destroy_all<_super_code>();
            return ActionEnd::row;
        }),
    opens(
        action::super_code, +[](gui_context_box&) { return toggle_super_code(); }),
    opens(
        action::raise_cefr, +[](gui_context_box&) { return raise_cefr(); }),
    opens(
        action::reset_cefr, +[](gui_context_box&) { return reset_cefr(); }),
    opens(
        action::raise_cefr_step, +[](gui_context_box&) { return step_cefr(1); }),
    opens(
        action::lower_cefr_step, +[](gui_context_box&) { return step_cefr(-1); }),
    opens(action::toggle_tracking, guarded<+[] {
              flip(global().send_tracking);
              return ActionEnd::row;
          }>),
    opens(action::toggle_awards, guarded<+[] {
              flip(global().award_cards);
              return ActionEnd::row;
          }>),
    opens(action::speech_tips, guarded<+[] {
              const auto tips = create<gui_load_screen_speech>(screen_centre, layer_modals);
              // The tips are opened without a game window behind them, so the screen is set as its
              // own parent.
              tips->_parent = tips;
              tips->_parent_event = 1;
              return ActionEnd::row;
          }>),
    opens(action::restart_bakeries, guarded<restart_bakeries>),
    opens(action::formula_checker, guarded<+[] {
              // An existing checker is used again, and `action_id` is set before the event so that
              // the check finds it.
              if (!exists<tst_loot_formula_checker>()) create<tst_loot_formula_checker>(0, 0, layer_controllers);
              const auto checker = first<tst_loot_formula_checker>();
              checker->action_id = 1;
              checker->user_event(tst_loot_formula_checker::check);
              return ActionEnd::row;
          }>),
    opens(action::recycler_tester, guarded<+[] {
              if (!exists<QR_system_tester>()) create<QR_system_tester>(0, 0, layer_modals);
              return ActionEnd::screen;
          }>),
    opens(action::image_tester, guarded<+[] {
              if (!exists<oImageTest>()) create<oImageTest>(screen_centre, layer_modals);
              return ActionEnd::screen;
          }>),
    opens(action::speech_test, guarded<+[] {
              if (!exists<gui_stt_test_debug>()) create<gui_stt_test_debug>(screen_centre, layer_modals);
              return ActionEnd::screen;
          }>),
    opens(action::toggle_new_sign_in, guarded<+[] {
              flip(global().simplify_login);
              return ActionEnd::row;
          }>),
    opens(action::local_notification, guarded<+[] {
              perform_event<_push_notific>(push_event::debug_prompts);
              return ActionEnd::row;
          }>),
    opens(action::reset_to_pre_a, guarded<+[] {
              scp_reset_qr_and_eval_to_pre_a();
              return ActionEnd::row;
          }>),
};

} // namespace

void scp_skip_days(int days)
{
    _mgc& game = the<_mgc>();
    game.day_added += days;
    // Worked out afresh from the total, so the two fields agree after each call: 3 days give
    // 259200. The widening comes before the multiplication, as 24856 days in seconds no longer fit
    // in 32 bits.
    game.day_added_in_sec = std::int64_t{game.day_added} * seconds_per_day;
}

void scp_dbg_goto_custom_level(std::string_view level)
{
    _player& learner = player();
    // Text that is not a number counts as 0 and is then raised to level 1, as are negative
    // numbers.
    const int target = std::max(1, to_int(round_even(lenient_number(level).value_or(0))));
    // Going up is done as an ordinary gain of points: with 420 points and a level that starts at
    // 500, 80 are added. The rest of the function is for the same or a lower level, which a gain
    // cannot reach.
    if (target > learner.iLevel) return scp_player_add_xp(level_range(target).start - learner.iXp);
    set_level(learner, target);
    // Read after `set_level`, so that the points match the start of the level just set; choosing
    // the present level thus takes the learner back to its beginning.
    learner.iXp = learner.iXpStart;
    roll_hud_counter(&HudCounters::iXp, learner.iXp, Frames{20}, 0.0);
    scp_player_save();
}

void wipe_town(bool with_player)
{
    _player& learner = player();
    // The buildings go before the default layout is put in place, and the grid loads that layout
    // further down, so old and new buildings do not stand together.
    destroy_all<p_building>();
    learner.dTown = learner.defaultTown;
    learner.dColors = learner.defaultTownColor;
    learner.dPlot = learner.defaultPlot;
    if (with_player) {
        set_level(learner, 1);
        learner.iXp = 0;
        learner.after(0.05s, [] {
            // The request looks the player up when it fires and does not hold on to the reference
            // from this call.
            scp_http_request(heard_by_player<Acknowledgement>(player()), "setPlayerXP.php",
                             {{"id", std::to_string(player().iUID)}, {"xp", "0"}, {"level", "1"}});
        });
        learner.iFriends = learner.iFollower = learner.iFollowing = 0;
        // The difference is added, so the balance ends at the restart sum: from 2500 cash it adds
        // 7500 to reach 10000. The stars end at 5 in the same way.
        scp_player_add_cash(-learner.iCash + restart_cash);
        scp_player_add_special(-learner.iSpecial1 + restart_stars, -learner.iSpecial2);
        perform_event<_achController>(achievements_event::reset);
    }
    global().g_population = 1;
    perform_event<_grid>(_grid::load_town);
    // The save waits a tenth of a second after the load is asked for, so that it comes after the
    // new town and not before it.
    learner.after(0.1s, [] { perform_event<_town>(town_event::save); });
}

} // namespace wb
