#pragma once

#include "platform/speech/signal.hpp"
#include "runtime/time.hpp"
#include "speech/engines.hpp"
#include "speech/listening.hpp"

namespace wb {

/// One attempt at a time to hear the learner: it records until she has finished, then has the speech recognised off
/// the game's thread, and reports each stage as a status. The speech is recognised already in the pause that ends it,
/// and again only if she goes on.
class SpeechToText {
public:
    struct Report {
        SpeechStatus status;
        std::string text; ///< With SpeechToText, the alternatives joined by "[]".
    };

    struct Settings {
        int max_results = 10;
        double complete_silence_mills = 3500;
        double minimum_length_mills = 500;
        double possibly_complete_silence_mills = 2500;
        bool use_default_input_times = true;
    };

    Settings settings;

    void warm_up();

    /// `hint` is the expected text, or "" for free speech. An attempt under way is given up, and with it what is still
    /// being recognised, unless `keeps_earlier`: free speech goes on while its last piece is worked out.
    void SpeechToText_Start(std::string hint, const std::string& microphone, bool keeps_earlier = false);

    /// Recognises what there is.
    void SpeechToText_Stop();

    /// Gives up without a report.
    void cancel();

    /// Skips the recording, for speech that was recorded elsewhere.
    void recognise(Clip speech, std::string expected);

    /// What has happened since the last frame.
    std::optional<Report> poll();

    bool is_recording() const { return recording != nullptr; }

    /// Recording, or working out what was said.
    bool is_busy() const { return is_recording() || recognitions.busy(); }

private:
    double closing_pause() const;
    void listen();
    void foresee();
    void forget_foreseen();

    std::string hint;
    std::unique_ptr<Recording> recording;
    std::optional<Endpointer> endpointer;
    Seconds started_at{};
    std::deque<Report> reports;
    Errands<std::vector<std::string>> recognitions;
    /// The speech recognised ahead, where it lies among the samples heard, while she may still go on.
    std::optional<std::pair<std::size_t, std::size_t>> foreseen;
    Errands<std::vector<std::string>> foreseeing;
    Errands<bool> loading;
};

} // namespace wb
