#pragma once

#include "runtime/time.hpp"

#include <string>

namespace wb {

/// Whole seconds since 1970: in UTC, or as the device's time zone counts them.
std::int64_t scp_unix_timestamp(bool local = false);

/// A moment as the calendar shows it.
struct DateTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 0; ///< 0 is Sunday.
};

/// The calendar date of a time in seconds since 1970, in UTC or in the device's time zone.
DateTime date_timestamp(std::int64_t seconds, bool local = false);

/// "2026-01-05 10:00:21", in the device's time zone.
std::string date_time_text(std::int64_t seconds);

/// "1:05" and "1:01:05", or with `units` "1m 05s" and "1h 01m 05s". With `days`, more than 24 hours read
/// "2d 01:01:05". Time below zero reads as zero.
std::string scp_format_time(Seconds span, bool units = false, bool days = false);

/// The letters after the numbers of days, hours, minutes and seconds.
struct TimeUnits {
    std::string days = "d";
    std::string hours = "h";
    std::string minutes = "m";
    std::string seconds = "s";
};
/// As with `units`, in these letters.
std::string scp_format_time(Seconds span, const TimeUnits& units, bool days = false);

} // namespace wb
