/*
 * Walks the classes cast for a role in the order they were cast: queries and destruction cover
 * them all, while creation uses only the front one.
 */
#include "runtime/role.hpp"

namespace wb {

bool Role::exists() const
{
    for (const Type* type : types)
        if (Target(*type).exists()) return true;
    return false;
}

Object* Role::first() const
{
    for (const Type* type : types)
        if (Object* instance = Target(*type).first()) return instance;
    return nullptr;
}

Ref<Object> Role::create(double x, double y, int layer) const
{
    return types.empty() ? Ref<Object>() : wb::create(*types.front(), x, y, layer);
}

Ref<Object> Role::create_missing(double x, double y, int layer) const
{
    // An instance of any class in the list counts, not just of the one `create` makes.
    if (Object* there = first()) return Ref<Object>(there->id);
    return create(x, y, layer);
}

void Role::destroy_all() const
{
    for (const Type* type : types) destroy_instance(Target(*type));
}

} // namespace wb
