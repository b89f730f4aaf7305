/*
 * Runs the life of one context box button. On creation it takes its action number, label and
 * picture from the kind's design(); a tap then speaks the label, runs the action and restarts the
 * idle timers, in that order. Presses, releases and dispatches are refused while a panel lies over
 * the button. The dismiss event shrinks it and destroys it shortly after.
 */
#include "town/interaction/row/p_context_box_button.hpp"

#include "art/kit.hpp"
#include "core/first_hour.hpp"
#include "data/localisation/localisation.hpp"
#include "screens/social/fwd.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/screens_above.hpp"
#include "ui/drawing/text.hpp"
#include "ui/fwd.hpp"

#include <algorithm>

namespace wb {
namespace {

constexpr Vec2 face{128, 132};
// Picture and label share the height of the face without touching: the picture spans -55 to 13 and
// the label 15 to 51, inside a face from -66 to 66.
constexpr Rect picture_area = Rect::centred(0, -21, 68, 68);
// Narrower than the face by the room that the English labels leave, so that longer words shrink to keep it.
constexpr Rect label_area = Rect::centred(0, 33, 98, 36);
constexpr double label_size = 26;
constexpr double pressed_scale = 0.9;
constexpr Seconds shrink_time = 0.15s;

} // namespace

void p_context_box_button::on_create()
{
    Super::on_create();
    const Design own = design();
    action_id = own.action.number;
    text = localizedString(own.label_key);
    icon = own.icon;
    set_face(spr::button, own.tone, face);
    text_size = label_size;
    do_loop = Loop::on_request;
    p_xscale_dest = p_yscale_dest = pressed_scale;
}

void p_context_box_button::on_user_event(int event)
{
    switch (event) {
    case dismiss: return shrink_away();
    case idle_time_over:
        if (!timer_a.empty()) scp_restart_timer(timer_a);
        return;
    case jump_over:
        if (!timer_s.empty()) scp_restart_timer(timer_s);
        return;
    default: return Super::on_user_event(event);
    }
}

bool p_context_box_button::is_covered() const
{
    // Only the button's centre is tested, so a panel that overlaps just an edge does not block it.
    const auto covers = [this](const Object* panel) { return panel->visible && panel->contains(position()); };
    return std::ranges::any_of(Target::all<p_guiback>().instances(), covers) ||
           std::ranges::any_of(Target::all<p_slide_gui>().instances(), covers);
}

void p_context_box_button::on_press()
{
    if (is_available() && !is_covered()) Super::on_press();
}

void p_context_box_button::on_release()
{
    // Asked again on release, since a panel may have opened after the press.
    if (is_available() && !is_covered()) Super::on_release();
}

void p_context_box_button::on_dispatch()
{
    if (is_covered() || intro_tour_shows() || explore_screen.exists() || !may_dispatch()) return;
    speak_label();
    run_context_action(ActionRequest::by_number(action_id));
    // An empty timer_l means that the registry does not watch this button; timer_s is taken to be
    // set whenever timer_l is.
    if (timer_l.empty()) return;
    // The action may have sent the row away already, in which case is_imploding is true here.
    scp_restart_timer(timer_l, is_imploding);
    scp_restart_timer(timer_s, true);
}

void p_context_box_button::shrink_away()
{
    // A second dismiss ends here, so it cannot restart the tween or schedule another destruction.
    if (std::exchange(is_imploding, true)) return;
    if (!timer_l.empty()) {
        scp_pause_timer(timer_l);
        scp_pause_timer(timer_s);
    }
    stop_tweens();
    tween_scale().to(0).over(shrink_time);
    // The extra 0.01 s lets the tween reach zero before the button goes.
    destroy_after(shrink_time + 0.01s);
}

void p_context_box_button::draw_picture(Vec2 centre, const Design& look, double alpha)
{
    // Moves an area given relative to the face's centre: with the centre at (400, 600) the label
    // is centred on (400, 633).
    const auto at = [centre](Rect area) { return Rect{area.x + centre.x, area.y + centre.y, area.width, area.height}; };
    draw_nine_slice(spr::button, Rect::centred(centre.x, centre.y, face.x, face.y),
                    {.frame = look.tone, .alpha = alpha});
    draw_sprite_fitted(look.icon, at(picture_area), {.alpha = alpha});
    draw_label(at(label_area), localizedString(look.label_key),
               {.size = label_size, .colour = colour::white, .alpha = alpha, .outline = 3, .back = colour::ink});
}

void p_context_box_button::draw_content() const
{
    if (is_available())
        draw_face();
    else
        draw_nine_slice(sprite_index, Rect::centred(0, 0, face.x, face.y), {.frame = tone::grey});
    draw_sprite_fitted(icon, picture_area, {.alpha = is_available() ? 1 : 0.5});
    draw_label(label_area, text, label_style());
}

} // namespace wb
