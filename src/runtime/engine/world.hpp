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

    /// Leaves the instance out of the order of drawing, or has it join again at the next.
    void set_drawn(Object& instance, bool drawn);

    /// Every instance from the back to the front, and in order of creation within a layer, but those passed by. The
    /// order is kept from frame to frame and mended where depths changed, so that a frame in which few move costs one
    /// look at each. Instances made after the call join at the next.
    const std::vector<Object*>& in_depth_order();

    /// Those whose alarms were set since they last had none counting, in order of creation: the only ones whose alarms
    /// a frame need count. `count_alarms` leaves out those that have none counting any more.
    const std::vector<Object*>& with_alarms() const { return timed; }
    void enrol_alarms(Object& instance);
    void drop_idle_alarms();

    /// Those whose image speed was set other than 0 since it last was 0, in order of creation: the only ones a frame
    /// need animate. `drop_still` leaves out those whose speed is 0 again.
    const std::vector<Object*>& animated() const { return moving; }
    void enrol_animated(Object& instance);
    void drop_still();

    /// The id the next instance will have: those made from now on have it or a later one.
    InstanceId next_instance() const { return next_id; }

    static bool is_destroyed(const Object& instance) { return instance.life == Object::Life::destroyed; }

private:
    std::unordered_map<InstanceId, std::unique_ptr<Object>> by_id;
    mutable std::unordered_map<const Type*, std::vector<Object*>> by_type;
    std::array<std::vector<Object*>, static_cast<int>(Handler::count)> by_handler;
    std::vector<InstanceId> retired;
    std::vector<Object*> depth_order;
    std::vector<Object*> newcomers; ///< Not yet in depth_order.
    std::vector<Object*> timed;     ///< By id, which is the order of creation.
    std::vector<Object*> moving;    ///< By id, as timed.
    InstanceId next_id = 100'000;
};

} // namespace wb
