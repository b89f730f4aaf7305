#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wb {

/// A CEFR level (1 is pre-A, 6 is C1) and a sub-level of it.
struct LevelStep {
    int level = 1;
    int sub = 1;

    std::string dashed() const; ///< "2-3", as modules, uploads and the progress write it.
    std::string dotted() const; ///< "2.3", as word records and the learner's file write it.

    friend auto operator<=>(const LevelStep&, const LevelStep&) = default;
};

/// Reads "2-3", "2.3" and the bulk upload's "2.3-4". Nothing for a text with fewer than two numbers.
std::optional<LevelStep> parse_level_step(std::string_view text);

/// How well one learner knows one question. Its text is "module-d.s-id-stamp-level", then "-owner" if it has one.
struct WordRecord {
    int module = 0;
    LevelStep difficulty;
    int id = 0;
    std::int64_t stamp = 0; ///< Of the last change, by the recycler's clock.
    int level = 0;          ///< 0 is new; a right answer adds 1 and a wrong one goes back to 1.
    int owner = 0;          ///< The minigame, for a word of a persistent category; 0 when all of them share it.

    std::string text() const;

    friend bool operator==(const WordRecord&, const WordRecord&) = default;
};

using WordRecords = std::vector<WordRecord>;

/// Nothing for a text with fewer than five fields.
std::optional<WordRecord> parse_word_record(std::string_view text);

/// A comma list of records, without the corrupt ones; and the reverse.
WordRecords parse_word_records(std::string_view list);
std::string word_records_text(const WordRecords& records);

/// The entries of a comma list, without blanks and empty ones.
std::vector<std::string> parse_category_list(std::string_view list);

/// The highest level that ever comes back.
inline constexpr int last_repeated_level = 7;

/// How many days a word of that level rests before it comes back; 0 below level 2 and past the last repeated level.
int rest_days(int level);

/// Whether a word of that level has rested long enough.
bool has_rested(int level, double elapsed_days);

/// The recycler's clock: seconds since 1970, moved back by the debug tools' shift of the calendar.
std::int64_t scp_unix_timestamp_QR_system();

/// The days since a stamp, with that shift added.
double days_since(std::int64_t stamp);

} // namespace wb
