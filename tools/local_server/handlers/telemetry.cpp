#include "local_server/feature.hpp"
#include "local_server/text_limits.hpp"

#include <algorithm>

namespace wb::local {
namespace {

constexpr const char* schema = R"(
    CREATE TABLE IF NOT EXISTS events (user_id TEXT, time_stamp TEXT, was_online TEXT, name TEXT, data TEXT);
    CREATE TABLE IF NOT EXISTS device_reports (user_id INTEGER PRIMARY KEY, report TEXT);
)";

/// A device's log holds a few dozen events a day, and one kept for months offline some thousands.
constexpr std::size_t most_events_sent = 10'000;

/// The server keeps the newest events of every device, the oldest going first.
constexpr std::int64_t most_events_kept = 100'000;

/// An event is a name and a few figures, as "MG_Index = 3, score = 7", each of its texts far shorter than this.
constexpr std::size_t longest_event_text = 256;

bool is_event(const Json& entry)
{
    if (!entry.is_object()) return false;
    return std::ranges::all_of(entry.items(), [](const auto& field) {
        const Json& value = field.value();
        return value.is_primitive() &&
               (!value.is_string() || value.template get_ref<const std::string&>().size() <= longest_event_text);
    });
}

/// The log belongs to the device, so it may hold the entries of other learners than the one who sends it.
Json set_event_history(Call& call)
{
    const Json events = call.json("events");
    if (!events.is_object() || events.size() > most_events_sent) return acknowledgement(151, false);

    for (const Json& text : events) {
        Json entry = text.is_string() ? decode_json(text.get<std::string>()) : Json();
        if (!is_event(entry)) continue;
        call.db.run("INSERT INTO events VALUES (?, ?, ?, ?, ?)",
                    {entry["user_id"], entry["time_stamp"], entry["isOnline"], entry["event_name"], entry["data"]});
    }
    call.db.run("DELETE FROM events WHERE rowid <= (SELECT max(rowid) FROM events) - ?", {most_events_kept});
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
