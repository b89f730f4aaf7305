#pragma once

#include "speech/listening.hpp"
#include "ui/buttons/microphone_buttons.hpp"
#include "ui/panels/p_modal_gui.hpp"

#include <string>

namespace wb {

class btn_stt_debug;

/// The developers' test of the recogniser: tap the microphone, speak, and the strip shows what was heard. Cheat action
/// 148 opens it.
class gui_stt_test_debug : public Kind<gui_stt_test_debug, p_modal_gui> {
public:
    std::string collected_text; ///< Shown in the strip.
    Ref<btn_stt_debug> btn_mic;
    Ref<btn_parent> btn_close;

    void scp_stt_debug_responder(const SpeechResponse& response);

private:
    void on_create() override;
    void on_destroy() override;
    void on_opened() override;
    void on_closing() override;
    void on_back() override;
    void on_draw_interface() override;
};

/// The test's microphone: one recognition at a time, locked from the tap until its result.
class btn_stt_debug : public Kind<btn_stt_debug, p_stt_btn> {
public:
    enum Event { result = 1 };

    bool is_collect = false; ///< A recognition it started runs.
    bool listening = false;  ///< The recogniser is ready or hearing.
    std::string collected_text;
    Ref<gui_stt_test_debug> popup;

private:
    void on_dispatch() override;
    void on_user_event(int event) override;
    void draw_content() const override;
};

/// With the debug switch on a computer: Enter held records from the chosen microphone, and its release stops.
class _STT_TEST : public Kind<_STT_TEST> {
private:
    void on_step() override;
    void on_key_release(Key key) override;
};

/// With the debug switch on a computer: the voice at its plain test values, the first installed voice.
class _TTS_TEST : public Kind<_TTS_TEST> {
private:
    void on_create() override;
};

} // namespace wb
