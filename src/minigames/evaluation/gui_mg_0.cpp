/*
 * Moves the placement test from its start screen through the stages to the result, mostly by
 * delayed user events. set_up_mode is the hub: it leaves a stage whose modes are used up, or has
 * build offer a round. end_mode then picks the next mode, a repeat or fail, and unless the test
 * failed it schedules set_up again. Between two stages the game passes through stage::passage,
 * where build shows nothing. The content must be loaded before take_content copies it to the
 * dealer. Failing and finishing both end in show_overlay.
 */
#include "minigames/evaluation/gui_mg_0.hpp"

#include "core/globals.hpp"
#include "data/config.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/evaluation/gui_progress_overlay.hpp"
#include "minigames/evaluation/placement.hpp"
#include "minigames/evaluation/result.hpp"
#include "minigames/framework/catalogue.hpp"
#include "minigames/framework/progress/cefr.hpp"
#include "player/_player.hpp"
#include "rewards/rewards.hpp"
#include "runtime/state.hpp"
#include "server/telemetry/analytics.hpp"
#include "server/telemetry/event_log.hpp"
#include "speech/_TTS.hpp"
#include "ui/buttons/answer_buttons.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/dialogs/loading.hpp"

namespace wb {
namespace {

constexpr Seconds after_fade = 0.05s;
constexpr Seconds dialog_poll = 0.25s;
constexpr Vec2 start_button_at{0, 252};
constexpr Vec2 yes_button_at{0, 262};
constexpr int overlay_lead = 10;

void report_entry()
{
    const Globals& run = global();
    Analytics_SendEvent("MG0Enter");
    const char* first_view = run.prol_skip ? "ShowProlSkipMG0First" : "ShowMG0PrologueFirst";
    const char* later_view = run.prol_skip ? "ShowProlSkipMG0NoFirst" : "ShowMG0NoFirst";
    Analytics_SendEvent(run.isFirstLaunch ? first_view : later_view, as_screen_view);
    scp_log_event("MG_Enter", "MG_Index = 0");
}

} // namespace

void gui_mg_0::on_create()
{
    Super::on_create();
    set_up_game({.mg_index = placement_game});
    text_fade_time = open_time / 2;
    report_entry();
    perform_event<_TTS>(_TTS::set_rate_by_level);
    scp_destroy_loading_gui();

    // This returns at once when the preload is complete. Otherwise the whole file is loaded here
    // in one go, and the flag then tells whether it is playable.
    scp_preload_mg0_data(false);
    if (state<PlacementPreload>().eval_data_preloaded) return user_event(content_ready);
    scpGetUserConfirm({.title = "error", .body = "mg0_unreadable", .isAcknowledge = true});
    finish_minigame();
}

void gui_mg_0::on_destroy()
{
    round_widgets.destroy();
    // A nonzero evaluation drops the content, so the next test loads it anew; a test left without
    // one keeps it for the next try.
    if (the<_player>().b_current_play_eval != 0) {
        state<PlacementPreload>().eval_data_preloaded = false;
        state<PlacementPreload>().content = {};
    } else {
        Analytics_SendEvent("MG0ExitEarly");
    }
    if (call_from_prolog_skip) follow_cards_with_starting_funds();
    Super::on_destroy();
}

void gui_mg_0::on_user_event(int event)
{
    switch (event) {
    case build_screen: return build();
    case clear_screen: return clear(true);
    case set_up: return set_up_mode();
    case start_round: return begin_round();
    case take_tap: return add_tap();
    case place_tokens: return add_tokens();
    case content_ready: return take_content();
    case hint: return repeat_word();
    default: return Super::on_user_event(event);
    }
}

void gui_mg_0::take_content()
{
    if (!closed || did_shutdown_game) return;
    dealer.content = state<PlacementPreload>().content;
    const auto picture = [](const char* name) {
        return load_sprite(scp_get_asset_path(AssetFolder::placement) + name);
    };
    pictures = {picture("bg_mg0_candyland.png"),
                picture("bg_mg0_candypath.png"),
                {picture("gui_mg0_step1_box.png"), picture("gui_mg0_step2_box.png")}};
    content_alpha = 1;
    start_game();
}

void gui_mg_0::on_opened()
{
    build();
}

void gui_mg_0::on_closing()
{
    test_timer_tock = tock = false;
    clear(true);
    perform_event(b_gui, gui_progress_overlay::close);
    Super::on_closing();
}

// A small child may not find the start button, so a tap anywhere will do.
void gui_mg_0::on_global_release()
{
    // The start button is created without a target, so this handler is what starts the game.
    // already_progressed lets one release through; another would queue set_up a second time.
    if (already_progressed || closed || !b_yes || exists<p_gui_user_confirm>()) return;
    already_progressed = true;
    event_after(text_fade_time, set_up);
}

void gui_mg_0::set_up_mode()
{
    if (exists<p_gui_user_confirm>()) {
        event_after(dialog_poll, set_up);
        return;
    }
    if (display_stage == stage::how_to_play || display_stage == stage::passage) return go_to(next_stage);
    if (display_stage == stage::finished) return build();
    // end_mode has raised mode already, so a stage with two modes is left when mode is 3.
    if (mode > rules_of(display_stage).modes) {
        next_stage = display_stage == stage::reading ? stage::finished : display_stage + 1;
        return go_to(stage::passage);
    }
    const bool winds_clock = (display_stage == stage::listening && mode == 1) || display_stage == stage::reading;
    // Winding the clock only at zero keeps the time already spent when the first listening mode is
    // set up again after a retry.
    if (winds_clock && test_timer_time == 0s) test_timer_time = Seconds(test_seconds);
    cur_round = 1;
    build();
}

void gui_mg_0::go_to(int stage)
{
    clear(true);
    // The stage changes only once the fade is over, because the drawing follows display_stage.
    // set_up comes 0.05 s later so that it finds the new stage in place.
    after(text_fade_time, [this, stage] {
        display_stage = stage;
        mode = 1;
    });
    event_after(text_fade_time + after_fade, set_up);
}

void gui_mg_0::build()
{
    if (display_stage == stage::how_to_play) {
        b_yes = round_widgets.add(createButtonTargeted<gui_yes_text_top>(
            x + start_button_at.x, y + start_button_at.y, elements_layer(), {}, {.text = localizedString_en("start")}));
        b_yes->do_sunray = true;
        b_yes->p_time = 1.5s;
    } else if (display_stage == stage::finished) {
        show_overlay(highest_cefr_level);
    } else if (display_stage != stage::passage) {
        offer_round();
    }
}

// Cancelling tokens_due keeps a round's tokens from appearing on a cleared screen. Without a fade
// the content stays opaque, as it does between the rounds of one mode.
void gui_mg_0::clear(bool fade)
{
    tokens_due.cancel();
    round_widgets.dismiss();
    if (!fade) return;
    stop_tweens(content_alpha);
    tween(content_alpha).to(0).over(text_fade_time);
}

// A practice round arrives here as not right; outside the category stage that leaves mode as it
// is, so the mode is played again, and no retry is spent.
void gui_mg_0::end_mode(bool right)
{
    // The screen clears at 0.5 s and the next set_up follows at 0.9 s. When fail ends the method
    // early, the clear still happens but no set_up follows.
    event_after(0.5s, clear_screen);
    // A wrong category has cost its retry already.
    if (right || display_stage == stage::categories)
        ++mode;
    else if (!shows_practice && !grant_retry())
        return fail();

    if (display_stage == stage::sentence) the<_player>().b_current_play_eval = highest_cefr_level - 1;
    if (display_stage == stage::reading) save_result(highest_cefr_level);
    event_after(0.9s, set_up);
}

/// Each mode of the last stage that the learner gets through keeps the top level, in case the test is left there; a
/// second save of the same level would only add the same entry and pay the same reward again.
void gui_mg_0::save_result(int level)
{
    if (std::exchange(saved_level, level) == level) return;
    save_placement(level);
}

bool gui_mg_0::grant_retry()
{
    if (player_retrys >= most_retries) return false;
    ++player_retrys;
    return true;
}

void gui_mg_0::fail()
{
    const int level = fail_level(display_stage, test_cur_round);
    perform_event<p_gui_user_confirm>(open_or_close);
    save_result(level);
    show_overlay(level);
}

void gui_mg_0::show_overlay(int level)
{
    // The first overlay stands: a later call changes neither the score nor the widgets.
    if (b_gui) return;
    test_timer_tock = false;
    has_ended = true;
    _score = level - 1;
    // The button goes into widgets and not round_widgets, so that the clear_screen still due after
    // a failed round leaves it in place.
    b_yes = widgets.add(createButtonTargeted<gui_yes_text_top>(x + yes_button_at.x, y + yes_button_at.y,
                                                               depth - overlay_lead - 1, {this, open_or_close}));
    const auto overlay = create<gui_progress_overlay>(position(), depth - overlay_lead);
    overlay->lvalue = _score;
    b_gui = overlay;
    // In the prologue the overlay stands alone, so the window, its button and the round's widgets
    // are hidden.
    if (!global().prologue_mode) return;
    visible = b_yes->visible = false;
    round_widgets.set_visible(false);
}

} // namespace wb
