#pragma once

#include "runtime/object.hpp"

#include <map>

namespace wb {

/// Draws a countdown bar over every running job. The bars are not part of the cached town layer, so their ticking
/// costs no redraw.
class _build_timers_manager : public Kind<_build_timers_manager> {
public:
    struct Bar {
        Vec2 centre;
        int time = 0; ///< Seconds left.
        /// The seconds it shows: those left at the last ambient step, as the town's other clocks show theirs, so that a
        /// town at rest with a builder at work is drawn no more often for the bar's ticking.
        int shown = 0;
        int time_max = 0;
        bool is_small = false; ///< Without its time, so that the bars of a new street do not cover each other.
    };

    std::map<int, Bar> timers;
    int next_guid = 0;

private:
    void on_create() override;
    void on_end_step() override;
    void on_draw_town() override;
};

/// Adds a bar and returns its id.
int scp_register_build_timer(Vec2 centre, int time, int time_max, bool is_small);

/// False when there is no such bar.
bool scp_update_build_time(int guid, Vec2 centre, int time);
void scp_remove_build_timer(int guid);

} // namespace wb
