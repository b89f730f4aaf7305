#include "core/_mgc.hpp"

namespace wb {

void _mgc::on_create()
{
    if (singleton()) return;
}

void _mgc::on_step()
{
}

void _mgc::on_user_event(int /*event*/)
{
    // TODO(core): the events
}

} // namespace wb
