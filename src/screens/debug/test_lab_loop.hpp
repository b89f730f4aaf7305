#pragma once

#include "runtime/object.hpp"

namespace wb {

/// Plays the town's notifications with nobody at the screen, for a device test lab that starts the game in its loop
/// mode: it taps the top notification, lets what opened run for a few seconds, fills in a result when that was the
/// placement game, closes every screen, and waits for the column to come back. The notification buttons start each
/// cycle when the column has been built.
class _loop_open_notification : public Kind<_loop_open_notification> {
public:
    enum Event { tap = 1, clean_up = 2 };

    Seconds disTime = 3.5s; ///< From a tap to the clean-up after it.

private:
    void on_create() override;
    void on_user_event(int event) override;

    void tap_top_notification();
    void close_everything();
};

/// Writes a random placement result, as a learner playing the open placement game might have reached, and sends it.
void fill_in_placement_result();

} // namespace wb
