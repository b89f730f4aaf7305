/*
 * Takes a confirm dialog through its stages: entrance, texts, buttons, answer and leaving. Each
 * stage schedules the next as an event kept in next_stage, so that dismissing can cancel it.
 * Creation pauses the interface and remembers the camera lock, and destruction gives both back, so
 * the two must stay paired. The chosen answer runs through run_answer, while the separate answered
 * event stores the tick box and closes the dialog.
 */
#include "ui/dialogs/p_gui_user_confirm.hpp"

#include "core/dialogs_shown.hpp"
#include "core/first_hour.hpp"
#include "core/globals.hpp"
#include "data/localisation/localisation.hpp"
#include "screens/tutorial/guides/guides.hpp"
#include "town/interaction/camera_lock.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/dialogs/confirm_layouts.hpp"
#include "ui/dialogs/dialog_guard.hpp"
#include "ui/panels/context_row.hpp"

namespace wb {
namespace {

void pause_interface(bool paused)
{
    for (Object* instance : all<Object>())
        if (auto* widget = dynamic_cast<PausedByConfirm*>(instance)) widget->on_confirm_dialog(paused);
}

} // namespace

bool confirm_dialog_shows()
{
    return exists<p_gui_user_confirm>();
}

void p_gui_user_confirm::on_create()
{
    const bool in_tutorial = intro_tour_shows();
    // The count includes this dialog, so above 1 means that another is open. The tutorial may open
    // several.
    was_refused = count<p_gui_user_confirm>() > 1 && !in_tutorial;
    if (was_refused) return destroy();

    pause_interface(true);
    if (const std::optional<CameraLock> lock = camera_lock()) {
        room_locked = lock->hard;
        room_soft_lock = lock->soft;
        was_over_window = count<p_modal_gui>() > 1;
    }
    if (!in_tutorial) ask_context_row(&ContextRow::take_row_down);
    Super::on_create();
    // Stays true until show_texts clears it, once the dialog has come in.
    closed = true;
    next_stage = event_after(spawn_in_time, reveal);
    after(1.5 * spawn_in_time, [this] {
        if (dialog_script) dialog_zavu_or_dove_play(dialog_script);
    });
}

void p_gui_user_confirm::on_destroy()
{
    // A refused dialog never paused anything. Giving the interface back here would wake it beneath
    // the dialog that is still open.
    if (was_refused) return;
    Super::on_destroy();
    destroy_instance(btn_yes);
    destroy_instance(btn_no);
    give_interface_back();
}

void p_gui_user_confirm::give_interface_back() const
{
    if (!dont_respawn_context)
        for (ContextRow* row : listeners<ContextRow>()) row->bring_default_row_in(1s);
    pause_interface(false);
    // A lock that a window held ends with that window, which may have closed meanwhile.
    if (!unlock_on_exit) restore_camera_lock({.hard = room_locked && !was_over_window, .soft = room_soft_lock});
}

void p_gui_user_confirm::on_room_end()
{
    destroy();
}

void p_gui_user_confirm::on_user_event(int event)
{
    switch (event) {
    case open_or_close: return dismiss();
    case reveal: return show_texts();
    case answered: return answer();
    case prepare_box: return read_box_choice();
    case build_buttons: return add_buttons();
    case box_toggled: return toggle_box();
    case yes_chosen: return run_answer(on_yes);
    case no_chosen: return run_answer(on_no);
    case ext_chosen: return run_answer(on_ext);
    }
}

// The back key taps the second button, or the first when there is no second. The social layout
// closes without an answer instead, unless it is an acknowledgement.
void p_gui_user_confirm::on_key_release(Key key)
{
    // Over a game too: the game window leaves the key to the question that stands in front of it.
    if (key != Key::back) return;
    if (bType == social_layout && !isAcknowledge) return dismiss();
    if (const auto button = btn_no ? btn_no : btn_yes) button->tap();
}

void p_gui_user_confirm::play_entrance()
{
    if (bType != stamped_layout || y < 0) return Super::play_entrance();
    // The dialog stays at scale 0 for 0.3 s, then jumps to 1.5 and shrinks to 1, landing 0.65 s
    // after the start.
    set_scale(0);
    tween(image_alpha).from(0).to(1).over(0.35s).ease(Ease::in_back);
    after(0.3s, [this] {
        // Without this test a dialog dismissed in the first 0.3 s would grow again while it scales
        // out.
        if (!is_dismissed) tween_scale().from(1.5).to(1).over(0.35s).ease(Ease::in_back);
    });
}

void p_gui_user_confirm::show_texts()
{
    // Sets the box's label and tick before the later stage builds the buttons.
    if (never_show_again) user_event(prepare_box);
    const bool stamped = bType == stamped_layout;
    tween(image_alpha_2).to(1).over(stamped ? 0.1s : 0.35s);
    tween(image_alpha_3).to(1).delay(stamped ? 0.3s : 0.0s).over(0.5s);
    if (stamped) tween(x_offset).from(-50).to(0).delay(0.3s).over(0.5s);
    // The stamped layout waits 0.6 s rather than 0.35 s, as its texts start later.
    next_stage = event_after(stamped ? 0.6s : 0.35s, build_buttons);
    if (star) send_out_stars();
    closed = false;
}

void p_gui_user_confirm::send_out_stars()
{
    tween(star_flight).to(1).delay(0.4s).over(0.5s).ease(Ease::out_cubic);
    tween(image_alpha_1).to(1).delay(0.6s).over(0.4s).ease(Ease::in_out_sine);
}

void p_gui_user_confirm::answer()
{
    if (!intro_tour_shows()) send_guides_away();
    // keep hears the final state of the box once, on an answer; moved hears each toggle.
    // Dismissing with the back key skips keep.
    if (never_show_again && never_show_again->keep) never_show_again->keep(stat);
    user_event(open_or_close);
}

void p_gui_user_confirm::dismiss()
{
    is_dismissed = true;
    // Otherwise the texts or buttons could still appear on a dialog that is leaving.
    next_stage.cancel();
    scale_out();
}

void p_gui_user_confirm::read_box_choice()
{
    cb_text = localizedString("no_show_again_1");
    stat = never_show_again && never_show_again->ticked;
}

void p_gui_user_confirm::toggle_box()
{
    stat = !stat;
    if (never_show_again && never_show_again->moved) never_show_again->moved(stat);
}

} // namespace wb
