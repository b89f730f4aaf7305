#pragma once

#include <filesystem>
#include <string_view>

namespace wb {

enum class LogLevel { debug, info, warning, error };

/// From now on the process also logs to this file, which is kept small by rotation. Without it only warnings and
/// errors are shown, on the terminal; $WORDBOROUGH_VERBOSE shows everything there.
void log_to_file(const std::filesystem::path& path);

void write_log(LogLevel level, std::string_view line);

} // namespace wb
