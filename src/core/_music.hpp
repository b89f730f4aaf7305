#pragma once

#include "runtime/object.hpp"

namespace wb {

/// Plays the background music, and follows the music option and the way from the welcome screens into the town.
class _music : public Kind<_music> {
public:
    enum Event { play_track = 0 };

private:
    void on_create() override;
    void on_step() override;
    void on_user_event(int event) override;

    void start_track();

    bool music_was_on = false;
    bool plays_welcome = false;
};

} // namespace wb
