/*
 * Puts letter models behind the interface that all speech networks share, and chooses by a
 * folder's config between them and the network that writes text. A letter network runs once on the
 * speech; the hearing it returns keeps the scores and aligns each text with them when asked.
 */
#include "platform/speech/neural/hearing.hpp"

#include "platform/speech/neural/alignment.hpp"
#include "platform/speech/neural/tensors.hpp"
#include "platform/speech/neural/transcribing_model.hpp"

#include <fstream>
#include <limits>

#include <nlohmann/json.hpp>

namespace wb {
namespace {

class LetterHearing : public Hearing {
public:
    LetterHearing(LetterScores scores, const LetterModel& model) : scores(std::move(scores)), model(model) {}

    // The floor and the allowances go unused: every fit is worked out in full. Results keep the
    // order of the texts, and one that can't be spelt still has its place.
    std::vector<double> fits(const std::vector<std::string>& texts, double, const std::vector<double>&) override
    {
        std::vector<double> result;
        result.reserve(texts.size());
        for (const std::string& text : texts) {
            const std::optional<std::vector<int>> tokens = spelt(text, model);
            result.push_back(tokens ? alignment_score(scores, *tokens, model.blank())
                                    : -std::numeric_limits<double>::infinity());
        }
        return result;
    }

    std::string heard_freely() override { return best_path_text(scores, model); }

private:
    LetterScores scores;
    // Belongs to the network, which must outlive its hearings.
    const LetterModel& model;
};

class LetterNetwork : public SpeechNetwork {
public:
    explicit LetterNetwork(std::unique_ptr<LetterModel> model) : model(std::move(model)) {}

    std::unique_ptr<Hearing> hear(std::span<const float> samples) override
    {
        return hearing_of(model->hear(samples), *model);
    }

    Margins margins() const override { return letter_model_margins; }

private:
    std::unique_ptr<LetterModel> model;
};

bool writes_text(const std::filesystem::path& folder)
{
    const std::optional<nlohmann::json> config = read_json(folder / "config.json");
    // A config that is absent or is not an object counts as a letter model's; the check comes
    // first because value throws on anything else.
    return config && config->is_object() && config->value("model_type", "") == "whisper";
}

} // namespace

std::unique_ptr<Hearing> hearing_of(LetterScores scores, const LetterModel& model)
{
    return std::make_unique<LetterHearing>(std::move(scores), model);
}

std::unique_ptr<SpeechNetwork> load_speech_network(const std::filesystem::path& folder)
{
    // When this load fails, the folder is not tried as a letter model.
    if (writes_text(folder)) return TranscribingModel::load(folder);
    std::unique_ptr<LetterModel> letters = LetterModel::load(folder);
    if (!letters) return nullptr;
    return std::make_unique<LetterNetwork>(std::move(letters));
}

const std::vector<std::string>& speech_network_files(const std::string& model)
{
    static const std::vector<std::string> letters{"config.json", "vocab.json", "model.safetensors"};
    static const std::vector<std::string> writing{"config.json", "vocab.json", "merges.txt", "model.safetensors"};
    // Goes by the name, as this must be known before there is a folder with a config to read:
    // "openai/whisper-tiny" needs four files, merges.txt among them.
    return model.find("whisper") != std::string::npos ? writing : letters;
}

} // namespace wb
