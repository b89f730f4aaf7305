/*
 * Turns ids and targets into instances in the current game's world, and sends events to them. A
 * target with a type walks the world's list for that type, while one without looks up its id. The
 * event functions take a snapshot through `Target::instances` before they visit anyone, so
 * handlers that create or destroy instances don't disturb the loop.
 */
#include "runtime/ref.hpp"

#include "runtime/engine/game.hpp"

#include <stdexcept>

namespace wb {

Object* detail::find_instance(InstanceId id, const Type& type)
{
    Object* instance = id == noone ? nullptr : Game::current().world.find(id);
    return instance && instance->alive() && instance->type().is_a(type) ? instance : nullptr;
}

Object& detail::require_instance(InstanceId id, const Type& type)
{
    Object* instance = Game::current().world.find(id);
    // There is no `alive()` test, unlike in `find_instance`, so an instance destroyed earlier in
    // the frame can still be used through a `Ref` that already tests false.
    if (!instance || !instance->type().is_a(type))
        throw std::logic_error("used a " + std::string(type.name) + " that does not exist");
    return *instance;
}

Target::Target(const Object* instance) : id(instance ? instance->id : noone)
{
}

Object* Target::first() const
{
    if (!type) return Ref<>(id).get();
    for (Object* instance : Game::current().world.of_type(*type))
        if (instance->alive()) return instance;
    return nullptr;
}

std::vector<Object*> Target::instances() const
{
    std::vector<Object*> found;
    if (type)
        std::ranges::copy_if(Game::current().world.of_type(*type), std::back_inserter(found), &Object::alive);
    else if (Object* instance = first())
        found.push_back(instance);
    return found;
}

bool Target::includes(const Object& instance) const
{
    return type ? instance.type().is_a(*type) : instance.id == id;
}

void perform_event(Target target, int event)
{
    for (Object* instance : target.instances())
        if (instance->alive()) instance->user_event(event);
}

void perform_action(Target target, int action, int event)
{
    for (Object* instance : target.instances()) {
        // The handler of an earlier instance may have destroyed this one since the snapshot.
        if (!instance->alive()) continue;
        instance->action_id = action;
        instance->user_event(event);
    }
}

void destroy_instance(Target target)
{
    for (Object* instance : target.instances()) instance->destroy();
}

} // namespace wb
