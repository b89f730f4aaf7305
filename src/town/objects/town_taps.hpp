#pragma once

#include "runtime/object.hpp"
#include "town/fwd.hpp"

#include <algorithm>

namespace wb {

/// Turns a press and a release on the same town object into its tap, unless the interface is in the way.
class _buildings_controller : public Kind<_buildings_controller> {
public:
    Ref<p_building> cur_selected; ///< The object tapped last.

private:
    void on_create() override;
    void on_step() override;

    Ref<p_building> pressed;
};

/// The town object whose tap ellipse holds the point; of several, the one it is most in the middle of.
Ref<p_building> town_object_at(Vec2 point);

/// Whether the pointer is over a visible instance of one of these types.
template <class... T>
bool is_pointer_over()
{
    const auto is_hit = [](const Object* instance) { return instance->visible && instance->is_under_pointer(); };
    return (std::ranges::any_of(Target::all<T>().instances(), is_hit) || ...);
}

/// Whether the pointer is over a button or a slide panel.
bool is_pointer_over_widget();

} // namespace wb
