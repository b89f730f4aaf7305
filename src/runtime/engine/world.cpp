/*
 * Owns the instances in one map by id, while the lists by type, handler, depth, alarms and
 * animation hold bare pointers to them. `retire` therefore only marks an instance, and `sweep`
 * takes it out of every list before freeing it. Ids grow with each creation, so order by id is
 * order of creation.
 */
#include "runtime/engine/world.hpp"

#include "runtime/engine/guarded.hpp"

#include <algorithm>

namespace wb {

Ref<Object> World::create(const Type& type, Vec2 position, int layer)
{
    std::unique_ptr<Object> made(type.construct ? type.construct() : nullptr);
    if (!made) {
        report_fault("The type " + std::string(type.name) + " is abstract or only declared");
        return {};
    }
    const InstanceId id = next_id++;
    Object& instance = *by_id.emplace(id, std::move(made)).first->second;
    instance.id = id;
    instance.move_to(position);
    instance.depth = layer;
    // The lists of alarms and of animated instances are sorted by id, so this has to follow the
    // assignment of the id.
    if (std::ranges::any_of(instance.alarm.frames, [](int frames) { return frames > 0; })) instance.alarm.enrol();
    if (instance.image_speed != 0) instance.image_speed.enrol();
    // Entered under its own type and every ancestor, which is how `of_type` finds children without
    // a search.
    for (const Type* kin = &type; kin; kin = kin->parent) by_type[kin].push_back(&instance);
    for (int handler = 0; handler < static_cast<int>(Handler::count); ++handler)
        if (type.handles(static_cast<Handler>(handler))) by_handler[handler].push_back(&instance);
    newcomers.push_back(&instance);
    // Last, when every list knows the instance, for the handler may look it up or create others.
    // If it trips, the instance stays and its reference is still returned.
    guarded(instance, [&] { instance.on_create(); });
    return Ref<Object>(id);
}

void World::retire(Object& instance)
{
    instance.life = Object::Life::destroyed;
    retired.push_back(instance.id);
}

void World::set_active(Object& instance, bool active)
{
    // Destruction is final: a destroyed instance cannot be made active again.
    if (!is_destroyed(instance)) instance.life = active ? Object::Life::active : Object::Life::deactivated;
}

void World::sweep()
{
    // A destructor may destroy further instances.
    while (!retired.empty()) {
        for (auto& [type, instances] : by_type)
            std::erase_if(instances, [](const Object* instance) { return is_destroyed(*instance); });
        for (std::vector<Object*>* order : {&depth_order, &newcomers, &timed, &moving})
            std::erase_if(*order, [](const Object* instance) { return is_destroyed(*instance); });
        for (std::vector<Object*>& instances : by_handler)
            std::erase_if(instances, [](const Object* instance) { return is_destroyed(*instance); });
        // Destructors add to a fresh list, which the outer loop takes up next. Extracting removes
        // the entry before the instance is destroyed, so a destructor finds the map in order and
        // itself no longer in it.
        for (const InstanceId id : std::exchange(retired, {})) by_id.extract(id);
    }
}

void World::enrol_alarms(Object& instance)
{
    const auto by_id = [](const Object* instance) { return instance->id; };
    // No check for duplicates is made, so an instance may be enrolled only once until
    // `drop_idle_alarms` takes it out.
    timed.insert(std::ranges::upper_bound(timed, instance.id, {}, by_id), &instance);
}

void World::drop_idle_alarms()
{
    std::erase_if(timed, [](Object* instance) {
        const bool counts = std::ranges::any_of(instance->alarm.frames, [](int frames) { return frames > 0; });
        // Cleared along with the removal, so that the flag keeps matching the list.
        if (!counts) instance->alarm.is_enrolled = false;
        return !counts;
    });
}

void World::enrol_animated(Object& instance)
{
    const auto by_id = [](const Object* instance) { return instance->id; };
    moving.insert(std::ranges::upper_bound(moving, instance.id, {}, by_id), &instance);
}

void World::drop_still()
{
    std::erase_if(moving, [](Object* instance) {
        const bool still = instance->image_speed == 0;
        if (still) instance->image_speed.is_enrolled = false;
        return still;
    });
}

void World::set_drawn(Object& instance, bool drawn)
{
    // Without this, an instance already in the order would be listed a second time.
    if (instance.is_passed_by == !drawn) return;
    instance.is_passed_by = !drawn;
    if (drawn) {
        newcomers.push_back(&instance);
        return;
    }
    // It may not have been placed yet, so both lists are searched.
    for (std::vector<Object*>* order : {&depth_order, &newcomers}) std::erase(*order, &instance);
}

Object* World::find(InstanceId id) const
{
    const auto found = by_id.find(id);
    return found == by_id.end() ? nullptr : found->second.get();
}

const std::vector<Object*>& World::of_type(const Type& type) const
{
    // A type without instances gets an empty list here, so there is always one to refer to.
    return by_type[&type];
}

const std::vector<Object*>& World::in_depth_order()
{
    const auto is_behind = [](const Object* a, const Object* b) {
        // Greater depth lies further back: depth 10 comes before depth 5, and at equal depth the
        // lower id comes first.
        return a->depth != b->depth ? a->depth > b->depth : a->id < b->id;
    };
    // Mostly in order already: each that moved is walked back to its place.
    for (std::size_t i = 1; i < depth_order.size(); ++i) {
        for (std::size_t j = i; j > 0 && is_behind(depth_order[j], depth_order[j - 1]); --j)
            std::swap(depth_order[j], depth_order[j - 1]);
    }
    // Only after the mending above, since the binary search needs a sorted list.
    for (Object* instance : std::exchange(newcomers, {}))
        depth_order.insert(std::ranges::upper_bound(depth_order, instance, is_behind), instance);
    return depth_order;
}

} // namespace wb
