/*
 * Turns answers and free speech into points and stars. Text is first reduced to counts, and the
 * grading then weighs words and pauses against the topic's goal. Nothing is kept between calls.
 */
#include "minigames/speaking/topic_talk/topic_rules.hpp"

#include "core/text.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace wb {

namespace {

constexpr int most_points = 5;
constexpr double pause_weight = 0.35;
constexpr int levels_that_always_pass = 2;

} // namespace

int count_right_marks(std::string_view key, std::string_view marks)
{
    const auto wanted = split_fields(key, '-');
    const auto given = split_fields(marks, '-');
    int right = 0;
    for (std::size_t i = 0; i < wanted.size(); ++i) right += i < given.size() && given[i] == wanted[i];
    return right;
}

int count_words(std::string_view speech)
{
    int words = 0;
    bool in_word = false;
    bool has_letter = false;
    // The loop runs one step past the end, so that a last word without a trailing blank is closed
    // too.
    for (std::size_t i = 0; i <= speech.size(); ++i) {
        const bool blank = i == speech.size() || std::isspace(static_cast<unsigned char>(speech[i]));
        if (!blank) {
            in_word = true;
            // A byte with its high bit set counts as a letter, so words in UTF-8 letters beyond
            // ASCII are counted.
            has_letter = has_letter || std::isalnum(static_cast<unsigned char>(speech[i])) || speech[i] & 0x80;
            continue;
        }
        words += in_word && has_letter;
        in_word = has_letter = false;
    }
    return words;
}

PartTwoGrade grade_speech(int words, int pauses, int word_goal, int level)
{
    PartTwoGrade grade;
    grade.wrong = std::clamp(static_cast<int>(std::floor(pauses * pause_weight)), 0, most_points);
    if (words < word_goal) {
        // With a goal of 50 and 35 words, the step is 10 and the shortfall 15, so 4 - 1 gives 3
        // points.
        const double step = word_goal / 5.0;
        const int shortfall = word_goal - words;
        grade.correct = std::clamp(4 - static_cast<int>(std::floor(shortfall / step)), 0, most_points);
    }
    if (grade.correct == most_points && grade.wrong == 0) {
        grade.stars = most_points;
    } else {
        // Losing 2 word points and 2 pause points makes 4, which costs 2 stars and leaves 3.
        const int lost = grade.wrong + (most_points - grade.correct);
        grade.stars = std::clamp(most_points - static_cast<int>(std::ceil(lost * 0.5)), 0, most_points);
    }
    if (grade.correct < 1) grade.stars = 0;
    // This must precede the feedback flags, which then stay false at these levels.
    if (level <= levels_that_always_pass) grade = {.correct = most_points, .wrong = 0, .stars = most_points};
    grade.has_feedback = grade.wrong > 0 || grade.correct < most_points;
    grade.about_pauses = grade.wrong > most_points - grade.correct;
    return grade;
}

} // namespace wb
