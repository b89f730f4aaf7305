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
    /// Over those whose type defines the handler, or over every instance.
    template <class Call>
    void for_each(const std::vector<Object*>& instances, Call call);
    template <class Call>
    void for_each(Handler handler, Call call);
    void call_all(Handler handler, void (Object::*call)());

    void count_alarms();
    void deliver_keys();
    void deliver_pointer();
    void animate();
    bool draw(bool show);
    /// What the opaque bands of the interface leave of the screen, where the town view shows.
    static Rect unbanded_part(const std::vector<Object*>& back_to_front);

    Game& game;
};

} // namespace wb
