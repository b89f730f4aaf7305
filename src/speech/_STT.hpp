#pragma once

#include "runtime/object.hpp"
#include "server/replies/learning_replies.hpp"
#include "speech/hearing/leniency.hpp"
#include "speech/hearing/speech_to_text.hpp"
#include "speech/matching/matcher.hpp"

namespace wb {

/// The recognition controller. It listens for the minigame that is bound to it, shows each stage on that game's
/// microphone button, has the answer scored (by the server when there is one) and gives the verdict.
/// Minigames reach it through speech/listening.hpp.
class _STT : public Kind<_STT> {
public:
    enum Event {
        load_config = 0,
        reset = 1,
        send_log = 2,
        handle_status = 3,
        give_verdict = 4,
        make_easier = 5,
        reset_feedback = 7,
    };

    struct Binding {
        Ref<> target;
        SpeechHandler response_handler_script;
        Ref<p_stt_btn> target_button;
        CollectionType collection_type = CollectionType::match;
        int minigame_id = -1;
        bool show_result = true;
        FeedbackColours colours;
        MatchChecks checks;
    };

    Binding binding;
    AnswerHistory history;
    std::string expected_string;
    bool is_collecting = false;

    void bind(Binding minigame);
    void collect(std::string_view expected, int question_id);
    /// Free speech ends here, and the game's sounds come back with it.
    void stop_collecting();

    /// Bound, and listening or still working out what was said.
    bool is_busy() const { return stt_ready() && (is_collecting || recogniser.is_busy()); }

    /// Takes a status from the recogniser or from the PC's speech input.
    void hear(SpeechStatus status, std::string text);

private:
    void on_create() override;
    void on_async() override;
    void on_user_event(int event) override;

    bool stt_ready() const { return static_cast<bool>(binding.response_handler_script); }
    void stt_load_config();
    void unbind();
    void drop_answer();
    void process_status();
    void match_answer();
    void hand_on_free_text();
    void ask_for_score();
    void score_locally();
    void judge();
    void log_answer() const;
    void respond(SpeechStatus status);
    void offer_replay();
    void replay_minigame();
    void show_on_button(std::string_view key, Colour tint) const;
    void show_verdict() const;
    void clear_feedback() const;
    Words candidates() const;

    SpeechToText recogniser;
    Xml config;
    Xml homophone_bank;
    int qr_question_id = no_question;
    SpeechStatus stt_status = SpeechStatus::SpeechEnd;
    std::string stt_ret_text;
    stt_match_result match;
    double returned_target_score = 0;
    DelayedCall failure_countdown;
    Ref<> scoring;
};

} // namespace wb
