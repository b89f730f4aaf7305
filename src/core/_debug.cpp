/*
 * Releasing F3 raises the spawn event, which sets is_spawn until the room ends.
 */
#include "core/_debug.hpp"

namespace wb {

void _debug::on_create()
{
    singleton();
}

void _debug::on_user_event(int event)
{
    if (event == spawn) is_spawn = true;
}

void _debug::on_key_release(Key key)
{
    if (key == Key::f3) user_event(spawn);
}

void _debug::on_room_end()
{
    is_spawn = false;
}

} // namespace wb
