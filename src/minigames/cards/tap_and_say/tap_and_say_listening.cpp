#include "minigames/cards/board/btn_image_object.hpp"
#include "minigames/cards/tap_and_say/gui_mg_5.hpp"
#include "runtime/log.hpp"
#include "speech/round_words.hpp"

namespace wb {

void gui_mg_5::prepare_speech()
{
    stt_prepare(self(), mg_index, {}, [this](const SpeechResponse& heard) { scp_mg5_stt_responder(heard); });
    std::vector<std::string> round;
    for (const auto& card : image_objects_list)
        if (card) round.push_back(card->word);
    stt_hear_among(round);
}

void gui_mg_5::scp_mg5_stt_responder(const SpeechResponse& response)
{
    switch (response.status) {
    case SpeechStatus::SpeechReady:
        if (card_opened && !elapse_time && iTime > 0 && !review) elapse_time = true;
        return;
    case SpeechStatus::SpeechEnd: return give_up_listening_after(longest_thinking);
    case SpeechStatus::SpeechToText:
    case SpeechStatus::SpeechError:
        if (!lastselect || !((card_opened && iTime > 0) || review)) return;
        lastselect->ret_text = response.collected_text;
        lastselect->user_event(btn_image_object::verdict);
        return;
    default: return;
    }
}

void gui_mg_5::give_up_listening_after(Seconds wait)
{
    listening_limit.cancel();
    listening_limit = after(wait, [this] {
        if (!card_opened || !lastselect) return;
        log_debug("tap-and-say: the recogniser said nothing; the card counts as missed");
        stt_close();
        prepare_speech();
        lastselect->ret_text.clear();
        lastselect->user_event(btn_image_object::verdict);
    });
}

} // namespace wb
