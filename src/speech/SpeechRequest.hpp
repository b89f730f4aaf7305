#pragma once

#include "runtime/object.hpp"
#include "server/http/continuation.hpp"
#include "server/replies/learning_replies.hpp"

namespace wb {

/// Stands in as the owner of one speech request's answer. Each has its own, so a late answer finds nobody rather than
/// the next question.
class SpeechRequest : public Kind<SpeechRequest> {
public:
    using Handler = std::function<void(const SpeechRequest&)>;

    /// Makes one. The handler runs once: with the answer, or without when none could be had or `patience` has run
    /// out.
    static Ref<SpeechRequest> open(Seconds patience, Handler handler);

    /// Where the request's answer goes: one of the three below.
    template <class Answer>
    Continuation answer()
    {
        return on_answer<Answer>(self(), [this](const std::optional<Answer>& answer) {
            if (answer) take(*answer);
            user_event(answered);
        });
    }

    bool timed_out = false;
    CloudVoiceAnswer voice;
    SpeechScoreAnswer score;
    CloudRecognitionAnswer recognition;

private:
    enum Event { answered = 0 };

    void take(const CloudVoiceAnswer& answer) { voice = answer; }
    void take(const SpeechScoreAnswer& answer) { score = answer; }
    void take(const CloudRecognitionAnswer& answer) { recognition = answer; }

    void on_user_event(int event) override;

    Handler handler;
};

} // namespace wb
