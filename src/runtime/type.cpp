/*
 * Links the records of object types into one chain as they are enrolled, and answers kinship by
 * walking parents.
 */
#include "runtime/type.hpp"

namespace wb {
namespace {

/// Written only before main starts.
constinit const Type* chain_of_types = nullptr;

} // namespace

bool Type::is_a(const Type& ancestor) const
{
    for (const Type* kin = this; kin; kin = kin->parent)
        if (kin == &ancestor) return true;
    return false;
}

const Type* detail::enrol(Type& record, const Type& parent, Object* (*construct)(), PlainDrawing plain)
{
    record.parent = &parent;
    record.construct = construct;
    record.plain_town_drawing = plain.town;
    record.plain_interface_drawing = plain.interface;
    record.own_handlers = plain.handlers;
    // The old head must be stored before the record becomes the head, or the record would point at
    // itself.
    record.older = chain_of_types;
    return chain_of_types = &record;
}

const Type* detail::newest_type()
{
    return chain_of_types;
}

} // namespace wb
