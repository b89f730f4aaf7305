#pragma once

#include "ui/buttons/btn_parent.hpp"

namespace wb {

/// The parent of the microphone buttons. It makes no click, which the recogniser would hear, reports a release in
/// the next frame, and then rests for two seconds.
class p_stt_btn : public Kind<p_stt_btn, btn_parent> {
public:
    Colour blend_col = colour::white; ///< The recogniser's tint for the microphone.
    double the_x = 0;                 ///< Where the sound wave goes.
    double the_y = 0;
    Seconds reset_delay = 3s; ///< How long what was heard stays on it.

protected:
    void on_create() override;
    void on_step() override;
    void on_press() override;
    void on_release() override;

private:
    bool is_ready() const;
};

/// A big microphone over a panel that shows what was heard.
class btn_complex_mic : public Kind<btn_complex_mic, p_stt_btn> {
public:
    Rect bounds() const override;
    /// The panel of what was heard, on the screen.
    Rect label_box() const;

protected:
    void on_create() override;
    void on_destroy() override;
    void on_dispatch() override;
    void draw_content() const override;
};

} // namespace wb
