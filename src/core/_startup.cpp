#include "core/_startup.hpp"

#include "data/config.hpp"

namespace wb {

void _startup::on_create()
{
    if (singleton()) return;
    lVersion = config_text("root.R1.version");
    // TODO(core): lead on to the front door
}

} // namespace wb
