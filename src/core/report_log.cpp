/*
 * Keeps the run's reports in one bounded list in memory and writes each to the log as it arrives.
 * Reports enter through record_report, and the queries read the same list.
 */
#include "core/report_log.hpp"

#include "runtime/log.hpp"
#include "runtime/state.hpp"

#include <fmt/core.h>

#include <algorithm>

namespace wb {
namespace {

constexpr std::size_t max_records = 2000;

struct ReportLog {
    std::vector<AnalyticsRecord> records;
};

} // namespace

void record_report(std::string_view kind, std::string_view value)
{
    log_info(fmt::format("analytics: {} {}", kind, value));
    auto& records = state<ReportLog>().records;
    // At 2000 records the oldest 1000 go at once, so the costly shift to the front happens once
    // per 1000 reports, not on every one.
    if (records.size() == max_records) records.erase(records.begin(), records.begin() + max_records / 2);
    records.push_back({std::string(kind), std::string(value)});
}

void report_non_fatal(std::string_view message)
{
    record_report("NonFatal", message);
}

const std::vector<AnalyticsRecord>& recent_analytics()
{
    // This is the live list: a later report may move its records or drop them.
    return state<ReportLog>().records;
}

int times_reported(std::string_view name)
{
    const auto matches = [&](const AnalyticsRecord& entry) {
        // A "NonFatal" message with the same text is not counted.
        return (entry.kind == "Event" || entry.kind == "ScreenView") && entry.value == name;
    };
    return static_cast<int>(std::ranges::count_if(recent_analytics(), matches));
}

} // namespace wb
