/*
 * Sets up the buttons of a talk and runs one spoken try from tap to verdict. A release on the
 * speak button checks the microphone and silences the game, and its dispatch starts the recogniser
 * under a time limit. The recogniser's reports come back through the responder, which stores the
 * verdict and raises `heard`; that event unlocks the buttons and hands the result to the balloon.
 * `is_collect` marks an open try: it blocks a second tap, mutes the pronounce buttons and decides
 * whether an answer still counts.
 */
#include "minigames/conversation/conversation_buttons.hpp"

#include "art/conversation.hpp"
#include "art/kit.hpp"
#include "core/globals.hpp"
#include "core/timers.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/conversation/answer_chips.hpp"
#include "minigames/conversation/conversation_game.hpp"
#include "minigames/conversation/mg_11_convo_baloon.hpp"
#include "rewards/fwd.hpp"
#include "runtime/sound.hpp"
#include "server/telemetry/analytics.hpp"
#include "speech/listening.hpp"
#include "speech/missing_microphone.hpp"
#include "speech/voice.hpp"
#include "ui/drawing/text.hpp"

namespace wb {

namespace {

constexpr Colour disabled_tint = rgb(0x9A9A9A);
// The words sit on what the microphone's ring leaves of the two pills, clear of the ring.
constexpr double pill_words_dx = 146;
constexpr double pill_words_width = 96;

} // namespace

void btn_convo_back::on_create()
{
    Super::on_create();
    set_face(spr::button_round, tone::blue, {84, 84});
    icon = spr::glyph_back;
    doSpeak = false;
}

void btn_next_round::on_create()
{
    Super::on_create();
    set_face(spr::button_round, tone::purple, {80, 80});
    icon = spr::glyph_again;
    doSpeak = false;
}

void btn_next_round::on_dispatch()
{
    // A press is swallowed while a reward card is up, so the owner is not told of it.
    if (exists<gui_card_reward>()) return;
    tell_parent();
}

void btn_hint_mg14::on_create()
{
    Super::on_create();
    set_face(spr::button_round, tone::yellow, {76, 76});
    icon = spr::icon_hint;
    icon_scale = 0.8;
    doSpeak = false;
}

void btn_hint_mg14::on_release()
{
    // With no parent the lookup uses `noone`, the reference stays empty and the press goes through
    // as usual.
    if (const Ref<mg_11_convo_baloon> balloon(_parent.first() ? _parent.first()->id : noone);
        balloon && balloon->any_hand_shown())
        return;
    Super::on_release();
}

void mg_11_pronounce_button::on_create()
{
    Super::on_create();
    set_face(spr::mg11_pronounce);
    draw_texts = false;
    doSpeak = false;
    hit_size = {64, 64};
}

void mg_11_pronounce_button::on_dispatch()
{
    // One speak button with a try open is enough to keep the reply from being read aloud, as the
    // voice would play into what is being recorded.
    for (const mg_11_speak_button* speaker : all<mg_11_speak_button>())
        if (speaker->is_collect) return;
    forceVoice(text, global().lang_en_country);
    Analytics_SendEvent("MG11Hint");
}

void mg_11_speak_button::on_create()
{
    Super::on_create();
    set_face(spr::mg11_speak);
    icon = {};
    doSpeak = false;
    hit_size = {400, 195};
    the_x = screen_centre.x - 40;
    the_y = y - 20;
    reset_delay = 1s;
    // The callback holds a reference to the button and tests it first, so a response that arrives
    // after the button is gone is dropped.
    const Ref<mg_11_speak_button> me = self();
    stt_prepare(first<gui_mg_13>(), 13, me, [me](const SpeechResponse& response) {
        if (me) me->scp_mg13_stt_responder(response);
    });
}

void mg_11_speak_button::on_destroy()
{
    // A button destroyed in the middle of a try does not get to `heard`, so the sounds paused on
    // release are resumed here as well.
    resume_all_sounds();
    Super::on_destroy();
}

void mg_11_speak_button::on_step()
{
    Super::on_step();
    image_blend = enabled ? colour::white : disabled_tint;
}

void mg_11_speak_button::on_release()
{
    if (!enabled || is_collect || !can_click) return;
    // Only her voice moves the talk on: on a computer without a microphone she is told so, and offered the way out.
    if (!global().has_record_audio)
        check_microphone_or_offer_way_out(first<p_conversation_game>(), p_conversation_game::finish);
    // The flag is read a second time because the check above runs in between; if there is still no
    // microphone, the press ends here and nothing is paused or locked.
    if (!global().has_record_audio) return;
    tts_stop_speaking();
    pause_all_sounds();
    // These locks last for the whole try. The `heard` event opens them again by setting
    // `can_click`, so each way a try can end has to lead there.
    for (mg_11_pronounce_button* button : all<mg_11_pronounce_button>()) button->lock();
    Super::on_release();
}

void mg_11_speak_button::on_dispatch()
{
    start_listening();
}

void mg_11_speak_button::start_listening()
{
    // If the recogniser is already collecting, a second start would renew the time limit and ask
    // for the same reply twice.
    if (stt_is_collecting()) return;
    cancel_group(countdown_group);
    is_collect = true;
    give_up_listening_after(longest_listening);
    stt_collect(expected_text, question_id);
}

void mg_11_speak_button::give_up_listening_after(Seconds wait)
{
    // Only one limit runs at a time. The wait for speech set at the start is replaced by the wait
    // for a verdict once the speech has ended.
    listening_limit.cancel();
    listening_limit = after(wait, [this] {
        // Nothing came back: the try counts as a reply that was not heard, so the talk goes on.
        stt_stop_collecting();
        scp_mg13_stt_responder({.status = SpeechStatus::SpeechToText});
    });
}

// The first three reports only track progress and leave the try open. A text or an error closes
// it, and both leave through `heard`.
void mg_11_speak_button::scp_mg13_stt_responder(const SpeechResponse& response)
{
    switch (response.status) {
    case SpeechStatus::SpeechReady: listening = true; return;
    case SpeechStatus::SpeechStarted: listening = true; return;
    case SpeechStatus::SpeechEnd: return give_up_listening_after(longest_thinking);
    case SpeechStatus::SpeechToText:
    case SpeechStatus::SpeechError: break;
    }
    // An answer without an open try is ignored, for instance a real one that comes in after the
    // time limit has already closed the try.
    if (!is_collect) return;
    listening_limit.cancel();
    listening = false;
    // In easy mode 2 the words of an ordinary result are blanked, while the text that comes with
    // an error is kept. The verdict flags below are passed on in either case.
    collected_text =
        global().easy_mode == 2 && response.status == SpeechStatus::SpeechToText ? "" : response.collected_text;
    is_correct = response.is_correct;
    length_diff_passed = response.length_difference_passed;
    word_diff_passed = response.word_difference_passed;
    // After an error `heard` waits for `reset_delay`, one second, and `is_collect` stays set
    // meanwhile, so a tap in that second does nothing.
    if (response.status == SpeechStatus::SpeechError)
        event_after(reset_delay, heard);
    else
        user_event(heard);
}

void mg_11_speak_button::on_user_event(int event)
{
    if (event != heard) return Super::on_user_event(event);
    is_collect = false;
    can_click = true;
    resume_all_sounds();
    for (mg_11_pronounce_button* button : all<mg_11_pronounce_button>()) button->can_click = true;
    // The button, the sounds and the pronounce buttons are restored before this test, so they
    // recover even when the balloon has gone.
    if (!balloon) return;
    // Taking the text out leaves it empty here, so words from this try cannot turn up in the next
    // one.
    balloon->collected_text = std::exchange(collected_text, {});
    balloon->is_correct = is_correct;
    balloon->length_diff_passed = length_diff_passed;
    balloon->word_diff_passed = word_diff_passed;
    balloon->user_event(mg_11_convo_baloon::spoken);
}

void mg_11_speak_button::draw_content() const
{
    const Colour tint = enabled ? colour::white : disabled_tint;
    draw_sprite(spr::mg11_speak, 0, 0, {.tint = tint});
    TextStyle pill{
        .size = 30, .colour = colour::white, .max_width = pill_words_width, .outline = 2, .back = rgb(0x2E7D3A)};
    // The two halves read as one phrase, so they share the size of the one that had to shrink more.
    const std::string tap_to = localizedString("mg11_tap_to");
    const std::string speak = localizedString("mg11_speak");
    pill.size = std::min(wb::fitted_text_size(tap_to, pill), wb::fitted_text_size(speak, pill));
    draw_text(-pill_words_dx, 0, tap_to, pill);
    draw_text(pill_words_dx, 0, speak, pill);
    // The disc is blue-green from the start of the try and turns green once the recogniser reports
    // that it is ready or that speech has begun.
    if (is_collect) draw_circle({0, 0}, 80, listening ? colour::green : rgb(0x00C8C8), 0.35);
}

} // namespace wb
