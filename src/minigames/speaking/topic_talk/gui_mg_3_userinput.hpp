#pragma once

#include "speech/listening.hpp"
#include "ui/panels/p_window.hpp"

namespace wb {

class btn_parent;

/// Part two's free speech. After a countdown to prepare, the recogniser listens piece after piece until the speaking
/// time is up; the pieces are joined into one text, and every piece after a silence counts a pause. Text and pauses go
/// back to the game, which grades them.
class gui_mg_3_userinput : public Kind<gui_mg_3_userinput, p_window>, public Replayable {
public:
    enum Event { open_or_close = 0, make_done_button = 3, done = 4, start_listening = 5, time_over = 6 };

    static constexpr Vec2 open_at{640, 720};
    static constexpr Vec2 closed_at{640, 1040};
    static constexpr Seconds reset_timer = 0.75s; ///< From a recognised piece to the next listen.

    int iPrepTime = 15; ///< Seconds left to prepare.
    int iTime = 45;     ///< Seconds left to speak.
    bool is_prep = true;
    bool is_collecting = false;
    bool finish_collecting = false;
    bool has_no_microphone = false;
    std::string s_user_string;
    int i_user_pauses = 0;
    bool do_err = false; ///< The next piece follows a pause.
    std::string sTitle, sOutput;
    Colour blend_col = colour::white;
    Ref<btn_parent> b_yes;

    /// The speech service gave up: the whole game starts again.
    void replay_after_speech_failure() override;

private:
    void on_create() override;
    void on_destroy() override;
    void on_opened() override;
    void on_closing() override;
    void on_step() override;
    void on_user_event(int event) override;
    void on_draw_interface() override;

    void listen();
    void listen_again();
    void scp_mg3_stt_responder(const SpeechResponse& response);
    void end_of_speaking();
    void offer_done_button();
    void hand_over();

    double text_alpha = 0;
    bool handed_over = false;
    Seconds time_over_at{};
};

} // namespace wb
