#pragma once

#include "runtime/geometry.hpp"
#include "runtime/ref.hpp"

#include <optional>

namespace wb {

/// The part of the interface that an instance is confined to, as a row is to its list: outside it the instance is
/// neither drawn nor under the pointer.
struct Confinement {
    Rect area;
    bool touchable = true; ///< False keeps the pointer from it inside the area too.
};

void confine(InstanceId id, const Confinement& confinement);
void end_confinement(InstanceId id);
std::optional<Confinement> confinement_of(InstanceId id);
bool is_anyone_confined();

} // namespace wb
