/*
 * Appends event and action together, so equal indexes belong to one call.
 */
#include "support/stage.hpp"

namespace wb {

void Listener::on_user_event(int event)
{
    events.push_back(event);
    actions.push_back(action_id);
}

} // namespace wb
