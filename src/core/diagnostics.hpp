#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wb {

class Object;

/// One line of the developer's log.
void show_debug(std::string_view text);

/// Logs what should not have happened and hands it to the crash reporter. The game goes on.
void soft_assert(const Object& caller, std::string_view message);
void soft_assert(std::string_view caller_name, std::string_view message);

/// Brackets round work whose duration is of interest. The first gives the stamp, in milliseconds, for the second.
std::int64_t scp_debug_time_start(std::string_view label = {}, std::optional<std::string_view> detail = {},
                                  std::string_view separator = "-------------------   --------------------");
void scp_debug_time_end(std::string_view label, std::int64_t start, std::string_view trailer = {});

template <class T>
void scp_notify_undefinded(const std::optional<T>& value, std::string_view label)
{
    if (!value) show_debug(std::string(label) + " is undefined");
}

/// Logs how many instances of each type are alive.
void scp_objectinstance_breakdown();

/// Logs the delayed calls that wait for the instance, and gives their ids; a single 0 when there is none.
std::vector<int> list_waiting_calls(const Object& instance);

/// Logs the results of three substring searches.
void scp_test_string_pos();

} // namespace wb
