#pragma once

#include <string>
#include <vector>

namespace wb {

/// The values of `easy_mode`.
namespace leniency {
inline constexpr int hard = 0;
inline constexpr int medium = 1;
inline constexpr int easy = 2;
} // namespace leniency

/// "hard", "medium" or "easy".
std::string stt_level(int easy_mode);

bool score_passes(double score, int easy_mode);

/// Sets the leniency and keeps it in the learner's account at once, so that it survives quitting without a logout.
void set_easy_mode(int easy_mode);

/// The learner's latest verdicts, from which the leniency follows her: easier when most fail, back when most pass.
class AnswerHistory {
public:
    struct Settings {
        int block_size = 0;
        int shift_minimum = 0; ///< Every so many verdicts the leniency is reconsidered.
        double lower_percent = 0;
        double upper_percent = 0;
    };

    Settings settings;
    std::vector<int> previous_answers;
    int shift_current = 0;

    /// Notes a verdict and returns the leniency from now on.
    int adapt(bool correct, int easy_mode);

private:
    std::size_t poistion_in_array = 0;
};

/// At the end of a login. Online, the history comes from the server instead.
void recall_speech_history();

/// The learner's latest verdicts, each 1 or 0, as the server keeps them.
void take_speech_history(std::vector<int> verdicts);

/// At logout.
void store_speech_history();

} // namespace wb
