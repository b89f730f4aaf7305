/*
 * Runs the letter model over recorded clips and checks it at two levels: its raw log probabilities
 * against stored reference values, and the judgements drawn from them for expected words. The
 * suite loads the model once and its tests share it, since each test gets a fixture object of its
 * own. Where the model cannot be had offline the tests are skipped; a fetch that ends in another
 * way without the model is a failure.
 */
#include "platform/speech/neural/alignment.hpp"
#include "platform/speech/neural/ear_model.hpp"
#include "platform/speech/neural/judge.hpp"
#include "platform/speech/neural/letter_model.hpp"
#include "platform/speech/recogniser.hpp"

#include "platform/clip.hpp"
#include "platform/files.hpp"
#include "support/speech_clips.hpp"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace wb {
namespace {

constexpr const char* letter_model = "facebook/wav2vec2-base-960h";

/// The letter model, fetched through the hub's cache as the game fetches it: once for each machine.
class LetterModels : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const ModelHub hub = ModelHub::from_environment();
        const FetchResult fetched = fetch_model(hub, letter_model, speech_network_files(letter_model));
        // Only a machine that is told to stay offline is excused; a hub that cannot be reached or
        // a corrupt download falls through to the assertion below.
        if (fetched.outcome == Fetched::offline)
            GTEST_SKIP() << "the hub may not be asked and the cache lacks the model";
        ASSERT_EQ(fetched.outcome, Fetched::ready) << "the hub is at " << hub.address;
        model = LetterModel::load(fetched.folder);
        ASSERT_NE(model, nullptr);
    }
    static void TearDownTestSuite() { model.reset(); }

    void SetUp() override
    {
        // A suite set-up that returned early leaves the model null, and the tests would otherwise
        // reach through that null pointer in hear.
        if (!model) GTEST_SKIP();
    }

    static LetterScores hear(const std::string& name) { return model->hear(clip_samples(name)); }

    static inline std::unique_ptr<LetterModel> model;
};

TEST_F(LetterModels, HearAsThePublishedImplementationDoes)
{
    const nlohmann::json reference = nlohmann::json::parse(read_file(speech_clips / "reference.json").value());
    // An empty reference would let the loop below pass without comparing anything.
    ASSERT_EQ(reference["log_probabilities"].size(), 3);
    for (const auto& [name, rows] : reference["log_probabilities"].items()) {
        const LetterScores scores = hear(name);
        // Both dimensions are asserted before the loops, which index the scores by the reference's
        // rows and the reference by the model's tokens.
        ASSERT_EQ(scores.frames(), rows.size()) << name;
        ASSERT_EQ(scores.tokens, model->vocabulary().size());
        double worst = 0;
        for (std::size_t t = 0; t < rows.size(); ++t)
            for (std::size_t token = 0; token < scores.tokens; ++token) {
                const double expected = rows[t][token].get<double>();
                // Within a thousandth, and a ten-thousandth of the value where the token is all but ruled out.
                const double off = std::abs(scores.frame(t)[token] - expected) / (1 + 0.1 * std::abs(expected));
                // Only the worst value is kept, so that a clip fails once and not for thousands of
                // tokens. At an expected -20 the divisor is 3, so a difference just under 0.003
                // still passes.
                worst = std::max(worst, off);
            }
        EXPECT_LT(worst, 1e-3) << name;
    }
}

TEST_F(LetterModels, JudgeTheExpectedWordsAgainstTheirRivals)
{
    const Pronunciations dictionary(read_file(speech_dictionary_path()).value_or(""));
    // The everyday words supply near misses such as "bed" for "red" and "hat" or "cut" for "cat",
    // so an expected word has to win against words that sound like it.
    const Judge judge(dictionary, spoken_words("a the is it red bed bus cap hat cut"), letter_model_margins);
    struct Case {
        const char* clip;
        const char* expected;
        bool heard;
    };
    for (const Case& c : std::vector<Case>{{"cat.wav", "cat", true},
                                           {"cat.wav", "hat", false},
                                           {"cat.wav", "bat", false},
                                           {"hat.wav", "cat", false},
                                           {"the_red_bus.wav", "The red bus.", true},
                                           {"the_red_bus.wav", "the bed bus", false},
                                           {"the_red_bus.wav", "the red cap", false}}) {
        const Judgement judgement = judge.judge(*hearing_of(hear(c.clip), *model), spoken_words(c.expected));
        EXPECT_EQ(judgement.as_expected, c.heard)
            << c.clip << " as " << c.expected << ": " << judgement.expected_fit << " against " << judgement.rival_fit;
    }
    // Takes only the scores and the model, with no expected words or dictionary to lean on.
    EXPECT_EQ(best_path_text(hear("cat.wav"), *model), "cat");
}

} // namespace
} // namespace wb
