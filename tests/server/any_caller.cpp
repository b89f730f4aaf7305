#include "server/any_caller.hpp"

namespace wb {

void AnyCaller::on_create()
{
    // One achievement, for the server's progress to be merged into.
    ach_key_cur = {1};
    ach_timestamp = {1};
}

} // namespace wb
