/*
 * Decides when a tap on a close or quit button may end a window, a side panel or a minigame,
 * mostly by letting the inherited step run or holding it back. The quit button gets its question's
 * answers back as user events on itself, so a yes and a skipped question both end in `quit`. The
 * town panel's buttons leave together and take the close button with the same target along.
 */
#include "ui/buttons/close_buttons.hpp"

#include "art/kit.hpp"
#include "core/first_hour.hpp"
#include "runtime/values.hpp"
#include "server/fwd.hpp"
#include "server/telemetry/analytics.hpp"
#include "ui/buttons/result_buttons.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/dialogs/dialog_guard.hpp"
#include "ui/fwd.hpp"
#include "ui/panels/p_window.hpp"

#include <fmt/format.h>

namespace wb {
void btn_game_gui_close::on_create()
{
    Super::on_create();
    set_face(spr::button_close);
}

void btn_game_gui_close::on_press()
{
    if (!leaderboard_open() && !exists<gui_alliance_info_dialog, gui_connection_hints>()) Super::on_press();
}

void btn_settings_close::on_create()
{
    Super::on_create();
    set_face(spr::button_close);
}

void btn_settings_close::on_user_event(int event)
{
    Super::on_user_event(event == record_offset ? start_following : event);
}

void btn_settings_close::on_press()
{
    if (challenge_window_open()) return;
    const Object* panel = _parent.first();
    // While a profile modal exists, only a button whose parent is such a modal still reacts; one
    // with no parent is held too.
    if (exists<p_profile_modal>() && !(panel && panel->is<p_profile_modal>())) return;
    Super::on_press();
}

void btn_settings_close::on_dispatch()
{
    const auto panel = Ref<>(_parent.first()).as<p_window>();
    // The parent is looked up at dispatch, so one that is gone, is no p_window or has already
    // closed gets no event.
    if (panel && !panel->closed) panel->user_event(p_window::open_or_close);
}

void btn_gui_confirm_no::on_create()
{
    Super::on_create();
    set_face(spr::button_close);
    game_time = uptime();
}

// The taps on its question are not meant for a guide's line.
void btn_gui_confirm_no::on_tapped()
{
    allow_guide_skips(false);
}

void btn_gui_confirm_no::on_destroy()
{
    allow_guide_skips(true);
}

void btn_gui_confirm_no::on_user_event(int event)
{
    switch (event) {
    case confirmed: return quit();
    case declined: return tell_parent();
    default: return Super::on_user_event(event);
    }
}

void btn_gui_confirm_no::on_dispatch()
{
    if (!may_dispatch()) return;
    // Skipping the question also skips the early exit report, since `quit` tests the same flag.
    if (skip_confirm) return quit();
    // A race holds itself while the question is open.
    scpGetUserConfirm({.owner = this,
                       .title = "confirm",
                       .body = challenge_window_open() ? "confirm_challenge" : "confirm_exit",
                       .on_yes = [this] { user_event(confirmed); },
                       .on_no = [this] { user_event(declined); }});
}

void btn_gui_confirm_no::quit()
{
    // The challenge is looked up again here, so its state at the answer counts, not the one when
    // the question was put.
    if (!skip_confirm && !challenge_window_open()) report_early_exit();
    send_guides_away();
    tell_target();
    user_event(dismiss);
}

void btn_gui_confirm_no::report_early_exit() const
{
    // With game_mode 3, message "Quit" and total_pep 2 the event is MG3ExitEarly_Quit_People_2, or
    // MG3ExitEarly_Quit in a mode that does not count people.
    const std::string friends = minigame_counts_people(game_mode) ? fmt::format("_People_{}", total_pep) : "";
    Analytics_SendEvent(fmt::format("MG{}ExitEarly_{}{}", game_mode, message, friends));
    scp_event_param(fmt::format("MG{}ParamExitEarly_{}", game_mode, message),
                    {{"Duration", to_text((uptime() - game_time) / 1min)}, {"Round", to_text(round_count)}});
}

void p_btn_game_gui::on_dispatch()
{
    if (!may_dispatch()) return;
    Super::on_dispatch();
    perform_event<p_btn_game_gui>(dismiss);
}

void p_btn_game_gui::on_destroy()
{
    // A dismissed button goes late, when the close button on screen may be the next window's. And the close buttons
    // of other windows are theirs: only the one that closes the same panel goes.
    if (is_imploding) return;
    for (btn_game_gui_close* close : all<btn_game_gui_close>())
        if (close->_target == _target) destroy_instance(close);
}

} // namespace wb
