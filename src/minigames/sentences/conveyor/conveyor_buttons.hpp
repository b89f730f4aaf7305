#pragma once

#include "ui/buttons/microphone_buttons.hpp"

namespace wb {

/// The microphone of the picture belt: green while it may be pressed, red while it listens, grey otherwise. It rests
/// a second after each press.
class btn_mg_8_inherited_mic : public Kind<btn_mg_8_inherited_mic, p_stt_btn> {
public:
    enum Event { reset = 1 };

    bool disable = true;
    std::string word; ///< The answer it listens for.

private:
    void on_create() override;
    void on_user_event(int event) override;
    void on_step() override;
    void on_release() override;
    void draw_content() const override;
};

/// A light bulb that fills in one letter of the word, once a round.
class obj_mg_8_hint : public Kind<obj_mg_8_hint, btn_parent> {
public:
    enum Event { freshen = 1 };

    bool used = false;
    bool glow = false;
    Ref<> game; ///< Whose `hints_clickable` it follows when a dialog closes.

private:
    void on_create() override;
    void on_user_event(int event) override;
    void on_step() override;
    void on_dispatch() override;
    void on_confirm_dialog(bool open) override;
    void draw_content() const override;
};

} // namespace wb
