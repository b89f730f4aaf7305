#pragma once

#include "runtime/object.hpp"

namespace wb {

/// The debug controller. It notes that F3 was pressed since the room started.
class _debug : public Kind<_debug> {
public:
    enum Event { spawn = 0 };

    bool is_spawn = false;

private:
    void on_create() override;
    void on_user_event(int event) override;
    void on_key_release(Key key) override;
    void on_room_end() override;
};

} // namespace wb
