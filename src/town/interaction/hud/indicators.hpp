#pragma once

#include "core/clock.hpp"
#include "player/gui_buff.hpp"
#include "town/mission_badges.hpp"
#include "ui/buttons/btn_parent.hpp"

// The countdowns of the heads-up display: a picture over a meter with the time left. None shows on a visit.
namespace wb {

/// "2d:5h:07m" above a day, else "1h 02m 05s" or "2m 05s", in the letters given.
std::string countdown_text(Seconds left, const TimeUnits& units = {});
/// The whole seconds that a countdown of the game's clock shows: rounded up, so that it reads "0m 01s" in its last
/// second and its length again as it starts anew, and never "0m 00s" while it runs.
Seconds countdown_seconds(Seconds left, Seconds length);
/// How full the meter is. Time beyond its length is measured against the next multiple of that.
double countdown_share(Seconds left, Seconds length);

/// One running buff. A tap has the buff bar open its details.
class btn_buff : public Kind<btn_buff, btn_parent>, public BuffIndicator {
protected:
    void on_create() override;
    void on_step() override;
    void on_press() override;
    void on_draw_interface() override;
    void draw_content() const override;

    Seconds dur_timer{}; ///< The time left.
};

/// The time until the next batch of taxes. It goes when the tax clock stops.
class btn_taxtimer_disp : public Kind<btn_taxtimer_disp, btn_buff> {
    void on_create() override;
    void on_step() override;
    void on_press() override {}
};

/// One running mission, with the chest it is worth.
class btn_active_mission : public Kind<btn_active_mission, btn_parent> {
public:
    MissionBadge mission;

private:
    void on_create() override;
    void on_press() override;
    void on_draw_interface() override;
    void draw_content() const override;

    Seconds time_left() const;
    bool is_showing() const;
};

} // namespace wb
