#pragma once

#include "runtime/colour.hpp"
#include "runtime/ref.hpp"
#include "runtime/time.hpp"
#include "speech/fwd.hpp"

#include <functional>
#include <string>

// How a minigame takes a spoken answer: stt_prepare once, stt_collect for each answer, stt_close at the end.
namespace wb {

enum class SpeechStatus { SpeechReady, SpeechStarted, SpeechEnd, SpeechError, SpeechToText };

/// What a minigame is told. Each stt_collect ends in SpeechToText or SpeechError; the rest counts for SpeechToText.
struct SpeechResponse {
    SpeechStatus status = SpeechStatus::SpeechError;
    std::string collected_text; ///< The expected text when the answer is right, else what was heard.
    bool is_correct = false;
    bool length_difference_passed = false;
    bool word_difference_passed = false;
    Ref<p_stt_btn> button;
};

using SpeechHandler = std::function<void(const SpeechResponse&)>;

enum class CollectionType { match = 1, free_text = 2 };

/// The question id of an answer that is no question of the recycler, and is not logged.
inline constexpr int no_question = -1;

/// How long a game listens for a spoken answer before it counts as not heard, and how long it still waits once the
/// speech has ended: working out what was said may take some seconds.
inline constexpr Seconds longest_listening = 20s;
inline constexpr Seconds longest_thinking = 8s;

/// Binds the recogniser to a minigame. The handler runs only while the target exists.
void stt_prepare(Ref<> target, int minigame_id, Ref<p_stt_btn> feedback_button, SpeechHandler handler,
                 CollectionType type = CollectionType::match);

/// Listens for one answer, unless nothing is bound or the recogniser is listening already.
void stt_collect(std::string_view expected, int question_id = no_question);
bool stt_is_collecting();

/// Listening, or still working out what was said.
bool stt_is_busy();

/// Ends the listening now; what was said so far is still judged.
void stt_stop_collecting();

/// Unbinds. Nothing more is heard of an answer that was under way.
void stt_close();

void stt_change_target_button(Ref<p_stt_btn> button);
void stt_feedback_show_result(bool show);

/// The feedback button's tint in each phase.
struct FeedbackColours {
    Colour stt_default_col = colour::white;
    Colour stt_error_col = rgb(0xFF0000);
    Colour stt_ready_col = rgb(0x00FFFF);
    Colour stt_started_col = rgb(0x008000);
    Colour stt_end_col = rgb(0xFFFF00);
};
void stt_set_feedback_colors(const FeedbackColours& colours);

/// Inherited by the minigame window, so that the learner can be offered a fresh start when listening has failed.
class Replayable {
public:
    /// Closes the game and opens it again with its questions kept. The game that ends next goes back to the town,
    /// not to the score card that started it.
    virtual void replay_after_speech_failure() = 0;

protected:
    ~Replayable() = default;
};

/// Sets `has_record_audio` (`detect_microphone`), and tells the learner when there is no microphone.
void scp_audio_permisions_check();

} // namespace wb
