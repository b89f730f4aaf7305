#include "platform/speech/neural/ear_model.hpp"
#include "platform/speech/neural/judge.hpp"
#include "platform/speech/neural/transcribing_model.hpp"
#include "platform/speech/recogniser.hpp"

#include "platform/clip.hpp"
#include "platform/files.hpp"
#include "support/speech_clips.hpp"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace wb {
namespace {

constexpr const char* transcribing_model = "openai/whisper-tiny";

/// The smallest transcribing model, fetched through the hub's cache as the game fetches it: once for each machine.
class TranscribingModels : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const ModelHub hub = ModelHub::from_environment();
        const FetchResult fetched = fetch_model(hub, transcribing_model, speech_network_files(transcribing_model));
        if (fetched.outcome == Fetched::offline)
            GTEST_SKIP() << "the hub may not be asked and the cache lacks the model";
        ASSERT_EQ(fetched.outcome, Fetched::ready) << "the hub is at " << hub.address;
        model = TranscribingModel::load(fetched.folder);
        ASSERT_NE(model, nullptr);
        reference = nlohmann::json::parse(read_file(speech_clips / "written_reference.json").value());
    }
    static void TearDownTestSuite() { model.reset(); }

    void SetUp() override
    {
        if (!model) GTEST_SKIP();
    }

    static std::vector<float> samples(const std::string& name) { return clip_samples(name); }

    /// Within a thousandth, and a ten-thousandth of the value for large ones.
    static double off(double ours, double theirs) { return std::abs(ours - theirs) / (1 + 0.1 * std::abs(theirs)); }

    static inline std::unique_ptr<TranscribingModel> model;
    static inline nlohmann::json reference;
};

TEST_F(TranscribingModels, HearAsThePublishedImplementationDoes)
{
    ASSERT_EQ(reference["clips"].size(), 3);
    for (const auto& [name, expected] : reference["clips"].items()) {
        const std::vector<float> heard = samples(name);
        const std::vector<std::vector<float>> spectrum = model->spectrum(heard);
        ASSERT_EQ(spectrum.size(), expected["steps"].get<std::size_t>()) << name;
        double worst = 0;
        for (const auto& [step, bands] : expected["spectrum"].items())
            for (std::size_t band = 0; band < bands.size(); ++band)
                worst = std::max(worst, off(spectrum.at(std::stoul(step)).at(band), bands[band].get<double>()));
        EXPECT_LT(worst, 1e-3) << name << "'s spectrum";

        std::vector<std::string> texts;
        for (const auto& [text, fit] : expected["fits"].items()) texts.push_back(text);
        const std::vector<double> fits = model->hear(heard)->fits(texts, -std::numeric_limits<double>::infinity());
        for (std::size_t i = 0; i < texts.size(); ++i)
            EXPECT_LT(off(fits[i], expected["fits"][texts[i]].get<double>()), 1e-3)
                << name << " as \"" << texts[i] << "\": " << fits[i];
    }
}

TEST_F(TranscribingModels, WriteTextInThePiecesItWasTrainedOn)
{
    for (const auto& [text, pieces] : reference["pieces"].items())
        EXPECT_EQ(model->pieces(text), pieces.get<std::vector<int>>()) << text;
}

TEST_F(TranscribingModels, NeedNotFollowWhatFitsWorseThanTheFloor)
{
    const auto& fits_of_cat = reference["clips"]["cat.wav"]["fits"];
    const double hat = fits_of_cat["hat"].get<double>(), bat = fits_of_cat["bat"].get<double>();
    ASSERT_GT(hat, bat + 1);
    const double floor = (hat + bat) / 2;
    const std::unique_ptr<Hearing> hearing = model->hear(samples("cat.wav"));
    const std::vector<double> fits = hearing->fits({"bat", "hat", "cat"}, floor);
    // "bat" may stop anywhere below the floor, but never above it; what reaches the floor is followed to its end.
    EXPECT_LT(fits[0], floor);
    EXPECT_NEAR(fits[1], hat, 0.01);
    EXPECT_NEAR(fits[2], fits_of_cat["cat"].get<double>(), 0.01);

    // With allowances the floor rises to each fit reached, less its allowance: once "cat" ends, "a red bus" is not
    // followed past a piece that already fits worse.
    const double cat = fits_of_cat["cat"].get<double>();
    const double none = -std::numeric_limits<double>::infinity();
    const double bus = model->hear(samples("cat.wav"))->fits({"a red bus"}, none).front();
    const std::vector<double> raised = model->hear(samples("cat.wav"))->fits({"cat", "a red bus"}, none, {0, 0});
    EXPECT_NEAR(raised[0], cat, 0.01);
    EXPECT_LT(raised[1], cat);
    EXPECT_GT(raised[1], bus + 0.01);
}

TEST_F(TranscribingModels, HearBySelfWhatWasSaid)
{
    EXPECT_EQ(model->hear(samples("the_red_bus.wav"))->heard_freely(), "the red bus");
}

TEST_F(TranscribingModels, JudgeTheExpectedWordsAgainstTheirRivals)
{
    const Pronunciations dictionary(read_file(speech_dictionary_path()).value_or(""));
    // Unlike the letter model, this one hears the recording of "cat" nearer "cut", by two nats: with it, PocketSphinx
    // must hear the words too.
    const Judge judge(dictionary, spoken_words("a the is it red bed bus cap hat"), model->margins());
    struct Case {
        const char* clip;
        const char* expected;
        bool heard;
    };
    for (const Case& c : std::vector<Case>{{"cat.wav", "cat", true},
                                           {"cat.wav", "hat", false},
                                           {"cat.wav", "bat", false},
                                           {"hat.wav", "cat", false},
                                           {"hat.wav", "hat", true},
                                           {"the_red_bus.wav", "The red bus.", true},
                                           {"the_red_bus.wav", "the bed bus", false},
                                           {"the_red_bus.wav", "the red cap", false},
                                           // No everyday word is spelt like these: what the network hears by
                                           // itself stands against them.
                                           {"hat.wav", "dog", false},
                                           {"the_red_bus.wav", "my green tree", false}}) {
        const std::unique_ptr<Hearing> hearing = model->hear(samples(c.clip));
        const Judgement judgement = judge.judge(*hearing, spoken_words(c.expected));
        EXPECT_EQ(judgement.as_expected, c.heard)
            << c.clip << " as " << c.expected << ": " << judgement.expected_fit << " against " << judgement.rival_fit
            << (judgement.heard.empty() ? "" : " of " + judgement.heard.front());
    }
}

} // namespace
} // namespace wb
