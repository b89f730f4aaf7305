#pragma once

#include "ui/buttons/microphone_buttons.hpp"

namespace wb {

class mg_11_convo_baloon;

/// Leaves a talk, after asking.
class btn_convo_back : public Kind<btn_convo_back, btn_parent> {
    void on_create() override;
};

/// Sends every word tile home.
class btn_next_round : public Kind<btn_next_round, btn_parent> {
    void on_create() override;
    void on_dispatch() override;
};

/// Shows the hand on the tile that the next empty slot needs; not while a hand is shown already.
class btn_hint_mg14 : public Kind<btn_hint_mg14, btn_parent> {
    void on_create() override;
    void on_release() override;
};

/// Reads a reply aloud beside it.
class mg_11_pronounce_button : public Kind<mg_11_pronounce_button, btn_parent> {
    void on_create() override;
    void on_dispatch() override;
};

/// "Tap to speak": listens for the reply that was picked, and hands what was heard to its balloon. Disabled until
/// the right reply is picked. When the recogniser stays silent too long, the try counts as a reply that was not heard.
class mg_11_speak_button : public Kind<mg_11_speak_button, p_stt_btn> {
public:
    enum Event { heard = 1 };

    std::string expected_text;
    int question_id = -1;
    Ref<mg_11_convo_baloon> balloon;
    bool enabled = false;
    bool is_collect = false;
    bool listening = false;
    std::string collected_text;
    bool is_correct = false;
    bool length_diff_passed = false;
    bool word_diff_passed = false;

    /// The recogniser's answer for this button.
    void scp_mg13_stt_responder(const struct SpeechResponse& response);
    void give_up_listening_after(Seconds wait);

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_release() override;
    void on_dispatch() override;
    void on_step() override;
    void draw_content() const override;

    void start_listening();

    DelayedCall listening_limit;
};

} // namespace wb
