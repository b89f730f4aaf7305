/*
 * Keeps at most one confinement per instance id in a shared map: confining again replaces the old
 * entry, ending an absent one does nothing, and a lookup returns a copy that later changes do not
 * reach.
 */
#include "runtime/clipping.hpp"

#include "runtime/state.hpp"

#include <unordered_map>

namespace wb {
namespace {

struct Confinements {
    std::unordered_map<InstanceId, Confinement> by_instance;
};

} // namespace

void confine(InstanceId id, const Confinement& confinement)
{
    state<Confinements>().by_instance[id] = confinement;
}

void end_confinement(InstanceId id)
{
    state<Confinements>().by_instance.erase(id);
}

bool is_anyone_confined()
{
    return !state<Confinements>().by_instance.empty();
}

std::optional<Confinement> confinement_of(InstanceId id)
{
    const auto& known = state<Confinements>().by_instance;
    const auto found = known.find(id);
    if (found == known.end()) return std::nullopt;
    return found->second;
}

} // namespace wb
