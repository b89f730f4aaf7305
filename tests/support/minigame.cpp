/*
 * Drives a minigame from the town through the selection to its result and back, and compares what
 * the town holds before and after. Each step waits for the state that the next tap needs and often
 * for a short entrance too, so the functions can be called one after another: open, play, reach
 * the result's buttons, finish, close the selection. TownBaseline counts instances, delayed calls
 * and tweens by type name and keeps the lowest of several samples, so that something passing is
 * not taken for a leftover.
 */
#include "support/minigame.hpp"
#include "accounts/account_record.hpp"

#include "accounts/registry.hpp"
#include "core/_timer.hpp"
#include "minigames/framework/result/gui_mg_result.hpp"
#include "minigames/framework/selection/gui_mg_select.hpp"
#include "player/_player.hpp"
#include "player/currencies.hpp"
#include "player/fwd.hpp"
#include "rewards/fwd.hpp"
#include "runtime/engine/game.hpp"
#include "town/emotes.hpp"
#include "town/interaction/fwd.hpp"
#include "ui/buttons/answer_buttons.hpp"
#include "ui/buttons/close_buttons.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"

#include <fmt/format.h>

namespace wb {

namespace {

constexpr Seconds button_entrance = 0.5s;
constexpr Seconds hint_delay = 20s; ///< The longest the town waits before its hand points at a button.
constexpr int most_card_taps = 120;

void reach_tiles(Driver& drive)
{
    drive.until<gui_mg_icon>(30s);
    drive.wait(button_entrance);
}

Ref<gui_mg_icon> tile_of(int mg)
{
    for (gui_mg_icon* tile : all<gui_mg_icon>())
        if (tile->mg_id == mg) return tile;
    throw DriveError(fmt::format("the selection has no tile for game {}", mg));
}

/// What a game rightly earns, and what time alone brings.
bool comes_and_goes(const Object& instance)
{
    return instance.is<p_notification_button>() || instance.is<btn_buff>() || instance.is<gui_tax_button>() ||
           instance.is<gui_emote>() || instance.is<obj_hand_animation>();
}

/// Delayed calls and tweens go by the type of their owner; those that are left have none.
std::map<std::string, int> count_everything(Game& game)
{
    std::map<std::string, int> census{{"delayed calls", game.scheduler.size()}, {"tweens", game.tweens.size()}};
    if (const auto registry = first<_timer>()) census["registered timers"] = std::ssize(registry->registered_timers);
    for (const Object* instance : all<Object>()) {
        const int calls = static_cast<int>(game.scheduler.calls_of(instance->id).size());
        const int tweens = game.tweens.count_of(instance->id);
        // The two totals lose the share of each instance: of 10 calls, 7 of them owned by
        // instances, 3 stay under "delayed calls".
        census["delayed calls"] -= calls;
        census["tweens"] -= tweens;
        // This comes after the subtraction, so the calls and tweens of a skipped instance are in
        // no entry at all, not even among those without an owner.
        if (comes_and_goes(*instance)) continue;
        const std::string name(instance->type().name);
        ++census[name];
        census["delayed calls of " + name] += calls;
        census["tweens of " + name] += tweens;
    }
    return census;
}

} // namespace

void place_learner(Driver& drive, int level)
{
    drive.game();
    _player& player = the<_player>();
    // The level is joined with the present time: level 3 at time 1700000000 gives
    // "[3-1700000000]".
    player.dEval = fmt::format("[{}-{}]", level, unix_time());
    player.cur_cefr_level = level;
    player.cur_cefr_sub_level = 1;
    player.b_current_play_eval = 1;
    change_current_account([](AccountRecord& record) { record.prompts.bPlayEval = 1; });
    scp_player_save();
}

void open_selection(Driver& drive)
{
    drive.game();
    // An open selection is used as it is, which lets a test start one game after another without
    // going back to the town.
    if (!exists<gui_mg_select>()) {
        drive.until<obj_context_edu>();
        drive.wait(1s);
        drive.tap<obj_context_edu>();
    }
    reach_tiles(drive);
}

Ref<p_gui_mg_parent> open_minigame(Driver& drive, int mg)
{
    tap_minigame_tile(drive, mg);
    return reach_minigame(drive);
}

void tap_minigame_tile(Driver& drive, int mg)
{
    open_selection(drive);
    const Ref<gui_mg_icon> tile = tile_of(mg);
    // Scrolls until the tile's y lies from 160 to 660, at most 12 times. A tile at 700 is too low,
    // so the wheel turns by -1 or the finger drags up from 400 to 330; one at 100 is too high and
    // takes the opposite.
    for (int notch = 0; notch < 12 && (tile->y > 660 || tile->y < 160); ++notch) {
        if (launch_options().device == LaunchOptions::Profile::pc)
            drive.wheel(tile->y > 660 ? -1 : 1);
        else
            drive.drag({325, 400}, {325, tile->y > 660 ? 330.0 : 470.0});
        drive.step(2);
    }
    drive.tap(tile);
}

Ref<p_gui_mg_parent> reach_minigame(Driver& drive)
{
    drive.until([] { return exists<p_gui_mg_parent>() && !the<p_gui_mg_parent>().closed; }, "the minigame", 30s);
    drive.wait(the<p_gui_mg_parent>().open_time + button_entrance);
    return first<p_gui_mg_parent>();
}

void reach_result_buttons(Driver& drive)
{
    const auto has_buttons = [] { return exists<gui_mg_result>() && the<gui_mg_result>().b_finish; };
    // Reward cards may come before the buttons or not at all, so this wait takes either. The one
    // after the loop insists on the buttons.
    drive.until([&] { return has_buttons() || exists<gui_card_reward>(); }, "the result", 30s);
    // The limit ends the loop if the cards never go: 120 taps with half a second after each are at
    // least 60 seconds.
    for (int tap = 0; tap < most_card_taps && exists<gui_card_reward>(); ++tap) {
        drive.tap(screen_centre);
        drive.wait(0.5s);
    }
    drive.until(has_buttons, "the result screen's buttons");
    drive.wait(button_entrance);
}

void quit_minigame(Driver& drive)
{
    drive.tap<btn_gui_confirm_no>();
    const auto dialog = drive.until<p_gui_user_confirm>();
    drive.wait(1.4s);
    drive.tap(dialog->btn_yes);
    reach_tiles(drive);
}

void finish_minigame(Driver& drive)
{
    drive.game();
    drive.tap(the<gui_mg_result>().b_finish);
    reach_tiles(drive);
}

void close_selection(Driver& drive)
{
    drive.game();
    drive.tap(the<gui_mg_select>().b_no);
    drive.gone<gui_mg_select>();
    drive.wait(2s);
}

TownBaseline::TownBaseline(Driver& drive) : drive(drive)
{
    before = take_census();
}

/// The least of each over a few seconds, since the town's own buttons fidget and its people come and go.
TownBaseline::Census TownBaseline::take_census() const
{
    // A census takes 20 seconds here and 8 times 0.5 below, so 24 in all, once for the constructor
    // and again for each call of leftovers().
    drive.wait(hint_delay);
    Census least;
    for (int sample = 0; sample < 8; ++sample) {
        drive.wait(0.5s);
        Census now = count_everything(drive.game());
        if (sample == 0) least = now;
        // Samples of 3, 5 and 2 leave 2. A name missing from a later sample is read as 0 and drops
        // to 0; one missing from the first is not added, as its least is 0 anyway.
        for (auto& [name, number] : least) number = std::min(number, now[name]);
    }
    return least;
}

std::string TownBaseline::leftovers() const
{
    std::string found;
    // A name that was not there before counts as 0. Only a rise is reported, so entries of 0 and
    // things that have gone stay out of the text.
    for (const auto& [name, number] : take_census())
        if (const int had = before.contains(name) ? before.at(name) : 0; number > had)
            found += fmt::format("{}: {} instead of {}\n", name, number, had);
    return found;
}

} // namespace wb
