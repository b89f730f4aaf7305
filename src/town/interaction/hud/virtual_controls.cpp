/*
 * Puts a stick and a zoom slider on the screen and turns them into camera commands. Each step the
 * stick follows the finger that pressed it and hands the camera one of four directions, while the
 * slider writes the zoom level and has the camera apply it. Both follow the visibility of the
 * player name panel and stand still while connection hints show. They come either as a temporary
 * pair, which also sets the camera's `v_controls_only`, or as a permanent pair kept by the town.
 */
#include "town/interaction/hud/virtual_controls.hpp"

#include "art/kit.hpp"
#include "art/town_interaction.hpp"
#include "core/layers.hpp"
#include "runtime/input.hpp"
#include "server/fwd.hpp"
#include "town/interaction/_room_view_controller.hpp"
#include "town/interaction/fwd.hpp"
#include "town/interaction/neighbours.hpp"
#include "town/objects/town_taps.hpp"
#include "town/town.hpp"

#include <algorithm>

namespace wb {
namespace {

using Camera = _room_view_controller;

constexpr Vec2 stick_position{screen_width - 112, screen_height / 2};
constexpr Vec2 permanent_stick_position{screen_width - 112, screen_height - 210};
constexpr Vec2 slider_position{screen_width - 32, screen_height / 2};

constexpr double stick_radius = 42;
constexpr double knob_travel = 26;
constexpr double digital_deadzone = 0.125;

constexpr Vec2 track{20, 224};
constexpr double travel_range = track.y - 24;
constexpr double icon_distance = 135;

// Without a panel the controls count as visible, so they also work where none was created.
bool is_hud_visible()
{
    const Object* panel = Target::all<gui_playername>().first();
    return !panel || panel->visible;
}

// The larger axis wins and a tie goes to the vertical: (0.5, 0.3) gives right, (0.5, 0.5) gives
// down. A tilt of 0.125 or less on both axes gives none.
Camera::Direction direction_of(Vec2 tilt)
{
    if (std::max(std::abs(tilt.x), std::abs(tilt.y)) <= digital_deadzone) return Camera::Direction::none;
    if (std::abs(tilt.x) > std::abs(tilt.y)) return tilt.x > 0 ? Camera::Direction::right : Camera::Direction::left;
    return tilt.y > 0 ? Camera::Direction::down : Camera::Direction::up;
}

} // namespace

bool show_virtual_controls()
{
    // The flag is set even when controls already stand and the function returns false; true means
    // that this call made the pair.
    if (const auto camera = first<Camera>()) camera->v_controls_only = true;
    if (exists<_vjoy, obj_zoom_slide>()) return false;
    create<_vjoy>(stick_position, layer_virtual_controls);
    create<obj_zoom_slide>(slider_position, layer_virtual_controls);
    return true;
}

void remove_virtual_controls()
{
    if (const auto camera = first<Camera>()) camera->v_controls_only = false;
    destroy_all<_vjoy, obj_zoom_slide>();
}

void scp_vjoy_spawn_despawn(bool show, bool spawn)
{
    // Without `spawn` the controls go whatever `show` says. With it they are made only if `show`
    // is set and the camera is not in its touch mode.
    if (!spawn) return destroy_all<_vjoy, obj_zoom_slide>();
    const auto camera = first<Camera>();
    if (!show || !camera || camera->do_touch) return;
    the<_town>().vjoy = create<_vjoy>(permanent_stick_position, layer_virtual_controls);
    the<_town>().zoom = create<obj_zoom_slide>(slider_position, layer_virtual_controls);
}

bool is_stick_in_use()
{
    const auto stick = first<_vjoy>();
    return stick && (stick->moving || stick->is_under_pointer());
}

void _vjoy::on_create()
{
    sprite_index = spr::hud_stick_base;
    shape = Shape::ellipse;
}

void _vjoy::on_step()
{
    if (exists<gui_connection_hints>()) return;
    visible = is_hud_visible();
    follow_finger();
    if (const auto camera = first<Camera>(); camera && moving && !is_pointer_over_widget())
        camera->input = direction_of(tilt);
}

void _vjoy::follow_finger()
{
    // Looks for a new press only while no finger holds the stick. The loop ends at the touch that
    // took it, so `finger` stays on that one until its release.
    for (int touch = 0; touch < max_touches && !moving && visible; ++touch) {
        moving = pointer(touch).pressed && contains(pointer(touch).position);
        finger = touch;
    }
    // It counts as held in the frame of the release too, which must not place anything.
    moving = moving && (pointer(finger).down || pointer(finger).released);
    const Vec2 offset = moving ? pointer(finger).position - position() : Vec2{};
    // Within 42 pixels the tilt grows with the distance, beyond that its length stays 1: 21 to the
    // right gives 0.5, 84 gives 1.
    tilt = offset * (1 / std::max(stick_radius, distance(offset, {})));
}

void _vjoy::on_draw_interface()
{
    draw_sprite(sprite_index, x, y, {.alpha = 0.85});
    draw_sprite(spr::button_round, x + tilt.x * knob_travel, y + tilt.y * knob_travel + 2,
                {.frame = tone::blue, .scale = 0.52});
}

void btn_zoom_slide::on_create()
{
    Super::on_create();
    set_face(spr::button_round, tone::blue, {48, 48});
    do_pulse = false;
    p_xscale_dest = p_yscale_dest = 0.65;
}

void btn_zoom_slide::on_press()
{
    Super::on_press();
    // The drag starts only if the base accepted the press, and any release ends it, even away from
    // the knob.
    is_active = was_pressed && visible;
}

void btn_zoom_slide::on_global_release()
{
    Super::on_global_release();
    is_active = false;
}

void obj_zoom_slide::on_create()
{
    slide = create<btn_zoom_slide>(position(), elements_layer());
    // Places the knob and sets its visibility at once, without waiting for the first step.
    on_step();
}

void obj_zoom_slide::on_destroy()
{
    destroy_instance(slide);
}

void obj_zoom_slide::on_step()
{
    const auto camera = first<Camera>();
    if (!camera || exists<gui_connection_hints>()) return;
    slide->visible = visible = is_hud_visible();
    const double range_start = y - travel_range / 2;
    if (slide->is_active && !(camera->lock_ && in_tutorial_mode())) {
        // The travel is 200 long, centred on `y`: a finger at the middle gives zoom_min plus half
        // of z_range, one at the top zoom_min.
        camera->zoom_level = Camera::zoom_min + (pointer().position.y - range_start) / travel_range * Camera::z_range;
        camera->user_event(Camera::apply);
    }
    // Read back from the camera after it applied the level, so the knob also follows zooming done
    // elsewhere.
    slide->y = range_start + (camera->zoom_level - Camera::zoom_min) / Camera::z_range * travel_range;
}

void obj_zoom_slide::on_draw_interface()
{
    draw_rounded_rectangle(Rect::centred(x, y, track.x, track.y), track.x / 2, colour::paper, 0.85);
    for (const int end : {0, 1})
        draw_sprite(spr::hud_zoom, x, y + (end == 0 ? -icon_distance : icon_distance), {.frame = end});
}

} // namespace wb
