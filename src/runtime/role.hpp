#pragma once

#include "runtime/object.hpp"

#include <concepts>
#include <vector>

namespace wb {

/// A part that a lower floor needs played by a class of a higher one: a button it makes, or a screen it asks after.
/// The lower floor declares the role; the file of each class that plays it says so (`plays`), before main starts.
/// So the floor below makes and finds the class without naming it, and a role nobody plays makes nothing.
class Role {
public:
    constexpr Role() = default;
    Role(const Role&) = delete;
    Role& operator=(const Role&) = delete;

    /// Whether some class plays it.
    bool is_played() const { return !types.empty(); }

    /// The first class that plays it, or null.
    const Type* type() const { return types.empty() ? nullptr : types.front(); }

    /// Whether an instance of any class that plays it exists.
    bool exists() const;

    /// Makes an instance of the class that plays it; an empty handle when nobody does.
    Ref<Object> create(double x, double y, int layer) const;

    /// Makes one only when none exists, and gives the one there is.
    Ref<Object> create_missing(double x, double y, int layer) const;

    void destroy_all() const;

    /// Every instance of the first class that plays it, as the target of an event; nobody when none does.
    Target target() const { return types.empty() ? Target() : Target(*types.front()); }

    /// Said once by the class that plays it.
    void cast(const Type& type) { types.push_back(&type); }

protected:
    /// The oldest live instance of the first class that plays it, or null.
    Object* first() const;

private:
    std::vector<const Type*> types;
};

/// A role that each class playing it plays as an `Interface`, which is all that the floor below sees of it.
template <class Interface>
class RoleOf : public Role {
public:
    constexpr RoleOf() = default;

    /// The oldest live instance of the first class that plays it, or null.
    Interface* first() const { return dynamic_cast<Interface*>(Role::first()); }
};

/// Said at namespace scope in the file of the class that plays the role: `plays<btn_buff>
/// buff_button_role{buff_button};`
template <class T>
struct plays {
    explicit plays(Role& role) { role.cast(type_of<T>()); }
    template <class Interface>
    requires std::derived_from<T, Interface>
    explicit plays(RoleOf<Interface>& role) { role.cast(type_of<T>()); }
    /// A class that is not the interface can't play the role, rather than play it as a plain one.
    template <class Interface>
    explicit plays(RoleOf<Interface>& role) = delete;
};

} // namespace wb
