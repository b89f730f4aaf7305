#pragma once

#include "runtime/object.hpp"

#include <array>
#include <memory>
#include <unordered_map>

namespace wb {

/// Owns every instance, and finds them by id and by type.
class World {
public:
    Ref<Object> create(const Type& type, Vec2 position, int layer);

    /// Takes the instance out of existence; its memory stays until `sweep`.
    void retire(Object& instance);
    void set_active(Object& instance, bool active);

    /// Frees what was destroyed. Nothing may be running.
    void sweep();

    /// Whatever its state, as long as it is not freed.
    Object* find(InstanceId id) const;

    /// Those of the type and its children in order of creation, the deactivated and the just destroyed included.
    const std::vector<Object*>& of_type(const Type& type) const;

    /// Those whose type defines the handler, in order of creation, the deactivated and the just destroyed included.
    const std::vector<Object*>& handling(Handler handler) const { return by_handler[static_cast<int>(handler)]; }

    /// Every instance from the back to the front, and in order of creation within a layer. The order is kept from
    /// frame to frame and mended where depths changed, so that a frame in which few move costs one look at each.
    /// Instances made after the call join at the next.
    const std::vector<Object*>& in_depth_order();

    static bool is_destroyed(const Object& instance) { return instance.life == Object::Life::destroyed; }

private:
    std::unordered_map<InstanceId, std::unique_ptr<Object>> by_id;
    mutable std::unordered_map<const Type*, std::vector<Object*>> by_type;
    std::array<std::vector<Object*>, static_cast<int>(Handler::count)> by_handler;
    std::vector<InstanceId> retired;
    std::vector<Object*> depth_order;
    std::vector<Object*> newcomers; ///< Not yet in depth_order.
    InstanceId next_id = 100'000;
};

} // namespace wb
