#include "runtime/engine/frame.hpp"

#include "platform/blocks.hpp"
#include "runtime/clipping.hpp"
#include "runtime/draw.hpp"
#include "runtime/engine/game.hpp"
#include "runtime/engine/guarded.hpp"
#include "runtime/sprite.hpp"

namespace wb {

template <class Call>
void Frame::for_each(const std::vector<Object*>& instances, Call call)
{
    // By index, for handlers add instances.
    for (std::size_t i = 0, count = instances.size(); i < count; ++i) {
        Object& instance = *instances[i];
        if (instance.alive()) guarded(instance, [&] { call(instance); });
    }
}

template <class Call>
void Frame::for_each(Handler handler, Call call)
{
    for_each(game.world.handling(handler), call);
}

void Frame::call_all(Handler handler, void (Object::*call)())
{
    for_each(handler, [call](Object& instance) { (instance.*call)(); });
}

bool Frame::run(bool show)
{
    game.input.advance();
    game.input.keyboard.step();
    game.transfers.deliver();
    call_all(Handler::async, &Object::on_async);
    game.scheduler.advance();
    game.tweens.advance();
    call_all(Handler::begin_step, &Object::on_begin_step);
    count_alarms();
    deliver_keys();
    deliver_pointer();
    call_all(Handler::step, &Object::on_step);
    call_all(Handler::end_step, &Object::on_end_step);
    animate();
    return draw(show);
}

void Frame::announce_room_end()
{
    call_all(Handler::room_end, &Object::on_room_end);
}

void Frame::announce_game_end()
{
    // Unlike in a frame, an instance that a handler makes has its turn too: it will get no other.
    const std::vector<Object*>& instances = game.world.of_type(type_of<Object>());
    for (std::size_t i = 0; i < instances.size(); ++i) {
        Object& instance = *instances[i];
        if (instance.alive()) guarded(instance, [&] { instance.on_game_end(); });
    }
}

void Frame::count_alarms()
{
    // Those of every instance count, for others may read them; but only those that were set need a look. An alarm set
    // during the count on an instance made before it still counts in this frame, as in a walk over every instance.
    const InstanceId newest = game.world.next_instance();
    const std::vector<Object*>& timed = game.world.with_alarms();
    const auto next_after = [&timed](InstanceId last) {
        return std::ranges::upper_bound(timed, last, {}, [](const Object* instance) { return instance->id; });
    };
    for (auto at = next_after(noone); at != timed.end() && (*at)->id < newest;) {
        Object& instance = **at;
        const InstanceId last = instance.id;
        if (instance.alive()) {
            guarded(instance, [&instance] {
                for (int number = 0; number < Alarms::count; ++number) {
                    int& frames_left = instance.alarm.frames[number];
                    if (frames_left > 0 && --frames_left == 0) {
                        frames_left = alarm_off;
                        instance.on_alarm(number);
                        if (!instance.alive()) return;
                    }
                }
            });
        }
        at = next_after(last);
    }
    game.world.drop_idle_alarms();
}

void Frame::deliver_keys()
{
    for (const Key key : game.input.keys_pressed)
        for_each(Handler::key_press, [key](Object& instance) { instance.on_key_press(key); });
    for (const Key key : game.input.keys_released)
        for_each(Handler::key_release, [key](Object& instance) { instance.on_key_release(key); });
}

void Frame::deliver_pointer()
{
    // Who is under the pointer is settled first, so that what a press opens does not get the same press.
    std::vector<Object*> under;
    // An instance that has no handler of the pointer over it need not know.
    for_each(Handler::pointer, [&under](Object& instance) {
        const bool is_under = instance.is_under_pointer();
        if (is_under) under.push_back(&instance);
        if (std::exchange(instance.hovered, is_under) != is_under) is_under ? instance.on_enter() : instance.on_leave();
    });
    const auto call_under = [&under](void (Object::*handler)()) {
        for (Object* instance : under)
            if (instance->alive()) guarded(*instance, [&] { (instance->*handler)(); });
    };

    const Pointer mouse = pointer();
    if (mouse.pressed) call_under(&Object::on_press);
    if (mouse.down) call_under(&Object::on_held);
    if (mouse.released) call_under(&Object::on_release);
    if (mouse.pressed) call_all(Handler::global_press, &Object::on_global_press);
    if (mouse.released) call_all(Handler::global_release, &Object::on_global_release);
    if (const int notches = wheel())
        for_each(Handler::wheel, [notches](Object& instance) { instance.on_wheel(notches); });
}

void Frame::animate()
{
    // Only those whose speed was set can move, and they are looked at in the order of creation, as in a walk over
    // every instance: one set moving during the walk by an older one still moves in this frame, and one made during it
    // waits for the next.
    const InstanceId newest = game.world.next_instance();
    const std::vector<Object*>& moving = game.world.animated();
    const auto next_after = [&moving](InstanceId last) {
        return std::ranges::upper_bound(moving, last, {}, [](const Object* instance) { return instance->id; });
    };
    for (auto at = next_after(noone); at != moving.end() && (*at)->id < newest;) {
        Object& instance = **at;
        const InstanceId last = instance.id;
        if (instance.alive()) {
            guarded(instance, [&instance] {
                const int frames = instance.sprite_index.frames;
                if (instance.image_speed == 0 || frames == 0) return;
                instance.image_index += instance.image_speed;
                if (instance.image_index >= 0 && instance.image_index < frames) return;
                instance.image_index -= std::floor(instance.image_index / frames) * frames;
                instance.on_animation_end();
            });
        }
        at = next_after(last);
    }
    game.world.drop_still();
}

Rect Frame::unbanded_part(const std::vector<Object*>& back_to_front)
{
    Rect shown = screen_area;
    for (const Object* instance : back_to_front) {
        if (!instance->alive() || !instance->visible || instance->view != View::interface) continue;
        const Rect band = instance->opaque_band();
        if (band.empty() || band.x > 0 || band.right() < screen_width) continue;
        if (band.bottom() >= shown.bottom() && band.y < shown.bottom())
            shown.height = std::max(band.y, shown.y) - shown.y;
        if (band.y <= shown.y && band.bottom() > shown.y) {
            const double bottom = shown.bottom();
            shown.y = std::min(band.bottom(), bottom);
            shown.height = bottom - shown.y;
        }
    }
    return shown;
}

bool Frame::draw(bool show)
{
    const std::vector<Object*>& back_to_front = game.world.in_depth_order();
    // The frontmost cover of the screen hides the whole town view and whatever of the interface lies behind it.
    const auto shows_all = [](const Object* instance) {
        return instance->alive() && instance->visible && instance->covers_screen;
    };
    const auto cover = std::ranges::find_if(back_to_front.rbegin(), back_to_front.rend(), shows_all);
    const bool is_covered = cover != back_to_front.rend();
    const std::size_t first_seen = is_covered ? static_cast<std::size_t>(back_to_front.rend() - cover) - 1 : 0;
    const bool any_confined = is_anyone_confined();
    const Rect town_shown = unbanded_part(back_to_front);
    const auto draw_view = [&](Rect camera, View view, void (Object::*handler)(), bool Type::*plain) {
        game.canvas.begin_view(camera);
        std::optional<Clipped> banded;
        if (view == View::town && town_shown != screen_area) {
            const double across = camera.width / screen_width;
            const double down = camera.height / screen_height;
            banded.emplace(Rect{camera.x + town_shown.x * across, camera.y + town_shown.y * down,
                                town_shown.width * across, town_shown.height * down});
        }
        for (std::size_t i = 0; i < back_to_front.size(); ++i) {
            Object* instance = back_to_front[i];
            if (!instance->alive() || !instance->visible) continue;
            // The handler every object has would draw nothing here.
            if (instance->type().*plain && (instance->view != view || !instance->sprite_index)) continue;
            if (is_covered && (view == View::town || i < first_seen)) {
                guarded(*instance, [&] { game.canvas.foresee([&] { (instance->*handler)(); }); });
                continue;
            }
            std::optional<Clipped> clip;
            if (any_confined)
                if (const auto confinement = confinement_of(instance->id)) clip.emplace(confinement->area);
            guarded(*instance, [&] { (instance->*handler)(); });
        }
    };

    game.canvas.begin_frame(show);
    draw_view(game.camera, View::town, &Object::on_draw_town, &Type::plain_town_drawing);
    draw_view(screen_area, View::interface, &Object::on_draw_interface, &Type::plain_interface_drawing);
    // A phone's keyboard lies over whatever the game draws.
    game.input.keyboard.draw();
    const bool drawn = game.canvas.end_frame();
    // After the pictures the frame drew have taken theirs.
    take_decoded_pictures();
    // What the decoders kept for the next picture is let go once they are done.
    if (!are_pictures_decoding()) Blocks::let_go_of_one();
    return drawn;
}

} // namespace wb
