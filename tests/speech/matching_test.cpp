/*
 * Pins the text side of speech recognition with tables of inputs and results: digits into words, a
 * heard phrase against the expected one, a similarity score, and the leniency that follows recent
 * answers. The functions are called directly, without microphone or server. Table rows stand
 * alone, but the steps of the leniency test share one history and depend on their order.
 */
#include "speech/hearing/leniency.hpp"
#include "speech/matching/matcher.hpp"
#include "speech/matching/scorer.hpp"
#include "support/stage.hpp"

namespace wb {
namespace {

TEST(SpokenNumbers, BecomeWords)
{
    // Letters and spaces are dropped and the digits joined, so "1 2" gives twelve. An exact
    // hundred or thousand starts with "a", but not after a minus. Above a million the result is
    // empty.
    const std::pair<const char*, const char*> cases[] = {
        {"0", "zero"},
        {"21", "twenty one"},
        {"100", "a hundred"},
        {"101", "one hundred one"},
        {"1000", "a thousand"},
        {"15000", "fifteen thousand"},
        {"100000", "a hundred thousand"},
        {"100500", "one hundred thousand five hundred"},
        {"999999", "nine hundred ninety nine thousand nine hundred ninety nine"},
        {"1000000", "a million"},
        {"1000001", ""},
        {"-100", "minus one hundred"},
        {"abc3d", "three"},
        {"1 2", "twelve"}};
    for (const auto& [number, words] : cases) EXPECT_EQ(scp_number_to_word(number), words) << number;
}

TEST(SpokenAnswers, AreMatchedByTheRules)
{
    struct Case {
        const char* expected;
        const char* heard;
        const char* collected;
        bool correct;
    };
    // An accepted answer is mostly collected in the expected wording, so "7" becomes "seven". The
    // name and the differing number pass but stay as heard, as does a rejected answer, with its []
    // left in.
    const Case cases[] = {
        {"b", "bee", "b", true},
        {"you", "u", "you", true},
        {"w", "double you", "double you", false},
        {"seven", "7", "seven", true},
        {"cat", "a cat", "cat", true},
        {"cat", "cat[]cut", "cat[]cut", false},
        {"cat", "", "", false},
        {"flower", "flour", "flower", true},
        {"period", ".", "period", true},
        {"my name is anna", "my name is hannah", "my name is hannah", true},
        {"i have 2 cats", "i have 3 cats", "i have 3 cats", true},
        {"i have three cats", "i have 3 cats", "i have three cats", true},
        {"twenty five", "25", "twenty five", true},
        {"a lot of fun", "alot of fun", "a lot of fun", true},
        {"i see you", "i c u", "i see you", true},
        {"i like dogs", "i like cats", "i like cats", false},
    };
    Driver drive{empty_stage()};
    const MatchContext context{.homophone_bank = xmlFromFile("homophone_bank.xml"), .chat_name = "Anna"};
    for (const auto& [expected, heard, collected, correct] : cases) {
        const stt_match_result result = stt_type_1_processing(heard, expected, context);
        EXPECT_EQ(result.collected_text, collected) << expected;
        EXPECT_EQ(result.is_correct, correct) << expected;
    }
    EXPECT_EQ(stt_type_2_processing("hello there[]hello their"), "hello there");
    EXPECT_EQ(depunctuate("Don't stop, e-mail me!"), "Dont stop email me");
}

TEST(SpokenAnswers, PartialMeasuresForgiveUpToTheirVariance)
{
    // The texts have 4 and 5 words, and 12 and 15 letters: a gap of 20 percent of the longer
    // either way. A variance equal to the gap passes, yet the answer stays wrong.
    for (const double variance : {19, 20}) {
        const stt_match_result result =
            stt_type_1_processing("the dog and cat", "the cat and the dog", {{true, variance, true, variance}});
        EXPECT_FALSE(result.is_correct);
        EXPECT_EQ(result.length_difference_passed, variance == 20);
        EXPECT_EQ(result.word_difference_passed, variance == 20);
    }
}

TEST(SpokenAnswers, AreScoredInThirds)
{
    // The order of arguments matters: an expected "cat" inside "a cat" scores in full, while an
    // expected "a cat" heard as "cat" scores nothing.
    const std::tuple<const char*, const char*, int> cases[] = {
        {"cat", "a cat", 3}, {"a cat", "cat", 0},       {"cat", "cut", 2},         {"cat", "dog", 1},
        {"cat", "apple", 0}, {"table", "cable", 2},     {"light", "late", 2},      {"don't", "dont", 3},
        {"", "hello", 0},    {"banana", "elephant", 1}, {"cat", "concatenate", 3}, {"cat", "kit", 1},
        {"", "", 2}};
    for (const auto& [expected, heard, thirds] : cases)
        EXPECT_DOUBLE_EQ(compareTwoString(expected, heard), thirds / 3.0) << expected << " / " << heard;
    // The result is the index of the best candidate, here the exact match.
    EXPECT_EQ(sttAnalyze("cat", {"cut", "cat", "dog"}), 1);
    // Keep l, change i, g and h to a, t and e, and delete the last t: four edits.
    EXPECT_EQ(levenshteinDistance("light", "late"), 4);
    EXPECT_EQ(countSylables("eye come apple rhythm yellow"), 1 + 1 + 2 + 1 + 2);
    EXPECT_EQ(countSylables("there table banana hello world"), 1 + 2 + 3 + 2 + 1);
}

TEST(Leniency, FollowsTheLatestAnswersAtEveryFifth)
{
    AnswerHistory history;
    history.settings = {.block_size = 5, .shift_minimum = 5, .lower_percent = 40, .upper_percent = 60};
    const auto after = [&history](int mode, std::string_view verdicts) {
        for (const char verdict : verdicts) mode = history.adapt(verdict == '1', mode);
        return mode;
    };
    EXPECT_EQ(after(leniency::medium, "0000"), leniency::medium);
    // The fifth answer completes the block begun by the four zeros: 1 of 5 is 20 percent, below
    // 40.
    EXPECT_EQ(after(leniency::medium, "1"), leniency::easy);
    // 3 of 5 is exactly 60 percent, which is not enough to move up; the 80 percent of the next
    // block is.
    EXPECT_EQ(after(leniency::easy, "11100"), leniency::easy);
    EXPECT_EQ(after(leniency::easy, "11110"), leniency::medium);
    // Hard stays as it is even with no answer right.
    EXPECT_EQ(after(leniency::hard, "00000"), leniency::hard);
}

} // namespace
} // namespace wb
