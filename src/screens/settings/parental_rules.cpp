/*
 * Judges PINs, recovery answers and birth dates without touching the screen, the clock or the
 * accounts file: the time, the date and the salt are handed in. A stored secret shows its form by
 * its text alone, and that form decides how a typed one is compared with it. The checks of typed
 * input answer with a text key, where an empty one means that nothing was found wrong.
 */
#include "screens/settings/parental_rules.hpp"

#include "core/numbers.hpp"
#include "core/unguessable.hpp"

#include <fmt/format.h>
#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <chrono>

namespace wb {
namespace {

// The mark is how a stretched secret is known again. If it changed, the secrets already saved
// would be taken for clear text.
constexpr std::string_view salted_mark = "pbkdf2-sha256$";
// This number is not kept in the stored text. With another value, no digest saved before would
// match what the parent types.
constexpr int stretch_rounds = 120000;
constexpr std::size_t digest_bytes = 32;
constexpr std::size_t legacy_digest_length = 32;

constexpr std::int64_t first_wait = 30;
constexpr std::int64_t longest_wait = 3600;

constexpr int oldest_year = 1900;
constexpr int adult_age = 18;

// Two digits for each byte, with a leading zero where needed, so 32 bytes always give 64
// characters.
std::string hex(const unsigned char* bytes, std::size_t count)
{
    std::string text;
    for (std::size_t index = 0; index < count; ++index) text += fmt::format("{:02x}", bytes[index]);
    return text;
}

// Only lower-case digits count, and exactly 32 of them, so a four-digit PIN in clear is too short
// to be taken for a digest.
bool is_legacy_digest(std::string_view stored)
{
    return stored.size() == legacy_digest_length &&
           std::ranges::all_of(stored, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

/// The same time for every text of the same length, so that a wrong guess tells nothing of the right one.
bool same_text(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    unsigned char difference = 0;
    for (std::size_t index = 0; index < a.size(); ++index)
        difference |= static_cast<unsigned char>(a[index] ^ b[index]);
    return difference == 0;
}

// A result of 0 fails the lower limit of the day, the month and the year alike.
int box_value(std::string_view text)
{
    return static_cast<int>(zero_or_value(text));
}

// Knows the lengths of months and leap years: 29 February passes for 2024 and fails for 2023. The
// day and the month must already be in range, as the casts to unsigned expect no negative number.
bool is_real_date(int year, int month, int day)
{
    using namespace std::chrono;
    return year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                          std::chrono::day{static_cast<unsigned>(day)}}
        .ok();
}

/// Whether the day of that month and year is still to come this year.
bool later_this_year(int month, int day, Today today)
{
    return month > today.month || (month == today.month && day > today.day);
}

/// The checks that both dates share, one at a time: the day, the month, then the year by `year_fails`.
DateProblem first_box_problem(const DateBoxes& date, bool (*year_fails)(int, Today), std::string_view year_message,
                              Today today, bool stop_at_first)
{
    DateProblem problem;
    // Keeps the first message but marks each box that fails, so several boxes can be emptied under
    // one message.
    const auto note = [&problem](std::string_view message, bool DateProblem::*box) {
        if (problem.message.empty()) problem.message = message;
        problem.*box = true;
    };
    const int day = box_value(date.day);
    const int month = box_value(date.month);
    const int year = box_value(date.year);
    // An empty box is not a mistake here, so a date can be checked while it is still being filled
    // in.
    if (!date.day.empty() && (day > 31 || day <= 0)) note("date_days_error", &DateProblem::clear_day);
    if (problem && stop_at_first) return problem;
    if (!date.month.empty() && (month > 12 || month <= 0)) note("date_months_error", &DateProblem::clear_month);
    if (problem && stop_at_first) return problem;
    if (!date.year.empty() && year_fails(year, today)) note(year_message, &DateProblem::clear_year);
    if (problem) return problem;
    // Reached only when each filled box is good by itself. For 31/4/2010 no single box is to
    // blame, so there is a message but no box to empty.
    if (!date.any_empty() && !is_real_date(year, month, day)) problem.message = "invalid_date";
    return problem;
}

} // namespace

// Whatever has neither the mark nor the shape of an old digest counts as clear text.
StoredSecret stored_secret_form(std::string_view stored)
{
    if (stored.empty()) return StoredSecret::missing;
    if (stored.starts_with(salted_mark)) return StoredSecret::salted;
    return is_legacy_digest(stored) ? StoredSecret::legacy : StoredSecret::clear;
}

// The salt goes in as the characters of its text, not decoded. The same text and salt give the
// same result each time, which is what secret_matches() relies on.
std::string parental_digest(std::string_view typed, std::string_view salt)
{
    std::array<unsigned char, digest_bytes> digest{};
    PKCS5_PBKDF2_HMAC(typed.data(), static_cast<int>(typed.size()), reinterpret_cast<const unsigned char*>(salt.data()),
                      static_cast<int>(salt.size()), stretch_rounds, EVP_sha256(), static_cast<int>(digest.size()),
                      digest.data());
    return std::string(salted_mark) + hex(digest.data(), digest.size());
}

std::string new_parental_salt()
{
    return unguessable_hex();
}

// Brings the typed text into the stored form and compares there, as a digest cannot be turned
// back. A missing secret matches nothing, not even empty input, and neither does a salted one
// whose salt is gone.
bool secret_matches(std::string_view stored, std::string_view typed, std::string_view salt,
                    std::string (*legacy_digest)(std::string_view))
{
    switch (stored_secret_form(stored)) {
    case StoredSecret::missing: return false;
    case StoredSecret::salted: return !salt.empty() && same_text(stored, parental_digest(typed, salt));
    case StoredSecret::legacy: return same_text(stored, legacy_digest(typed));
    case StoredSecret::clear: return same_text(stored, typed);
    }
    return false;
}

void Backoff::count_failure(std::int64_t now)
{
    ++failures;
    // Only the last try of a round sets a wait. The third failure gives 30 seconds, the sixth 60
    // and the ninth 120.
    if (failures % tries_per_round != 0) return;
    std::int64_t wait = first_wait;
    // The count goes on from round to round, so the wait keeps growing until a right try clears
    // it. Round 7 gives 1920 seconds; round 8 reaches 3840, which is cut to 3600. Stopping at the
    // limit also keeps the number from overflowing, however many failures there are.
    for (int round = 1; round < failures / tries_per_round && wait < longest_wait; ++round) wait *= 2;
    blocked_until = now + std::min(wait, longest_wait);
}

// Boxes that are still empty pass, so an empty result does not mean that a PIN was given; the
// caller has to check that.
std::string new_pin_problem(std::string_view pin, std::string_view confirmation)
{
    const auto well_formed = [](std::string_view text) {
        return text.size() == 4 && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!pin.empty() && !well_formed(pin)) return "pin_error_length";
    if (!confirmation.empty() && !well_formed(confirmation)) return "pin_error_length";
    if (!pin.empty() && !confirmation.empty() && pin != confirmation) return "pin_error_mismatch";
    return "";
}

DateProblem parent_birthday_problem(const DateBoxes& date, Today today)
{
    const auto year_fails = [](int year, Today now) {
        return year < oldest_year || year > now.year || year > now.year - adult_age;
    };
    DateProblem problem = first_box_problem(date, year_fails, "parent_birthday_error", today, false);
    if (problem || date.any_empty()) return problem;
    // The year alone cannot settle the year in which the parent turns 18. If today is 10 May 2024,
    // 10 May 2006 is accepted and 11 May 2006 is not.
    if (box_value(date.year) == today.year - adult_age &&
        later_this_year(box_value(date.month), box_value(date.day), today))
        return {.message = "birthday_error", .clear_year = true};
    return problem;
}

// The lower limit goes by the year alone: in 2024, each date in 2006 passes. The upper limit is
// today, to the day.
DateProblem child_birthday_problem(const DateBoxes& date, Today today)
{
    const auto year_fails = [](int year, Today now) {
        return year < oldest_year || year > now.year || year < now.year - adult_age;
    };
    DateProblem problem = first_box_problem(date, year_fails, "birthday_error", today, true);
    if (problem || date.any_empty()) return problem;
    // A child not born yet is a slip of the finger, not a date to keep.
    if (box_value(date.year) == today.year && later_this_year(box_value(date.month), box_value(date.day), today))
        return {.message = "birthday_error", .clear_year = true};
    return problem;
}

} // namespace wb
