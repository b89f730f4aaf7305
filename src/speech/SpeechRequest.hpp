#pragma once

#include "runtime/object.hpp"
#include "server/replies/learning_replies.hpp"

namespace wb {

/// Stands in as the target of one speech request. Each has its own, so a late reply finds nobody rather than the
/// next question.
class SpeechRequest : public Kind<SpeechRequest>,
                      public SpeechScoreReply,
                      public CloudVoiceReply,
                      public CloudRecognitionReply {
public:
    using Handler = std::function<void(const SpeechRequest&)>;

    /// Makes one. The handler runs once: with the reply, or without when `patience` has run out.
    static Ref<SpeechRequest> open(Seconds patience, Handler handler);

    bool timed_out = false;

    Callback callback() { return {this, answered}; }

private:
    enum Event { answered = 0 };

    void on_user_event(int event) override;

    Handler handler;
};

} // namespace wb
