#include "speech/hearing/speech_to_text.hpp"

#include "core/text.hpp"
#include "runtime/values.hpp"

namespace wb {
namespace {

// The pause that ends an answer is short for one word, where waiting would feel slow, and longer where she may think.
constexpr double pause_after_word = 0.6;
constexpr double pause_after_sentence = 1.1;
constexpr double pause_after_free_speech = 1.5;

constexpr Seconds longest_wait = 6s;
constexpr Seconds longest_answer = 20s;

void start_recognising(Errands<std::vector<std::string>>& errands, Clip speech, std::string expected)
{
    errands.start(speech_engines().pace,
                  [recogniser = speech_engines().recogniser, speech = std::move(speech),
                   expected = std::move(expected)] { return recogniser->recognise(speech, expected); });
}

} // namespace

void SpeechToText::warm_up()
{
    if (loading.busy()) return;
    loading.start(speech_engines().pace, [recogniser = speech_engines().recogniser] {
        recogniser->warm_up();
        return true;
    });
}

double SpeechToText::closing_pause() const
{
    if (!settings.use_default_input_times)
        return (hint.empty() ? settings.complete_silence_mills : settings.possibly_complete_silence_mills) / 1000;
    if (hint.empty()) return pause_after_free_speech;
    return contains_text(hint, " ") ? pause_after_sentence : pause_after_word;
}

void SpeechToText::SpeechToText_Start(std::string expected, const std::string& microphone, bool keeps_earlier)
{
    if (keeps_earlier) {
        recording.reset();
        reports.clear();
        forget_foreseen();
    } else {
        cancel();
    }
    hint = std::move(expected);
    recording = speech_engines().microphones->record(microphone);
    endpointer.emplace(closing_pause());
    started_at = uptime();
    reports.push_back({recording ? SpeechStatus::SpeechReady : SpeechStatus::SpeechError});
}

void SpeechToText::SpeechToText_Stop()
{
    if (!std::exchange(recording, nullptr)) return;
    if (endpointer->state() == Endpointer::State::waiting) return reports.push_back({SpeechStatus::SpeechError});
    reports.push_back({SpeechStatus::SpeechEnd});
    if (foreseen == endpointer->speech_bounds()) {
        recognitions.follow_with(std::move(foreseeing));
        foreseen.reset();
        return;
    }
    forget_foreseen();
    recognise(endpointer->speech(), hint);
}

void SpeechToText::cancel()
{
    recording.reset();
    reports.clear();
    recognitions.abandon();
    forget_foreseen();
}

void SpeechToText::foresee()
{
    // In the pause that may end the answer, what she said so far is recognised already, so that the verdict is ready
    // when the pause is over. Should she speak again, what was foreseen is for nobody; and while it is still being
    // worked out, the next pause is not foreseen, for a long answer with many pauses would keep the cores busy.
    if (endpointer->state() != Endpointer::State::speaking || !endpointer->speech_is_whole() ||
        foreseen == endpointer->speech_bounds() || !foreseeing.idle())
        return;
    foreseeing.abandon();
    foreseen = endpointer->speech_bounds();
    start_recognising(foreseeing, endpointer->speech(), hint);
}

void SpeechToText::forget_foreseen()
{
    // Its work goes on behind the recognitions, which it would otherwise hold up here until it is done.
    foreseeing.abandon();
    recognitions.follow_with(std::move(foreseeing));
    foreseen.reset();
}

void SpeechToText::recognise(Clip speech, std::string expected)
{
    start_recognising(recognitions, std::move(speech), std::move(expected));
}

void SpeechToText::listen()
{
    const bool was_waiting = endpointer->state() == Endpointer::State::waiting;
    const Endpointer::State state = endpointer->feed(recording->read());
    const bool is_waiting = state == Endpointer::State::waiting;
    if (was_waiting && !is_waiting) reports.push_back({SpeechStatus::SpeechStarted});
    foresee();

    // By the game's clock, for a microphone that was unplugged delivers no more time.
    const Seconds listened = uptime() - started_at;
    const bool is_over = state == Endpointer::State::ended && listened.count() * 1000 >= settings.minimum_length_mills;
    if (is_over || listened >= (is_waiting ? longest_wait : longest_answer)) SpeechToText_Stop();
}

std::optional<SpeechToText::Report> SpeechToText::poll()
{
    if (recording) listen();
    if (!reports.empty()) {
        const Report oldest = std::move(reports.front());
        reports.pop_front();
        return oldest;
    }
    std::optional<std::vector<std::string>> heard = recognitions.take();
    if (!heard) return std::nullopt;
    if (heard->empty()) return Report{SpeechStatus::SpeechError};
    heard->resize(std::min<std::size_t>(heard->size(), std::max(settings.max_results, 1)));
    return Report{SpeechStatus::SpeechToText, scp_array_to_string(*heard, "[]")};
}

} // namespace wb
