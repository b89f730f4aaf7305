/*
 * Places the guides and times their coming and going. start_dialog() slides a guide in, or resets
 * one who is already there, and then runs her script; hide() slides her out and resets her
 * afterwards. Both share two timers per guide in cues, the script still to run and the reset still
 * to come, and each cancels what is pending before it sets its own. obj_zavu also works out where
 * her figure, box and text go, and obj_dove gives the town's row back after her dialog.
 */
#include "screens/tutorial/guides/_girls.hpp"

#include "art/guides.hpp"
#include "art/kit.hpp"
#include "core/audio.hpp"
#include "core/layers.hpp"
#include "runtime/draw.hpp"
#include "town/interaction/gui_context_box.hpp"

#include <algorithm>

namespace wb {
namespace {

constexpr double zavu_spc = 224; ///< Also how far beyond the edge a hidden guide waits.
constexpr double dove_spc = 170;
constexpr double zar_spc = 227;
constexpr double zavu_half_width = 90;
/// Beside the bottom box she stands with her feet in it, low enough that her hair stays below the cash and the stars
/// in the corner of the town, when she stands on the left.
constexpr double box_stance_drop = 40;
constexpr double box_gap = 12; ///< Between her and the bottom box.
constexpr Seconds restart_gap = 0.15s;
constexpr Seconds bubble_time = p_girl::show_time + p_girl::fade_time;

void scp_girls_fix_layers()
{
    for (p_girl* guide : all<p_girl>()) guide->depth = layer_girls;
}

void dialog_close_handle_context()
{
    const auto box = first<gui_context_box>();
    // The row comes back only for a dialog marked as launched from the box, and not while
    // context_spawned is set.
    if (!box || box->context_spawned || !box->b_dialog_launch) return;
    box->user_event(gui_context_box::default_row);
    box->b_dialog_launch = false;
}

} // namespace

void obj_zavu::on_create()
{
    Super::on_create();
    sprite_index = spr::guide_zavu;
    is_left = true;
    auto_dismiss_event = _girls::hide_zavu;
    initial_place = position();
}

void obj_zavu::on_closing()
{
    zavu_pose = 0;
    set_scale(1);
    move_to(initial_place);
}

void obj_zavu::on_reset()
{
    image_xscale = default_xscale;
    image_yscale = default_yscale;
    y = default_y;
}

p_girl::Figure obj_zavu::figure(Look pose) const
{
    return figure_at(x, pose);
}

p_girl::Figure obj_zavu::figure_at(double place_x, Look pose) const
{
    // Beside the box she is shifted by zavu_x and lowered in proportion to her scale: at 0.82 the
    // drop is 32.8.
    const Vec2 place = speech ? Vec2{place_x, y} : Vec2{place_x + zavu_x, y + box_stance_drop * image_yscale};
    pose.frame = zavu_pose;
    if (place.x > screen_centre.x) pose.xscale = -pose.xscale;
    return {place, pose};
}

Rect obj_zavu::box_area() const
{
    Rect box = Rect::centred(box_x_pos, Super::box_area().centre().y, box_w, box_h);
    // She stands beside the box, not on it: the end of the box that would reach under her, where she rests, gives way.
    const Figure resting = figure_at(stands_at, figure_pose());
    // Measured at stands_at, not at her moving x, so the box keeps its size while she slides in.
    const std::optional<Rect> her = drawn_opaque_area(sprite_index, resting.place, resting.look);
    if (speech || !her || her->right() < box.x || her->x > box.right()) return box;
    const double right = box.right();
    if (her->centre().x > box.centre().x) {
        // With a box from 200 to 1000 and her picture from 900 to 1100, the width becomes 900 - 12
        // - 200 = 688 and the box ends at 888. A picture that covers the whole box leaves width 0,
        // not a negative one.
        box.width = std::max(0.0, her->x - box_gap - box.x);
    } else {
        box.x = std::min(right, her->right() + box_gap);
        box.width = right - box.x;
    }
    return box;
}

Rect obj_zavu::box_text_area() const
{
    const Rect inside = Super::box_text_area();
    const double left = std::max(inside.x, x + the_x + 100);
    double right = std::min(inside.right(), left + not_speech_width);
    if (const double her_edge = x + zavu_x - zavu_half_width; her_edge > inside.centre().x)
        right = std::min(right, her_edge);
    // The text keeps at least a third of the inner width, even when her edge or the offset leaves
    // less or puts right before left.
    return {left, inside.y + the_y, std::max(right - left, inside.width / 3), inside.height};
}

void obj_dove::on_create()
{
    Super::on_create();
    sprite_index = spr::guide_dove;
    auto_dismiss_event = _girls::hide_dove;
}

void obj_dove::on_step()
{
    Super::on_step();
    const auto box = first<gui_context_box>();
    // The launch is remembered while she is visible, and the exchange hands the row back once, in
    // the first step after she has vanished.
    if (visible)
        context_box_waits = box && box->b_dialog_launch;
    else if (std::exchange(context_box_waits, false))
        dialog_close_handle_context();
}

void obj_zar::on_create()
{
    Super::on_create();
    sprite_index = spr::guide_zar;
    auto_dismiss_event = _girls::hide_zar;
}

void _girls::on_create()
{
    if (singleton()) return;
    zavu = create<obj_zavu>(zavu_spc, 360, layer_girls);
    dove = create<obj_dove>(screen_width + zavu_spc, 390, layer_girls);
    zar = create<obj_zar>(screen_width + zar_spc, 360, layer_girls);
    zavu->x = -zavu_spc; // So that she slides in the first time too.
}

void _girls::on_user_event(int event)
{
    switch (event) {
    case hide_zavu: return hide(zavu);
    case hide_dove: return hide(dove);
    case hide_zar: return hide(zar);
    case dismiss_all: return send_all_away();
    }
}

double _girls::shown_x(const p_girl& guide) const
{
    if (guide.is_left) return guide.image_xscale < 1 ? zavu_spc_sm : zavu_spc;
    return screen_width - (guide.is<obj_dove>() ? dove_spc : zar_spc);
}

void _girls::start_dialog(p_girl& guide, DialogScript script, const std::optional<Callback>& callback)
{
    scp_girls_fix_layers();
    guide.depth = layer_girls - 1;
    fxPlay(snd::whoosh);

    Cues& cue = cues[guide.id];
    // Both values must be read before the cancel below. A closed guide with a reset still pending
    // is one whom hide() is sliding out.
    const bool was_leaving = !guide.is_open && cue.reset.pending();
    const Seconds still_closing = guide.is_open ? cue.reset.time_left() : 0s;
    cue.reset.cancel();
    cue.script.cancel();

    Seconds script_delay = show_time;
    if (!std::exchange(guide.is_open, true)) {
        guide.live_reset = false;
        // The reset that hide() had planned was just cancelled, so it is made up for here before
        // she returns.
        if (was_leaving) guide.user_event(p_girl::reset);
        guide.visible = true;
        guide.stop_tweens(guide.x);
        guide.stands_at = shown_x(guide);
        guide.tween(guide.x).to(guide.stands_at).over(show_time).ease(Ease::out_cubic);
    } else {
        // A speaking guide gets time for her bubble to close; a silent one waits out any earlier
        // reset. With 0.4s of that left, she is reset after 0.4s and the script runs at 0.55s.
        const Seconds reset_delay = guide.is_playing ? bubble_time : std::max(restart_gap, still_closing);
        guide.user_event(p_girl::stop);
        guide.live_reset = true;
        cue.reset = guide.event_after(reset_delay, p_girl::reset);
        script_delay = reset_delay + restart_gap;
    }
    cue.script = guide.after(script_delay, [&guide, script = std::move(script)] { script(guide); });
    if (callback) guide.callback = *callback;
}

void _girls::hide(Ref<p_girl> guide)
{
    if (!guide) return;
    // Only a guide who can be seen leaving is heard.
    if (std::exchange(guide->is_open, false)) fxPlay(snd::whoosh);
    guide->stop_tweens(guide->x);
    guide->tween(guide->x)
        .to(guide->is_left ? -zavu_spc : screen_width + zavu_spc)
        .over(hide_time)
        .ease(Ease::in_cubic);
    guide->live_reset = false;
    Cues& cue = cues[guide.id()];
    cue.script.cancel();
    cue.reset.cancel();
    // While this is pending on a closed guide, start_dialog() knows that she is still leaving.
    cue.reset = after(hide_time, [guide] { perform_event(guide, p_girl::reset); });
}

void _girls::send_all_away()
{
    for (p_girl* guide : all<p_girl>()) {
        // A dialog that was about to start belonged to the screen that is going.
        cues[guide->id].script.cancel();
        // Emptied before the stop, so that stopping cannot run a callback of the screen that is
        // going.
        guide->callback = {};
        guide->user_event(p_girl::stop);
        // The slide out waits until the bubble has had time to close.
        event_after(bubble_time, guide->auto_dismiss_event);
    }
}

} // namespace wb
