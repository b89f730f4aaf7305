/*
 * Opens and closes windows by tweening openness and, as the transition asks, alpha, scale and
 * position. set_transition puts a window in its closed state, open_window starts the way in and a
 * delayed call to on_opened, and close_window cancels that call, dismisses the widgets and, unless
 * the window stays, schedules its destruction. `closed` changes at the start of either way, so a
 * toggle on the way in closes the window, while is_leaving bars one that is due to be destroyed
 * from opening again.
 */
#include "ui/panels/p_window.hpp"

#include "art/kit.hpp"
#include "core/audio.hpp"
#include "core/globals.hpp"
#include "runtime/time.hpp"
#include "ui/dialogs/dialog_guard.hpp"
#include "ui/drawing/panels.hpp"

#include <algorithm>
#include <utility>

namespace wb {

void p_window::on_create()
{
    open_time = global().g_ui_time;
}

void p_window::on_destroy()
{
    // Takes what is left when the window goes without close_window(), since a dismiss has emptied
    // the list.
    widgets.destroy();
}

void p_window::on_user_event(int event)
{
    if (event == open_or_close) toggle_window();
}

void p_window::on_key_release(Key key)
{
    if (key == Key::back && takes_back_key(*this)) on_back();
}

void p_window::set_transition(const Transition& way)
{
    transition = way;
    if (way.closed_at) {
        // Read before move_to, which replaces the position that serves as the default open place.
        transition.open_at = way.open_at.value_or(position());
        move_to(*way.closed_at);
    }
    if (way.fade) image_alpha = 0;
    if (way.grow) set_scale(0);
}

void p_window::toggle_window()
{
    closed ? open_window() : close_window();
}

void p_window::open_window()
{
    if (!closed || is_leaving) return;
    closed = false;
    // A window that stays and is reopened at an openness of 0.4 fades on from there.
    if (transition.fade) image_alpha = openness;
    animate(true);
    arrival = after(open_time, [this] { on_opened(); });
    on_opening();
}

void p_window::finish_opening()
{
    if (closed || is_leaving) return;
    // animate reads both open_time and the sound flag, so they are swapped out for this one call
    // and put back for the closing.
    const Seconds usual = std::exchange(open_time, 0s);
    const bool sound = std::exchange(transition.sound, false);
    animate(true);
    open_time = usual;
    transition.sound = sound;
    // Otherwise the call that open_window left pending would run on_opened a second time.
    arrival.cancel();
    on_opened();
}

void p_window::close_window()
{
    if (closed) return;
    closed = true;
    closed_on_frame = frame_count();
    arrival.cancel();
    widgets.dismiss();
    animate(false);
    if (!transition.stays) {
        is_leaving = true;
        // An open_time of 0.3s and a linger of 0.2s destroy it after 0.5s, when the way out is
        // over.
        destroy_after(open_time + transition.linger);
    }
    on_closing();
}

bool takes_back_key(const p_window& window)
{
    if (window.closed || dialog_is_open()) return false;
    return std::ranges::none_of(all<p_window>(), [&](const p_window* other) {
        if (other == &window || !other->visible || (other->closed && other->closed_on_frame != frame_count()))
            return false;
        return other->depth < window.depth || (other->depth == window.depth && other->id > window.id);
    });
}

void p_window::animate(bool in)
{
    const auto move = [this](double& field, double goal, Ease ease) {
        // A tween left from the opposite way would pull the same field towards the other goal.
        stop_tweens(field);
        tween(field).to(goal).over(open_time).ease(ease);
    };
    const double share = in ? 1 : 0;
    move(openness, share, Ease::linear);
    if (transition.fade) move(image_alpha, share, Ease::linear);
    if (transition.grow) {
        // An ease that overshoots on the way in would turn the window inside out on the way back.
        const Ease ease = in || transition.ease == Ease::linear ? transition.ease : Ease::in_sine;
        move(image_xscale, share, ease);
        move(image_yscale, share, ease);
    }
    if (transition.closed_at) {
        const Vec2 goal = in ? *transition.open_at : *transition.closed_at;
        move(x, goal.x, transition.ease);
        move(y, goal.y, transition.ease);
    }
    if (transition.sound) fxPlay(in ? snd::open : snd::close);
}

void p_window::draw_backdrop() const
{
    scp_fade_back(backdrop_alpha * openness);
}

void p_slide_gui::on_create()
{
    Super::on_create();
}

} // namespace wb
