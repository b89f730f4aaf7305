#pragma once

#include "runtime/object.hpp"

namespace wb {

class Game;

/// Calls the instances' handlers in the order of a frame. An instance made during a phase joins from the next phase.
class Frame {
public:
    explicit Frame(Game& game) : game(game) {}

    /// True when it drew a new picture for the window.
    bool run(bool show);
    void announce_room_end();
    void announce_game_end();

private:
    template <class Handler>
    void for_each(Handler handler);
    void call_all(void (Object::*handler)());

    void count_alarms();
    void deliver_keys();
    void deliver_pointer();
    void animate();
    bool draw(bool show);

    Game& game;
};

} // namespace wb
