/*
 * Runs the debug popup for speech recognition, plus two small helpers that exercise the computer's
 * recorder and voice directly. The popup registers its responder on creation and makes the
 * microphone once the window has opened. A tap on the microphone locks it, empties the strip and
 * starts a recognition. The recogniser's statuses come back to the responder, which leaves the
 * final text in the button and sends it the result event; the button then unlocks itself and
 * copies the text to the popup for drawing.
 */
#include "screens/debug/speech_test.hpp"

#include "art/kit.hpp"
#include "core/globals.hpp"
#include "runtime/input.hpp"
#include "runtime/log.hpp"
#include "runtime/sound.hpp"
#include "speech/_STT_PC.hpp"
#include "speech/_TTS_PC.hpp"
#include "speech/voice.hpp"
#include "town/interaction/context_actions.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

namespace wb {
namespace {

// Round the popup's centre.
constexpr Rect panel_area = Rect::centred(0, 0, 560, 420);
constexpr Rect strip_area = Rect::centred(0, 130, 480, 64);
constexpr Vec2 microphone_offset{0, -20};
constexpr Vec2 close_offset{260, -190};
constexpr int debug_minigame = -1; ///< Its recogniser settings are the configuration's defaults.

} // namespace

void gui_stt_test_debug::on_create()
{
    Super::on_create();
    stt_prepare(this, debug_minigame, {},
                [this](const SpeechResponse& response) { scp_stt_debug_responder(response); });
    set_transition({.fade = true, .ease = Ease::out_back});
    // Opening waits a frame, so the window is not opened from inside its own creation.
    after(Frames{1}, [this] { open_window(); });
}

void gui_stt_test_debug::on_destroy()
{
    Super::on_destroy();
    restore_context_row();
}

// Buttons are placed by adding the popup's x and y, unlike the drawing below, which works in
// offsets from the centre.
void gui_stt_test_debug::on_opened()
{
    btn_close = widgets.add(createButtonTargeted(x + close_offset.x, y + close_offset.y, elements_layer(),
                                                 {this, open_or_close}, {.sprite = spr::button_close, .scale = 0.7}));
    btn_mic = widgets.add(
        createButtonTargeted<btn_stt_debug>(x + microphone_offset.x, y + microphone_offset.y, elements_layer(), {}));
    // Without this link on_dispatch drops the tap, and a result has no strip to go to.
    btn_mic->popup = this;
    stt_change_target_button(btn_mic);
}

void gui_stt_test_debug::on_closing()
{
    // A result that comes later reaches nobody.
    stt_close();
}

void gui_stt_test_debug::on_back()
{
    user_event(open_or_close);
}

// Text and error both end a recognition, so both go through the result event; an error puts the
// word SpeechError in the strip. SpeechEnd does not unlock the button, since the text or the error
// does that.
void gui_stt_test_debug::scp_stt_debug_responder(const SpeechResponse& response)
{
    // The responder is registered before the microphone exists, so a status may find no button.
    if (!btn_mic) return;
    switch (response.status) {
    case SpeechStatus::SpeechToText:
    case SpeechStatus::SpeechError:
        btn_mic->collected_text =
            response.status == SpeechStatus::SpeechError ? "SpeechError" : response.collected_text;
        btn_mic->listening = false;
        btn_mic->user_event(btn_stt_debug::result);
        return;
    case SpeechStatus::SpeechReady: btn_mic->listening = true; return;
    case SpeechStatus::SpeechStarted:
        btn_mic->listening = true;
        fxVoice(" ");
        return;
    case SpeechStatus::SpeechEnd: return;
    }
}

void gui_stt_test_debug::on_draw_interface()
{
    draw_backdrop();
    const Placed local(placement());
    draw_nine_slice(spr::panel, panel_area);
    draw_title_ribbon(Rect::centred(0, -200, 320, 64), "STT Test", tone::purple);
    draw_nine_slice(spr::pill, strip_area);
    draw_label(strip_area, collected_text, {.size = 28, .shadow = true});
}

void btn_stt_debug::on_dispatch()
{
    if (!popup || popup->closed) return;
    // Returns before the lock is set, so the next tap can try again once recording is allowed.
    if (!global().has_record_audio) {
        scpGetUserConfirm({.title = "perms", .body = "perm_text", .yes_text = "yes", .isAcknowledge = true});
        return;
    }
    if (is_collect) {
        log_info("Tried to collect text while in collect mode already.");
        return;
    }
    log_info("Collect Text");
    // The game's own voice and sounds stop first, or the recogniser could hear them.
    tts_stop_speaking();
    pause_all_sounds();
    popup->collected_text.clear();
    // Set before the call: an answer that came during stt_collect would otherwise clear the lock
    // first and leave it set for good.
    is_collect = true;
    stt_collect("", no_question);
}

void btn_stt_debug::on_user_event(int event)
{
    if (event != result) return Super::on_user_event(event);
    is_collect = false;
    can_click = true;
    if (popup) popup->collected_text = collected_text;
    text.clear();
}

void btn_stt_debug::draw_content() const
{
    Super::draw_content();
}

// Checked on every step while the key is down, whereas the stop below is sent once, on release.
void _STT_TEST::on_step()
{
    if (global().debug && key_down(Key::enter)) perform_event<_STT_PC>(_STT_PC::start_recording);
}

void _STT_TEST::on_key_release(Key key)
{
    if (global().debug && key == Key::enter) perform_event<_STT_PC>(_STT_PC::stop_recording);
}

void _TTS_TEST::on_create()
{
    if (!exists<_TTS_PC>()) return;
    _TTS_PC& voice = the<_TTS_PC>();
    voice.scp_tts_pc_volume(1);
    voice.scp_tts_pc_rate(1);
    voice.scp_tts_pc_pitch(1);
    // With no installed voice the list is empty and front() would be undefined, so the present
    // voice stays.
    if (!voice.m_PC_TTS_Available_Voices.empty()) voice.m_PC_TTS_Voice = voice.m_PC_TTS_Available_Voices.front();
}

} // namespace wb
