#pragma once

#include "player/login_fetch.hpp"
#include "runtime/object.hpp"
#include "speech/fwd.hpp"
#include "speech/mouth.hpp"

namespace wb {

/// The phone's voice. A new text cuts off the last, and English is spoken at the pace of the learner's level.
class _TTS : public Kind<_TTS>, public LevelListener {
public:
    using enum tts_event::Event;

    std::string tts_string;
    std::string tts_lang;
    bool tts_que = false;
    double tts_update_rate = 1;

    void stop() { mouth.stop(); }

    void on_level_known() override { choose_rate(); }

private:
    void on_create() override;
    void on_destroy() override { stop(); }
    void on_async() override { mouth.update(); }
    void on_user_event(int event) override;

    void say();
    void choose_rate();

    Mouth mouth;
};

} // namespace wb
