#include "runtime/log.hpp"

#include "platform/log.hpp"
#include "runtime/engine/game.hpp"

namespace wb {

void log_debug(std::string_view line)
{
    write_log(LogLevel::debug, line);
}

void log_info(std::string_view line)
{
    write_log(LogLevel::info, line);
}

void log_warning(std::string_view line)
{
    write_log(LogLevel::warning, line);
}

void report_fault(std::string_view description)
{
    // A fault in a draw handler comes back thirty times a second.
    std::vector<std::string>& faults = Game::current().faults;
    if (std::ranges::find(faults, description) != faults.end()) return;
    faults.emplace_back(description);
    write_log(LogLevel::error, description);
}

} // namespace wb
