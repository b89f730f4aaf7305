#include "local_server/feature.hpp"
#include "local_server/text_limits.hpp"

namespace wb::local {
namespace {

constexpr const char* schema = R"(
    CREATE TABLE IF NOT EXISTS events (user_id TEXT, time_stamp TEXT, was_online TEXT, name TEXT, data TEXT);
    CREATE TABLE IF NOT EXISTS device_reports (user_id INTEGER PRIMARY KEY, report TEXT);
)";

/// The log belongs to the device, so it may hold the entries of other learners than the one who sends it.
Json set_event_history(Call& call)
{
    const Json events = call.json("events");
    if (!events.is_object()) return acknowledgement(151, false);

    for (const Json& text : events) {
        Json entry = text.is_string() ? decode_json(text.get<std::string>()) : Json();
        if (!entry.is_object()) continue;
        call.db.run("INSERT INTO events VALUES (?, ?, ?, ?, ?)",
                    {entry["user_id"], entry["time_stamp"], entry["isOnline"], entry["event_name"], entry["data"]});
    }
    return acknowledgement(151);
}

Json device_metrics(Call& call)
{
    if (call.text("s").size() > longest_device_report) return acknowledgement(0, false);
    call.db.run("INSERT OR REPLACE INTO device_reports VALUES (?, ?)", {call.user, call.text("s")});
    return {{"rtype", 0}, {"value", "DONE"}};
}

const Feature telemetry({
    .schema = schema,
    .endpoints = {{"setEventHistory.php", set_event_history, Access::signed_in}, {"deviceMetrics.php", device_metrics}},
});

} // namespace
} // namespace wb::local
