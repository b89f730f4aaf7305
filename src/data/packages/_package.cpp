#include "data/packages/_package.hpp"

namespace wb {

void _package::on_create()
{
    if (singleton()) return;
    // TODO(core): extract and verify the packages
}

} // namespace wb
