/*
 * Writes developer diagnostics, nearly all through `show_debug`: timings, counts of live objects,
 * waiting calls and a check of substring searches. `soft_assert` differs in that it logs a warning
 * and also reports the message as non-fatal. The timing pair keeps no state here, so the caller
 * must carry the stamp from the start call to the end call.
 */
#include "core/diagnostics.hpp"

#include "core/report_log.hpp"
#include "runtime/engine/game.hpp"
#include "runtime/log.hpp"
#include "runtime/object.hpp"

#include <fmt/ranges.h>

namespace wb {
namespace {

/// Rounded, since the clock is a sum of thirtieths of a second that falls just short of whole milliseconds.
std::int64_t time_stamp()
{
    return std::chrono::round<std::chrono::milliseconds>(uptime()).count();
}

} // namespace

void show_debug(std::string_view text)
{
    log_debug(text);
}

void soft_assert(const Object& caller, std::string_view message)
{
    // Only the type's name is passed on, so the log does not tell which instance complained.
    soft_assert(caller.type().name, message);
}

void soft_assert(std::string_view caller_name, std::string_view message)
{
    log_warning(fmt::format("ASSERT: {}: {}", caller_name, message));
    report_non_fatal(message);
}

std::int64_t scp_debug_time_start(std::string_view label, std::optional<std::string_view> detail,
                                  std::string_view separator)
{
    const std::int64_t stamp = time_stamp();
    // A detail brings the separator and is logged even with an empty label. With neither detail
    // nor label nothing is logged, and the caller just gets the stamp.
    if (detail)
        show_debug(fmt::format("{}\n{} START {} --- {}", separator, stamp, label, *detail));
    else if (!label.empty())
        show_debug(fmt::format("{} START {}", stamp, label));
    return stamp;
}

void scp_debug_time_end(std::string_view label, std::int64_t start, std::string_view trailer)
{
    const std::int64_t stamp = time_stamp();
    // `start` must be a stamp from `scp_debug_time_start`, as both are milliseconds of the same
    // clock: 1200 and 1533 give 333.
    show_debug(fmt::format("{}  END  {} (time taken) {}{}{}", stamp, label, stamp - start, trailer.empty() ? "" : "\n",
                           trailer));
}

void scp_objectinstance_breakdown()
{
    const std::vector<Object*> instances = all<Object>();
    // An ordered map, so the types are listed by name and two logs are easy to compare.
    std::map<std::string_view, int> counts;
    for (const Object* instance : instances) ++counts[instance->type().name];

    const std::string separator(28, '-');
    show_debug(separator);
    show_debug("Objects counts by type");
    show_debug(separator);
    for (const auto& [name, number] : counts) show_debug(fmt::format("Object: {} count: {}", name, number));
    show_debug(separator);
    show_debug(fmt::format("Total Object Types: {}", counts.size()));
    show_debug(fmt::format("Total Instances: {}", instances.size()));
    show_debug(separator);
}

std::vector<int> list_waiting_calls(const Object& instance)
{
    std::vector<int> ids = Game::current().scheduler.calls_of(instance.id);
    // Counted before the placeholder goes in, so an instance without calls logs "0 schedules"
    // while the list holds a single 0.
    const std::size_t waiting = ids.size();
    if (ids.empty()) ids.push_back(0);
    show_debug(fmt::format("{} has {} schedules: {}", instance.type().name, waiting, ids));
    return ids;
}

void scp_test_string_pos()
{
    constexpr std::string_view text = "100500";
    // Positions count from 1. A failed search gives `npos`, the largest value, and adding 1 wraps
    // it to 0, so the three results are 1, 4 and 0.
    const std::array positions{text.find("100") + 1, text.find("500") + 1, text.find("333") + 1};
    std::string results = "string_pos_test:";
    for (std::size_t i = 0; i < positions.size(); ++i)
        results += fmt::format("\nr1 s0 Out {}: {}", i + 1, positions[i]);

    const std::string separator(27, '-');
    show_debug(separator);
    show_debug(results);
    show_debug("string_pos_if_tests");
    for (const auto position : positions)
        show_debug(fmt::format("{} IF {}", position, position == 0 ? "TRUE" : "FALSE"));
    show_debug(separator);
}

} // namespace wb
