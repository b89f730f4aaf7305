#pragma once

#include <cstdint>
#include <string_view>

namespace wb {

class Object;

template <class Self, class Parent>
class Kind;

/// The handlers that a frame offers every instance. A type that leaves one as every object has it, doing nothing, is
/// not asked.
enum class Handler {
    async,
    begin_step,
    step,
    end_step,
    key_press,
    key_release,
    global_press,
    global_release,
    wheel,
    room_end,
    pointer, ///< Any of those of the pointer over the instance: press, held, release, enter, leave.
    count
};

/// What the runtime knows of an object type. Its address identifies the type, so a forward declaration is enough to
/// ask for instances of it. Kind fills in the rest before main starts.
struct Type {
    std::string_view name;
    const Type* parent = nullptr;
    Object* (*construct)() = nullptr; ///< Null while the type is only declared.
    const Type* older = nullptr;      ///< Chains all defined types, for the tools that take a type by name.
    /// Whether its handler for that view is the one every object has, which draws the sprite in the object's own view
    /// and nothing elsewhere.
    bool plain_town_drawing = false;
    bool plain_interface_drawing = false;
    std::uint32_t own_handlers = ~0u; ///< A bit for each Handler that the type or an ancestor defines.

    bool handles(Handler handler) const { return (own_handlers >> static_cast<int>(handler) & 1) != 0; }

    /// True for the type itself and for its children.
    bool is_a(const Type& ancestor) const;
};

namespace detail {

/// Which of a type's draw handlers are those every object has, and which of the others it defines.
struct PlainDrawing {
    bool town = false;
    bool interface = false;
    std::uint32_t handlers = ~0u;
};

/// Completes a type's record and puts it at the head of the chain.
const Type* enrol(Type& record, const Type& parent, Object* (*construct)(), PlainDrawing plain);
const Type* newest_type();

template <class T>
constexpr std::string_view unqualified_name()
{
    std::string_view name = __PRETTY_FUNCTION__;
    name.remove_prefix(name.find("T = ") + 4);
    name = name.substr(0, name.find_first_of(";]"));
    return name.substr(name.rfind(':') + 1);
}

/// A type's record. Only the type's own Kind fills it in, before main starts; everyone else reads it.
template <class T>
class TypeRecord {
public:
    static constexpr const Type& get() { return record; }

private:
    template <class, class>
    friend class ::wb::Kind;

    static inline constinit Type record{unqualified_name<T>()};
};

} // namespace detail

template <class T>
constexpr const Type& type_of()
{
    return detail::TypeRecord<T>::get();
}

/// Whether the program holds the class behind a forward declaration.
template <class T>
bool is_defined()
{
    return type_of<T>().construct != nullptr;
}

} // namespace wb
