#pragma once

#include "core/timers.hpp"
#include "runtime/object.hpp"

namespace wb {

/// Makes the learn and build buttons jump when they have been left alone for long. It keeps their timers, which
/// outlive the buttons and count only while those show.
class _idle_context : public Kind<_idle_context> {
public:
    enum Event { refresh = 2 };

    void scp_register_idle_btn(Target buttons, int tick_event, Seconds long_idle);

private:
    struct Record {
        Target object;
        TimerGuid timer_long;
        TimerGuid timer_short;
        TimerGuid timer_animation;
    };

    void on_create() override;
    void on_user_event(int event) override;

    void register_buttons();

    std::vector<Record> btn_register;
    bool has_started = false;
};

} // namespace wb
