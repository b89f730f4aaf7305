#include "town/objects/town_taps.hpp"

#include "accounts/_facebook.hpp"
#include "core/first_hour.hpp"
#include "core/globals.hpp"
#include "runtime/input.hpp"
#include "town/interaction/fwd.hpp"
#include "town/interaction/gui_context_box.hpp"
#include "town/objects/p_building.hpp"
#include "town/town.hpp"
#include "ui/fwd.hpp"

namespace wb {

namespace {

// The story and the tour of the town take every tap while they run, over the town too: a tap that turns a page, or
// misses the tour's arrow, is not a tap on the building under the finger.
bool is_town_covered()
{
    const _town* town = first<_town>().get();
    const bool facebook_waits = exists<_facebook>() && the<_facebook>().waiting_for_response;
    return !town || town->disable_open_setting || facebook_waits || global().prologue_mode ||
           exists<p_modal_gui, p_gui_user_confirm, p_loading_gui>() || intro_tour_shows() || is_pointer_over_widget() ||
           is_pointer_over<p_town_gui, _vjoy, gui_playername>();
}

} // namespace

void _buildings_controller::on_create()
{
    singleton();
}

void _buildings_controller::on_step()
{
    const Pointer& finger = pointer();
    if (!finger.pressed && !finger.released) return;
    const Ref<p_building> object = is_town_covered() ? Ref<p_building>() : town_object_at(finger.in(View::town));
    if (finger.pressed) pressed = object;
    if (!finger.released || std::exchange(pressed, {}) != object || !object) return;
    if (const auto box = first<gui_context_box>(); box && (box->is_busy || box->is_moving())) return;
    cur_selected = object;
    object->user_event(p_building::tap);
}

Ref<p_building> town_object_at(Vec2 point)
{
    const auto off_centre = [&](const p_building* object) { return distance(point, object->bounds().centre()); };
    p_building* nearest = nullptr;
    for (p_building* object : all<p_building>()) {
        if (!object->visible || !object->contains(point)) continue;
        if (!nearest || off_centre(object) < off_centre(nearest)) nearest = object;
    }
    return nearest;
}

bool is_pointer_over_widget()
{
    return is_pointer_over<p_slide_gui, btn_parent>();
}

} // namespace wb
