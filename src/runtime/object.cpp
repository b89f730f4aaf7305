/*
 * Gives game objects their lifetime, timing, hit testing and default drawing. Many of the methods
 * are thin and pass the instance or its id to the current game's world, scheduler or tweens. The
 * id ties delayed calls and tweens to their owner, so destroying an instance can drop them
 * together, and a destroyed one gets empty handles when it asks for more. The pointer tests build
 * on one another: first the box, then the outline inside it, then the area the instance is
 * confined to.
 */
#include "runtime/object.hpp"

#include "runtime/clipping.hpp"
#include "runtime/engine/game.hpp"
#include "runtime/engine/guarded.hpp"
#include "runtime/values.hpp"

namespace wb {

Object::Object() = default;

// The id is tested before the flag is swapped, so a call made too early leaves the flag clear and
// a later one can still enrol. After that, further settings change nothing here.
void Alarms::enrol()
{
    // One set before the instance joins the world is enrolled as it joins.
    if (owner.id != noone && !std::exchange(is_enrolled, true)) Game::current().world.enrol_alarms(owner);
}

void ImageSpeed::enrol()
{
    // One set before the instance joins the world is enrolled as it joins.
    if (owner.id != noone && !std::exchange(is_enrolled, true)) Game::current().world.enrol_animated(owner);
}

Object::~Object() = default;

// Calls and tweens are dropped after on_destroy has run, so that any still pending when the
// handler ends go too. A second call returns at once, and the handler runs only once.
void Object::destroy()
{
    if (life == Life::destroyed) return;
    Game::current().world.retire(*this);
    guarded(*this, [this] { on_destroy(); });
    cancel_calls();
    stop_tweens();
}

void Object::set_drawn(bool drawn)
{
    Game::current().world.set_drawn(*this, drawn);
}

void Object::deactivate()
{
    Game::current().world.set_active(*this, false);
}

void Object::activate()
{
    Game::current().world.set_active(*this, true);
}

void Object::user_event(int event)
{
    if (event >= 0) guarded(*this, [&] { on_user_event(event); });
}

DelayedCall Object::after(Seconds delay, std::function<void()> call)
{
    if (life == Life::destroyed) return {};
    return DelayedCall(Game::current().scheduler.add(id, delay, std::move(call)));
}

DelayedCall Object::event_after(Seconds delay, int event)
{
    return after(delay, [this, event] { user_event(event); });
}

DelayedCall Object::destroy_after(Seconds delay)
{
    return after(delay, [this] { destroy(); });
}

void Object::cancel_calls()
{
    Game::current().scheduler.cancel_owner(id);
}

Tween Object::tween(double& field)
{
    return life == Life::destroyed ? Tween() : Tween(Game::current().tweens.add(id, field));
}

Tween Object::tween_scale()
{
    return life == Life::destroyed ? Tween() : Tween(Game::current().tweens.add(id, image_xscale, &image_yscale));
}

void Object::stop_tweens()
{
    Game::current().tweens.stop_owner(id);
}

void Object::stop_tweens(const double& field)
{
    Game::current().tweens.stop_field(field);
}

Rect Object::bounds() const
{
    const Sprite& outline = mask_index.frames > 0 ? mask_index : sprite_index;
    const Rect local = hit_size.x > 0 ? Rect::centred(0, 0, hit_size.x, hit_size.y)
                                      : Rect{-outline.origin.x, -outline.origin.y, outline.width, outline.height};
    // A negative scale mirrors the box, so its far edge becomes the near one. With x 100, origin
    // 20, width 100 and scale -1, the local box runs from -20 to 80 and the result from 20 to 120.
    return {x + (image_xscale < 0 ? local.right() : local.x) * image_xscale,
            y + (image_yscale < 0 ? local.bottom() : local.y) * image_yscale, local.width * std::abs(image_xscale),
            local.height * std::abs(image_yscale)};
}

bool Object::contains(Vec2 point) const
{
    const Rect box = bounds();
    if (!box.contains(point)) return false;
    if (shape == Shape::ellipse) return point_in_ellipse(point, box.centre(), box.width / 2, box.height / 2);
    if (shape == Shape::box) return true;
    // Undoes position and scale, so the picture is tested in its own pixels, measured from its
    // origin; the angle plays no part.
    const Vec2 offset{(point.x - x) / image_xscale, (point.y - y) / image_yscale};
    return (mask_index ? mask_index : sprite_index).is_opaque_at(offset, to_int(image_index));
}

bool Object::is_under_pointer() const
{
    if (!contains(pointer().in(view))) return false;
    const auto confinement = confinement_of(id);
    // The confinement is compared with the pointer in the interface view, unconverted, even for an
    // instance of the town.
    return !confinement || (confinement->touchable && confinement->area.contains(pointer().position));
}

void Object::move_to(Vec2 point)
{
    x = point.x;
    y = point.y;
}

Look Object::look() const
{
    return {to_int(image_index), 1, image_xscale, image_yscale, image_angle, image_blend, image_alpha};
}

Placement Object::placement() const
{
    return {x, y, image_xscale, image_yscale, image_angle, image_alpha};
}

void Object::draw_self() const
{
    if (sprite_index) draw_sprite(sprite_index, x, y, look());
}

bool Object::singleton()
{
    for (const Object* other : Target(type()).instances()) {
        // Only the exact type counts as a duplicate; an instance of a derived type is passed over.
        if (other == this || &other->type() != &type()) continue;
        log_debug("Singlton Collision - " + std::string(type().name));
        destroy();
        return true;
    }
    persistent = true;
    return false;
}

void Object::on_draw_town()
{
    // Both default draw handlers check the view, so the sprite appears in one of the two and not
    // in both.
    if (view == View::town) draw_self();
}

void Object::on_draw_interface()
{
    if (view == View::interface) draw_self();
}

Ref<Object> create(const Type& type, double x, double y, int layer)
{
    return Game::current().world.create(type, {x, y}, layer);
}

void activate_instances(Target target)
{
    for (Object* instance : Game::current().world.of_type(type_of<Object>()))
        if (target.includes(*instance)) instance->activate();
}

void restart_room()
{
    // This only files a request, so the code after the call still runs in the present room.
    Game::current().request(Game::Request::restart_room);
}

void restart_game()
{
    Game::current().request(Game::Request::restart_game);
}

void quit_game()
{
    Game::current().request(Game::Request::quit);
}

} // namespace wb
