/*
 * Passes log calls on to the _Logger object; an event logged while no _Logger exists is dropped.
 */
#include "server/telemetry/event_log.hpp"

#include "server/telemetry/logger.hpp"

namespace wb {

void scp_log_event(std::string_view event_name, std::string_view data)
{
    if (exists<_Logger>()) the<_Logger>().add(event_name, data);
}

void load_event_log()
{
    perform_event<_Logger>(_Logger::load);
}

void restamp_event_log()
{
    perform_event<_Logger>(_Logger::restamp);
}

} // namespace wb
