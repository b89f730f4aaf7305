/*
 * Turns counts of seconds into calendar dates and clock texts. Dates go through `date_timestamp`,
 * which shifts the moment by the zone's offset and then splits it as if it were UTC. Both forms of
 * `scp_format_time` end in `format_time`, where a null `units` means colons instead of letters.
 */
#include "core/clock.hpp"

#include "runtime/values.hpp"

#include <fmt/format.h>

namespace wb {

std::int64_t scp_unix_timestamp(bool local)
{
    return unix_time() + (local ? utc_offset().count() : 0);
}

std::string date_time_text(std::int64_t seconds)
{
    const DateTime date = date_timestamp(seconds, true);
    return fmt::format("{}-{:02}-{:02} {:02}:{:02}:{:02}", date.year, date.month, date.day, date.hour, date.minute,
                       date.second);
}

DateTime date_timestamp(std::int64_t seconds, bool local)
{
    using namespace std::chrono;
    constexpr std::int64_t end_of_year_9999 = 253'402'300'799;
    // The range is clamped before the offset is added, so a local date can still fall just outside
    // it.
    const sys_seconds moment{1s * std::clamp<std::int64_t>(seconds, 0, end_of_year_9999) + (local ? utc_offset() : 0s)};
    // Rounds down rather than towards zero: second 0 at an offset of -5 h is -18,000 s, which must
    // read as 19:00 on the day before, not as a negative time.
    const sys_days midnight = floor<days>(moment);
    const year_month_day date(midnight);
    const hh_mm_ss time(moment - midnight);
    return {.year = static_cast<int>(date.year()),
            .month = static_cast<int>(static_cast<unsigned>(date.month())),
            .day = static_cast<int>(static_cast<unsigned>(date.day())),
            .hour = static_cast<int>(time.hours().count()),
            .minute = static_cast<int>(time.minutes().count()),
            .second = static_cast<int>(time.seconds().count()),
            .weekday = static_cast<int>(weekday(midnight).c_encoding())};
}

namespace {

std::string format_time(Seconds span, const TimeUnits* units, bool days)
{
    const std::int64_t whole = std::max<std::int64_t>(0, to_int64(span.count()));
    const std::int64_t hours = whole / 3600;
    const std::int64_t minutes = whole / 60 % 60;
    // Begins with the mark that follows the minutes, so the minutes can be put before it with or
    // without a leading zero.
    const std::string ending = units ? fmt::format("{} {:02}{}", units->minutes, whole % 60, units->seconds)
                                     : fmt::format(":{:02}", whole % 60);
    if (hours == 0) return std::to_string(minutes) + ending;
    // Compares whole hours, so 89,999 s reads "24:59:59" and 90,000 s reads "1d 01:00:00".
    const std::string start = days && hours > 24
                                  ? fmt::format("{}{} {:02}", hours / 24, units ? units->days : "d", hours % 24)
                                  : std::to_string(hours);
    return fmt::format("{}{}{:02}{}", start, units ? units->hours + " " : ":", minutes, ending);
}

} // namespace

std::string scp_format_time(Seconds span, bool units, bool days)
{
    const TimeUnits english;
    return format_time(span, units ? &english : nullptr, days);
}

std::string scp_format_time(Seconds span, const TimeUnits& units, bool days)
{
    return format_time(span, &units, days);
}

} // namespace wb
