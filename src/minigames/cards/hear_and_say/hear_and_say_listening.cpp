/*
 * Takes a press of the microphone through to a verdict on the word. listen starts collecting, the
 * responder receives what speech recognition reports, and check compares the text. is_collect
 * marks a try under way, and listening_limit ends one that gets no reply.
 */
#include "art/kit.hpp"
#include "core/audio.hpp"
#include "core/globals.hpp"
#include "minigames/cards/hear_and_say/btn_mg_12_inherited_mic1.hpp"
#include "minigames/cards/hear_and_say/gui_mg_12.hpp"
#include "server/telemetry/analytics.hpp"
#include "speech/listening.hpp"
#include "speech/matching/word_rules.hpp"
#include "speech/round_words.hpp"

namespace wb {

namespace {

std::string normal_form(std::string_view text)
{
    return depunctuate(to_lower(text));
}

} // namespace

void gui_mg_12::prepare_speech()
{
    is_collect = false;
    stt_prepare(self(), mg_index, microphone, [this](const SpeechResponse& heard) { scp_mg12_stt_responder(heard); });
    std::vector<std::string> round;
    for (const Slot& slot : slots) round.push_back(slot.word);
    stt_hear_among(round);
}

void gui_mg_12::listen()
{
    if (!global().has_record_audio) scp_audio_permisions_check();
    if (!global().has_record_audio) return;
    // timeup is tested first, so a press after the end does not mark a try as begun.
    if (timeup || std::exchange(is_collect, true)) return;
    microphone->keep_label();
    give_up_listening_after(longest_listening);
    stt_collect(word(), slots[word_index].question_id);
}

// Cancelling first leaves one limit running. When it expires, prepare_speech clears is_collect,
// without which the next press would be ignored.
void gui_mg_12::give_up_listening_after(Seconds wait)
{
    listening_limit.cancel();
    listening_limit = after(wait, [this] {
        if (has_ended) return;
        prepare_speech();
        perform_event(microphone, btn_mg_12_inherited_mic1::reset);
    });
}

void gui_mg_12::scp_mg12_stt_responder(const SpeechResponse& response)
{
    // The speech is over but its text is still to come, so the wait starts anew with the limit for
    // thinking.
    if (response.status == SpeechStatus::SpeechEnd) return give_up_listening_after(longest_thinking);
    if (response.status != SpeechStatus::SpeechToText && response.status != SpeechStatus::SpeechError) return;
    listening_limit.cancel();
    is_collect = false;
    microphone->reset_later();
    if (!timeup && !is_changing_word) check(response.collected_text);
}

void gui_mg_12::check(const std::string& ret_text)
{
    const std::string heard = normal_form(ret_text);
    // Both sides are normalised, so a shown "A" matches a heard "a". Text that is empty afterwards
    // counts as wrong.
    const bool is_right = !heard.empty() && heard == normal_form(word());
    Analytics_SendEvent(is_right ? "MG12STTTrue" : "MG12STTFalse");
    if (is_right) return take_right_answer();
    slots[word_index].spoken_word = heard;
    fxPlay(snd::wrong);
    tween(flash).from(1).to(0).over(1.2s);
}

} // namespace wb
