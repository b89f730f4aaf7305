#include "platform/log.hpp"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <cstdlib>

namespace wb {
namespace {

constexpr std::size_t max_file_bytes = 1 << 20;

spdlog::logger make_logger()
{
    const auto terminal = std::make_shared<spdlog::sinks::stderr_sink_mt>();
    terminal->set_level(std::getenv("WORDBOROUGH_VERBOSE") ? spdlog::level::debug : spdlog::level::warn);
    terminal->set_pattern("%l: %v");
    spdlog::logger logger("game", terminal);
    logger.set_level(spdlog::level::debug);
    logger.flush_on(spdlog::level::debug); // A kill must not take the last lines that a crash report needs.
    return logger;
}

/// The log belongs to the process, like the terminal, not to a game.
spdlog::logger& logger()
{
    static spdlog::logger instance = make_logger();
    return instance;
}

} // namespace

void log_to_file(const std::filesystem::path& path)
{
    try {
        logger().sinks().push_back(std::make_shared<spdlog::sinks::rotating_file_sink_mt>(path, max_file_bytes, 1));
    } catch (const spdlog::spdlog_ex& error) {
        write_log(LogLevel::warning, error.what());
    }
}

void write_log(LogLevel level, std::string_view line)
{
    constexpr spdlog::level::level_enum levels[] = {spdlog::level::debug, spdlog::level::info, spdlog::level::warn,
                                                    spdlog::level::err};
    logger().log(levels[static_cast<int>(level)], line);
}

} // namespace wb
