/*
 * Decides whether a message may be sent, breaks a long one in two and words the age of one. The
 * refusal check works on a trimmed, lower-case copy, except for the length, and gives the first
 * reason it meets. The functions share no state and leave their input unchanged.
 */
#include "screens/social/chat/chat_rules.hpp"

#include "runtime/values.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <vector>

namespace wb {
namespace {

constexpr int break_at = 32; ///< Counted from 1.
constexpr std::int64_t minute = 60;
constexpr std::int64_t hour = 60 * minute;
constexpr std::int64_t day = 24 * hour;
constexpr int digits_of_a_phone_number = 7;

/// Kept short and plain: the filter guards children against the worst, and grown-ups read the reports.
constexpr std::string_view unkind_words[] = {"stupid",  "idiot", "dumb", "ugly",  "loser", "hate you",
                                             "shut up", "kill",  "fat",  "moron", "freak", "jerk"};
constexpr std::string_view contact_marks[] = {"http", "www.", ".com", ".net", ".org", "@", "://"};

bool is_word_character(char sign)
{
    return std::isalnum(static_cast<unsigned char>(sign)) != 0;
}

/// Whether `part` stands in `text` as a whole word or words.
bool has_word(std::string_view text, std::string_view part)
{
    // Goes on after a hit inside a longer word: in "skill kill" the first hit fails because of the
    // s before it, and the second counts.
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) {
        const bool starts = at == 0 || !is_word_character(text[at - 1]);
        const std::size_t end = at + part.size();
        if (starts && (end == text.size() || !is_word_character(text[end]))) return true;
    }
    return false;
}

// Blanks, dashes and dots do not end a run of digits, but other signs do: "123-45 67" reaches 7,
// "12 of 34567" does not.
bool has_phone_number(std::string_view text)
{
    int run = 0;
    for (const char sign : text) {
        if (std::isdigit(static_cast<unsigned char>(sign)) != 0)
            ++run;
        else if (sign != ' ' && sign != '-' && sign != '.')
            run = 0;
        if (run >= digits_of_a_phone_number) return true;
    }
    return false;
}

} // namespace

std::string break_chat_line(std::string_view message)
{
    std::vector<std::string> signs = characters(message);
    const int length = static_cast<int>(signs.size());
    if (length <= break_at) return std::string(message);
    // Positions count from 1, as the rule is told; the search looks left first, then right.
    const auto is_blank = [&](int position) { return signs[position - 1] == " "; };
    int found = is_blank(break_at) ? break_at : 0;
    // Left is tried first and wins a tie: in a text of 40 characters, blanks at 31 and 33 give 31,
    // blanks at 30 and 33 give 33. The right side stops at length - 1, so the last character is
    // never replaced. With no blank in reach, found stays 0 and the text keeps one line.
    for (int step = 1; found == 0 && step < break_at; ++step) {
        if (is_blank(break_at - step))
            found = break_at - step;
        else if (const int right = std::min(break_at + step, length - 1); is_blank(right))
            found = right;
    }
    if (found != 0) signs[found - 1] = "#";
    std::string text;
    for (const std::string& sign : signs) text += sign;
    return text;
}

std::string chat_age_label(std::int64_t seconds)
{
    // A negative age counts as 0. The divisions round down, so 7199 seconds are "1 h ago".
    seconds = std::max<std::int64_t>(0, seconds);
    if (seconds >= day) return fmt::format("{} days ago", seconds / day);
    if (seconds >= hour) return fmt::format("{} h ago", seconds / hour);
    if (seconds >= minute) return fmt::format("{} min ago", seconds / minute);
    return fmt::format("{}sec ago", seconds);
}

ChatRefusal chat_refusal(std::string_view message)
{
    const std::string text = to_lower(trimmed(message));
    if (text.empty()) return ChatRefusal::empty;
    // Measured on the message as typed, so outer blanks count here though the other checks ignore
    // them.
    if (char_count(message) > longest_chat_message) return ChatRefusal::too_long;
    if (std::ranges::any_of(contact_marks, [&](std::string_view mark) { return contains_text(text, mark); }) ||
        has_phone_number(text))
        return ChatRefusal::contact;
    if (std::ranges::any_of(unkind_words, [&](std::string_view word) { return has_word(text, word); }))
        return ChatRefusal::unkind;
    return ChatRefusal::none;
}

} // namespace wb
