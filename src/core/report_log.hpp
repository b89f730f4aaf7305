#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace wb {

// The reports of this run, what learners do and what goes wrong alike, as the analytics and the crash reporter hand
// them on (server/telemetry/analytics.hpp). They go to the local log and stay on the device.

/// One report. A named event has the kind "Event" or "ScreenView" and its name as the value.
struct AnalyticsRecord {
    std::string kind;
    std::string value;

    friend bool operator==(const AnalyticsRecord&, const AnalyticsRecord&) = default;
};

/// Logs the report and keeps it among the latest.
void record_report(std::string_view kind, std::string_view value);

/// A failure that the game survives. The message must hold no token, digest, query or reply.
void report_non_fatal(std::string_view message);

/// The latest reports of this run, oldest first.
const std::vector<AnalyticsRecord>& recent_analytics();

/// How many of them are the event or screen view of this name.
int times_reported(std::string_view name);

} // namespace wb
