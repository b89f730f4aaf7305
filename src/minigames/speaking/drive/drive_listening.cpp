/*
 * Turns a press of the microphone into an answer for the round. A press starts collecting speech
 * under a time limit; the responder then stores the text, sets `user_input` and sends
 * `answer_step`, which judges it. Errors and silence go through take_error, which either listens
 * again or hands in a failed answer. During the review the same press and the same responder serve
 * the word panel instead.
 */
#include "core/globals.hpp"
#include "minigames/speaking/drive/gui_mg_2.hpp"
#include "speech/listening.hpp"
#include "speech/missing_microphone.hpp"
#include "ui/buttons/microphone_buttons.hpp"

namespace wb {

namespace {

constexpr Frames listen_again_after{3};

} // namespace

void gui_mg_2::listen()
{
    if (!global().has_record_audio)
        review || game_over ? scp_audio_permisions_check() : check_microphone_or_offer_way_out(self(), finish_event);
    if (!global().has_record_audio || is_paused()) return;
    if (review) return say_review_word();
    // The exchange stands last so that `is_listening` is set only when every other check lets the
    // press through.
    if (game_over || !iGameStarted || user_input || stt_is_collecting() || std::exchange(is_listening, true)) return;
    give_up_listening_after(longest_listening);
    stt_collect(s_down_word, rounds[iRound - 1].question_id);
}

void gui_mg_2::give_up_listening_after(Seconds wait)
{
    // One limit runs at a time; a new one replaces the old.
    listening_limit.cancel();
    listening_limit = after(wait, [this] {
        stt_close();
        stt_prepare(self(), mg_index, microphone,
                    [this](const SpeechResponse& heard) { scp_mg2_stt_responder(heard); });
        // Silence is not tried again: with the count at its limit, take_error fails the word at
        // once.
        i_try_again_count = most_errors_in_a_row;
        take_error();
    });
}

void gui_mg_2::scp_mg2_stt_responder(const SpeechResponse& response)
{
    if (review) return take_review_answer(response);
    // The learner has stopped speaking, so the limit starts over, now for the wait for the
    // recogniser. `is_listening` stays set, because the text is still to come.
    if (response.status == SpeechStatus::SpeechEnd) return give_up_listening_after(longest_thinking);
    if (response.status != SpeechStatus::SpeechToText && response.status != SpeechStatus::SpeechError) return;
    // An answer that comes after the limit has run out finds the flag cleared and is dropped.
    if (game_over || !std::exchange(is_listening, false)) return;
    listening_limit.cancel();
    if (response.status == SpeechStatus::SpeechError) return take_error();
    i_try_again_count = 0;
    ret_text = response.collected_text;
    user_input = true;
    user_event(answer_step);
}

/// Three errors in a row listen again by themselves; the fourth counts as a missed word.
void gui_mg_2::take_error()
{
    // Must be cleared before the new press, since listen() turns away while it is set.
    is_listening = false;
    ret_text = "";
    if (i_try_again_count < most_errors_in_a_row) {
        ++i_try_again_count;
        event_after(listen_again_after, microphone_pressed);
        return;
    }
    ret_text = "<error>";
    i_try_again_count = 0;
    user_input = true;
    user_event(answer_step);
}

} // namespace wb
