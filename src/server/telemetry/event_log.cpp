#include "server/telemetry/event_log.hpp"

namespace wb {

// TODO(server): hand these to _Logger

void scp_log_event(std::string_view /*event_name*/, std::string_view /*data*/)
{
}

void load_event_log()
{
}

void restamp_event_log()
{
}

} // namespace wb
