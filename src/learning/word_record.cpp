/*
 * Converts steps, word records and category lists to text and back, and works out whether a word
 * has rested long enough. What the text functions write, the parsers read again, so separators and
 * field order must change on both sides together. Rest is measured in days between a record's
 * stamp and the present, with the day shift of _mgc taken into account.
 */
#include "learning/word_record.hpp"

#include "core/_mgc.hpp"
#include "core/diagnostics.hpp"
#include "core/numbers.hpp"
#include "core/text.hpp"
#include "runtime/values.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace wb {
namespace {

// Indexed by level: a word at level 2 rests 2 days, one at level 5 rests 16, and levels 0 and 1 do
// not rest.
constexpr int days_of_rest[last_repeated_level + 1] = {0, 0, 2, 4, 8, 16, 35, 64};
constexpr std::int64_t seconds_per_day = 86400;

int day_shift()
{
    const auto controller = first<_mgc>();
    return controller ? controller->day_added : 0;
}

} // namespace

std::string LevelStep::dashed() const
{
    return fmt::format("{}-{}", level, sub);
}

std::string LevelStep::dotted() const
{
    return fmt::format("{}.{}", level, sub);
}

std::optional<LevelStep> parse_level_step(std::string_view text)
{
    const std::vector<std::string> numbers = split_pieces(text, "-.");
    // A single number is no step; numbers after the second are ignored.
    if (numbers.size() < 2) return std::nullopt;
    return LevelStep{zero_or_int(numbers[0]), zero_or_int(numbers[1])};
}

std::string WordRecord::text() const
{
    // The step is dotted because dashes separate the fields. Module 3, step 2.1, id 45, stamp
    // 1700000000, level 4 and owner 7 give "3-2.1-45-1700000000-4-7"; owner 0 is left off.
    const std::string shared = fmt::format("{}-{}-{}-{}-{}", module, difficulty.dotted(), id, stamp, level);
    return owner == 0 ? shared : fmt::format("{}-{}", shared, owner);
}

std::optional<WordRecord> parse_word_record(std::string_view text)
{
    const std::vector<std::string> fields = split_pieces(text, "-");
    // Five fields are the minimum, and a missing sixth means a shared record. A step written as
    // plain 2 is read as 2 with sub-step 0.
    if (fields.size() < 5) return std::nullopt;
    return WordRecord{.module = zero_or_int(fields[0]),
                      .difficulty = parse_level_step(fields[1]).value_or(LevelStep{zero_or_int(fields[1]), 0}),
                      .id = zero_or_int(fields[2]),
                      .stamp = zero_or_int64(fields[3]),
                      .level = zero_or_int(fields[4]),
                      .owner = fields.size() > 5 ? zero_or_int(fields[5]) : 0};
}

WordRecords parse_word_records(std::string_view list)
{
    WordRecords records;
    for (const std::string& text : split_pieces(list, ",")) {
        if (const auto record = parse_word_record(text))
            records.push_back(*record);
        else
            show_debug("QR system - got corrupt data, skipping");
    }
    return records;
}

std::string word_records_text(const WordRecords& records)
{
    std::string list;
    for (const WordRecord& record : records) list.append(list.empty() ? "" : ",").append(record.text());
    return list;
}

std::vector<std::string> parse_category_list(std::string_view list)
{
    return split_pieces(replace_all(list, " ", ""), ",");
}

int rest_days(int level)
{
    return level < 0 || level > last_repeated_level ? 0 : days_of_rest[level];
}

bool has_rested(int level, double elapsed_days)
{
    // Levels outside the table never count as rested, although rest_days gives 0 for them, so one
    // can't replace the other.
    if (level < 0 || level > last_repeated_level) return false;
    return days_of_rest[level] == 0 || elapsed_days >= days_of_rest[level];
}

std::int64_t scp_unix_timestamp_QR_system()
{
    return unix_time() - std::abs(day_shift()) * seconds_per_day;
}

double days_since(std::int64_t stamp)
{
    // Works in fractions of a day: 129600 seconds are 1.5 days before the shift is added.
    return (static_cast<double>(unix_time()) - static_cast<double>(stamp)) / seconds_per_day + day_shift();
}

} // namespace wb
