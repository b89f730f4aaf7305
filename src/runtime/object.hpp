#pragma once

#include "platform/key.hpp"
#include "runtime/delayed_call.hpp"
#include "runtime/draw.hpp"
#include "runtime/ref.hpp"
#include "runtime/tween.hpp"
#include "runtime/view.hpp"

#include <array>
#include <functional>

namespace wb {

/// The outline inside an instance's bounds that the pointer can hit.
enum class Shape { box, ellipse, mask };

/// The value of an alarm that is not counting.
inline constexpr int alarm_off = -1;

class Object;

/// An instance's alarms: the frames left until on_alarm runs, 0 or less for off. Setting one enrols the instance with
/// those whose alarms a frame counts, so that a frame of a town of a thousand objects counts the few that are set.
class Alarms {
public:
    static constexpr int count = 12;

    /// One alarm, read and set as a number.
    class Slot {
    public:
        Slot(Alarms& alarms, int number) : alarms(alarms), frames(alarms.frames.at(number)) {}
        operator int() const { return frames; } // NOLINT(google-explicit-constructor): it reads as the number.
        Slot& operator=(int value)
        {
            frames = value;
            if (value > 0) alarms.enrol();
            return *this;
        }
        Slot& operator=(const Slot& other) { return *this = static_cast<int>(other); }
        Slot& operator++() { return *this = frames + 1; }

    private:
        Alarms& alarms;
        int& frames;
    };

    explicit Alarms(Object& owner) : owner(owner) { frames.fill(alarm_off); }
    Alarms(const Alarms&) = delete;
    Alarms& operator=(const Alarms&) = delete;

    Slot operator[](int number) { return {*this, number}; }
    int operator[](int number) const { return frames.at(number); }

private:
    friend class Frame;
    friend class World;

    void enrol();

    Object& owner;
    std::array<int, count> frames{};
    bool is_enrolled = false; ///< Among those whose alarms count.
};

/// How many frames of its sprite an instance moves on each step, read and set as a number. Setting one other than 0
/// enrols the instance with those that a frame animates, so that a frame of a town of a thousand still objects looks at
/// the few that move.
class ImageSpeed {
public:
    explicit ImageSpeed(Object& owner) : owner(owner) {}
    ImageSpeed(const ImageSpeed&) = delete;

    operator double() const { return frames_per_step; } // NOLINT(google-explicit-constructor): it reads as the number.
    ImageSpeed& operator=(double value)
    {
        frames_per_step = value;
        if (value != 0) enrol();
        return *this;
    }
    ImageSpeed& operator=(const ImageSpeed& other) { return *this = static_cast<double>(other); }

private:
    friend class World;

    void enrol();

    Object& owner;
    double frames_per_step = 0;
    bool is_enrolled = false; ///< Among those that a frame animates.
};

/// Everything in the game is an instance of a type derived from Object through Kind. A type overrides the handlers it
/// needs; a child's handler replaces its parent's unless it calls `Super::on_...()`.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    InstanceId id = noone;
    double x = 0;
    double y = 0;
    int depth = 0;               ///< Its layer: lower is drawn later, so in front.
    View view = View::interface; ///< Whose coordinates x and y are in.
    bool visible = true;         ///< A hidden instance is not drawn; it still steps and hears the pointer.
    bool persistent = false;     ///< Survives a restart of the room.
    /// It paints every pixel of the interface view, opaquely, with nothing in its picture that lets the back show:
    /// what lies behind it is not drawn, only foreseen, so that its pictures are there when it goes.
    bool covers_screen = false;

    Sprite sprite_index;
    double image_index = 0;
    ImageSpeed image_speed{*this}; ///< Frames of the sprite per step.
    double image_xscale = 1;
    double image_yscale = 1;
    double image_angle = 0;
    double image_alpha = 1;
    Colour image_blend = colour::white;

    Sprite mask_index; ///< Gives the bounds instead of the sprite.
    Vec2 hit_size;     ///< Gives the bounds, centred on the instance and scaled with it, instead of either.
    Shape shape = Shape::box;

    Alarms alarm{*this};

    int action_id = noone; ///< Which of its actions a button or caller asks for.
    int bDone = 0;         ///< How the last request ended: 1 done, 0 refused, -1 no answer.

    virtual const Type& type() const = 0;

    template <class T>
    bool is() const
    {
        return type().is_a(type_of<T>());
    }

    /// False once destroyed, and while deactivated.
    bool alive() const { return life == Life::active; }

    /// Runs on_destroy and drops its delayed calls and tweens. The handler that called this may finish.
    void destroy();

    /// A deactivated instance does not exist for anyone and gets no handler; its calls and tweens wait.
    void deactivate();
    void activate();

    void user_event(int event);

    /// Runs the call after the delay (at least a frame), unless this instance is gone by then.
    DelayedCall after(Seconds delay, std::function<void()> call);
    DelayedCall event_after(Seconds delay, int event);
    DelayedCall destroy_after(Seconds delay);
    void cancel_calls();

    /// Animates a field of this instance. For another instance's field, ask that one: `other->tween(other->x)`.
    Tween tween(double& field);

    /// Animates both scales; the handle is that of the horizontal one and takes the other along.
    Tween tween_scale();
    void stop_tweens();
    void stop_tweens(const double& field);

    /// Its upright box in the coordinates of its view; empty without a sprite, a mask or a hit size.
    virtual Rect bounds() const;
    virtual bool contains(Vec2 point) const;
    bool is_under_pointer() const;

    /// Of the interface, a band across its whole width from its top or its bottom edge that it paints every pixel of
    /// opaquely in this frame; empty for none. The town view is not drawn there, where none of it would show.
    virtual Rect opaque_band() const { return {}; }

    Vec2 position() const { return {x, y}; }
    void move_to(Vec2 point);
    void set_scale(double scale) { image_xscale = image_yscale = scale; }

    /// The layer just in front of it, for its widgets.
    int elements_layer() const { return depth - 1; }

    /// Its frame, scales, angle, tint and alpha.
    Look look() const;

    /// Its position, scales, angle and alpha, for drawing round its own origin with Placed.
    Placement placement() const;
    void draw_self() const;

    /// Whether a frame calls its draw handlers at all. An object that another draws, as the town layer draws the town's
    /// thousand in one picture, is passed by while it has nothing of its own to draw, so that a frame need not look at
    /// each of them.
    void set_drawn(bool drawn);

protected:
    /// First thing in on_create: when an older instance of the same type exists, destroys this one and returns true;
    /// otherwise makes it persistent.
    bool singleton();

    virtual void on_create() {}
    virtual void on_destroy() {}
    virtual void on_user_event(int /*event*/) {}
    virtual void on_alarm(int /*number*/) {}

    /// Before everything else in a frame: the place to collect what a platform service has finished.
    virtual void on_async() {}
    virtual void on_begin_step() {}
    virtual void on_step() {}
    virtual void on_end_step() {}
    virtual void on_animation_end() {}

    /// By default an instance draws its sprite in its own view.
    virtual void on_draw_town();
    virtual void on_draw_interface();

    /// The pointer over this instance, whatever else lies there too.
    virtual void on_press() {}
    virtual void on_held() {}
    virtual void on_release() {}
    virtual void on_enter() {}
    virtual void on_leave() {}

    /// The pointer anywhere.
    virtual void on_global_press() {}
    virtual void on_global_release() {}
    virtual void on_wheel(int /*notches_up*/) {}

    virtual void on_key_press(Key /*key*/) {}
    virtual void on_key_release(Key /*key*/) {}

    /// The room is about to restart; unless persistent, the instance then goes without on_destroy.
    virtual void on_room_end() {}

    /// The game is about to quit or restart: the last chance to save.
    virtual void on_game_end() {}

private:
    friend class World;
    friend class Frame;

    enum class Life { active, deactivated, destroyed };
    Life life = Life::active;
    bool hovered = false;
    bool is_passed_by = false; ///< Left out of the order of drawing.
};

/// The base of every object type: `class gui_prize : public Kind<gui_prize, p_modal_gui>`. It registers the type,
/// provided that at least one of its handlers is defined in a .cpp file.
template <class Self, class Parent = Object>
class Kind : public Parent {
public:
    const Type& type() const override { return *registered; }
    static const Type* registered_type() { return registered; }

    Ref<Self> self() const { return Ref<Self>(this->id); }

protected:
    using Super = Parent;

private:
    static Object* construct()
    {
        if constexpr (std::is_abstract_v<Self>)
            return nullptr;
        else
            return new Self;
    }

    /// A handler named through the type has the type of a member of Object only when no class on the way overrides it.
    /// One that this class overrides privately cannot be named here, and counts as its own.
    // clang-format off
    static constexpr detail::PlainDrawing plain_drawing()
    {
        using Plain = void (Object::*)();
        constexpr bool async = requires { requires std::is_same_v<decltype(&Self::on_async), Plain>; };
        constexpr bool begin_step = requires { requires std::is_same_v<decltype(&Self::on_begin_step), Plain>; };
        constexpr bool step = requires { requires std::is_same_v<decltype(&Self::on_step), Plain>; };
        constexpr bool end_step = requires { requires std::is_same_v<decltype(&Self::on_end_step), Plain>; };
        constexpr bool key_press =
            requires { requires std::is_same_v<decltype(&Self::on_key_press), void (Object::*)(Key)>; };
        constexpr bool key_release =
            requires { requires std::is_same_v<decltype(&Self::on_key_release), void (Object::*)(Key)>; };
        constexpr bool global_press = requires { requires std::is_same_v<decltype(&Self::on_global_press), Plain>; };
        constexpr bool global_release =
            requires { requires std::is_same_v<decltype(&Self::on_global_release), Plain>; };
        constexpr bool wheel = requires { requires std::is_same_v<decltype(&Self::on_wheel), void (Object::*)(int)>; };
        constexpr bool room_end = requires { requires std::is_same_v<decltype(&Self::on_room_end), Plain>; };
        constexpr bool pointer = requires {
            requires std::is_same_v<decltype(&Self::on_press), Plain> && std::is_same_v<decltype(&Self::on_held), Plain>
                && std::is_same_v<decltype(&Self::on_release), Plain> && std::is_same_v<decltype(&Self::on_enter), Plain>
                && std::is_same_v<decltype(&Self::on_leave), Plain>;
        };
        const auto own = [](Handler handler, bool plain) { return plain ? 0u : 1u << static_cast<int>(handler); };
        return {.town = requires { requires std::is_same_v<decltype(&Self::on_draw_town), Plain>; },
                .interface = requires { requires std::is_same_v<decltype(&Self::on_draw_interface), Plain>; },
                .handlers = own(Handler::async, async) | own(Handler::begin_step, begin_step)
                    | own(Handler::step, step) | own(Handler::end_step, end_step)
                    | own(Handler::key_press, key_press) | own(Handler::key_release, key_release)
                    | own(Handler::global_press, global_press) | own(Handler::global_release, global_release)
                    | own(Handler::wheel, wheel) | own(Handler::room_end, room_end) | own(Handler::pointer, pointer)};
    }

    static inline const Type* const registered =
        detail::enrol(detail::TypeRecord<Self>::record, type_of<Parent>(), construct, plain_drawing());
};
// clang-format on

/// Makes an instance and runs its on_create. A type that is only declared is a fault and gives an empty handle.
Ref<Object> create(const Type& type, double x, double y, int layer);

template <class T>
Ref<T> create(double x = 0, double y = 0, int layer = 0)
{
    // Naming the registration makes it happen also for a class that is local to its file.
    if constexpr (requires { T::registered_type(); }) static_cast<void>(T::registered_type());
    return Ref<T>(create(type_of<T>(), x, y, layer).id());
}

template <class T>
Ref<T> create(Vec2 position, int layer)
{
    return create<T>(position.x, position.y, layer);
}

/// Whether an instance of any of the types exists.
template <class... T>
bool exists()
{
    return (Target::all<T>().exists() || ...);
}

/// The oldest instance of the type, or an empty handle.
template <class T>
Ref<T> first()
{
    const Object* instance = Target::all<T>().first();
    return Ref<T>(instance ? instance->id : noone);
}

/// The controller of this type; its absence is a fault.
template <class T>
T& the()
{
    return *first<T>();
}

/// The instances of the type as they are now, oldest first. The pointers stay valid until the end of the frame.
template <class T>
std::vector<T*> all()
{
    std::vector<T*> instances;
    for (Object* instance : Target::all<T>().instances()) instances.push_back(static_cast<T*>(instance));
    return instances;
}

template <class T>
int count()
{
    return static_cast<int>(Target::all<T>().instances().size());
}

template <class... T>
void destroy_all()
{
    (destroy_instance(Target::all<T>()), ...);
}

/// Runs the user event on every instance of the type.
template <class T>
void perform_event(int event)
{
    perform_event(Target::all<T>(), event);
}

/// The existing instance of the type, or a new one.
template <class T>
Ref<T> create_instance_only_one(double x = 0, double y = 0, int layer = 0)
{
    return exists<T>() ? first<T>() : create<T>(x, y, layer);
}

/// Activates the deactivated instances that the target names.
void activate_instances(Target target);

/// At the end of the frame: every instance hears on_room_end, those not persistent go, and the room starts again.
void restart_room();

/// At the end of the frame: every instance hears on_game_end, and the program starts afresh or ends.
void restart_game();
void quit_game();

} // namespace wb
