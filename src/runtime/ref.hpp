#pragma once

#include "runtime/type.hpp"

#include <concepts>
#include <vector>

namespace wb {

/// Names one instance and is never used again.
using InstanceId = int;
inline constexpr InstanceId noone = -4;

namespace detail {
/// The instance while it exists and is of the type, else null.
Object* find_instance(InstanceId id, const Type& type);
/// Also finds one that was destroyed in this frame; abandons the running handler with a fault when there is none.
Object& require_instance(InstanceId id, const Type& type);
} // namespace detail

/// A checked handle to an instance. It is true while the instance exists. Using a dead one is a fault that ends the
/// running handler, never a wild access.
template <class T = Object>
class Ref {
public:
    Ref() = default;
    explicit Ref(InstanceId id) : instance_id(id) {}
    Ref(T* instance) : instance_id(instance ? instance->id : noone) {}

    template <class Child>
    requires std::same_as<T, Object> || std::derived_from<Child, T> Ref(Ref<Child> child) : instance_id(child.id()) {}

    InstanceId id() const { return instance_id; }
    explicit operator bool() const { return detail::find_instance(instance_id, type_of<T>()) != nullptr; }

    /// Null unless the instance exists.
    T* get() const { return static_cast<T*>(detail::find_instance(instance_id, type_of<T>())); }
    T& operator*() const { return static_cast<T&>(detail::require_instance(instance_id, type_of<T>())); }
    T* operator->() const { return &**this; }

    /// The same instance seen as another type; false when it is not one.
    template <class Other>
    Ref<Other> as() const
    {
        return Ref<Other>(instance_id);
    }

    friend bool operator==(Ref, Ref) = default;

private:
    InstanceId instance_id = noone;
};

/// Whom an event is for: one instance, every instance of a type (children included), or nobody.
class Target {
public:
    Target() = default;
    Target(const Object* instance);
    explicit Target(const Type& type) : type(&type) {}

    template <class T>
    Target(Ref<T> instance) : id(instance.id())
    {
    }

    template <class T>
    static Target all()
    {
        return Target(type_of<T>());
    }

    /// Whether it names anybody, living or not.
    bool is_set() const { return type != nullptr || id != noone; }
    bool exists() const { return first() != nullptr; }

    /// The oldest instance it reaches, or null.
    Object* first() const;

    /// All instances it reaches now, oldest first. The pointers stay valid until the end of the frame.
    std::vector<Object*> instances() const;

    bool includes(const Object& instance) const;

    friend bool operator==(Target, Target) = default;

private:
    InstanceId id = noone;
    const Type* type = nullptr;
};

/// The event number that runs nothing.
inline constexpr int no_event = -1;

/// Runs a user event on everyone the target reaches; nothing when that is nobody.
void perform_event(Target target, int event);

/// Sets `action_id` of everyone the target reaches, then runs the user event.
void perform_action(Target target, int action, int event);

/// Destroys everyone the target reaches.
void destroy_instance(Target target);

/// A user event that someone asked to have run later.
struct Callback {
    Target target;
    int event = no_event;

    void run() const { perform_event(target, event); }

    friend bool operator==(const Callback&, const Callback&) = default;
};

} // namespace wb
