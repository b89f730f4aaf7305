#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The parental PIN's rules, apart from the screens and the file.
namespace wb {

/// How a stored PIN or recovery answer is held.
enum class StoredSecret {
    missing,
    salted, ///< Stretched with the device's own salt: what every save writes now.
    legacy, ///< The 32 hex digits of the old digest, with the salt that every device shared.
    clear,  ///< The typed text itself, from the oldest files.
};

StoredSecret stored_secret_form(std::string_view stored);

/// The stored form of a typed PIN or answer: the device's salt, stretched, as text with its own mark.
std::string parental_digest(std::string_view typed, std::string_view salt);

/// A new salt for a device that has none.
std::string new_parental_salt();

/// Whether what was typed is what is stored. `legacy_digest` gives the old digest of a text.
bool secret_matches(std::string_view stored, std::string_view typed, std::string_view salt,
                    std::string (*legacy_digest)(std::string_view));

/// Wrong tries in a row, which a right one clears, and the time before the next one is heard.
struct Backoff {
    static constexpr int tries_per_round = 3;

    int failures = 0;
    std::int64_t blocked_until = 0; ///< Seconds since 1970.

    /// Tries left in this round, 1 to 3.
    int tries_left() const { return tries_per_round - failures % tries_per_round; }
    std::int64_t wait_at(std::int64_t now) const { return blocked_until > now ? blocked_until - now : 0; }

    /// Each full round of wrong tries makes the wait twice as long, from 30 seconds up to an hour.
    void count_failure(std::int64_t now);
};

/// What is wrong with a new PIN and its confirmation: a text key, or "" when nothing is.
std::string new_pin_problem(std::string_view pin, std::string_view confirmation);

/// A date as three boxes give it.
struct DateBoxes {
    std::string day;
    std::string month;
    std::string year;

    bool any_empty() const { return day.empty() || month.empty() || year.empty(); }
    std::string joined() const { return day + "/" + month + "/" + year; }
};

/// Today, in the device's calendar.
struct Today {
    int year = 1970;
    int month = 1;
    int day = 1;
};

/// What a date check found: the message to show first, and which boxes to empty.
struct DateProblem {
    std::string message; ///< A text key; "" when the date is good.
    bool clear_day = false;
    bool clear_month = false;
    bool clear_year = false;

    explicit operator bool() const { return !message.empty(); }
};

/// The parent's birth date: an adult, born in a real year. Every box that fails is emptied; the first message shows.
DateProblem parent_birthday_problem(const DateBoxes& date, Today today);

/// The child's birth date: at most 18 years ago and not in the future. The first failure ends the check.
DateProblem child_birthday_problem(const DateBoxes& date, Today today);

} // namespace wb
