#pragma once

#include "runtime/sound.hpp"
#include "speech/engines.hpp"

namespace wb {

/// Says one thing at a time: it has utterances synthesised off the game's thread, and plays clips in turn.
class Mouth {
public:
    void say(Utterance utterance);

    /// Plays the clip, or lets it wait. When the queue is full, the newest takes the last place.
    void play(Clip clip);
    void stop();

    /// Once a frame.
    void update();

    bool is_speaking() const { return sound.playing(); }

private:
    Errands<Clip> synthesis;
    std::deque<Clip> delay_list;
    PlayingSound sound;
};

} // namespace wb
