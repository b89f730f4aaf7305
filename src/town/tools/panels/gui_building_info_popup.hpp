#pragma once

#include "runtime/object.hpp"
#include "town/tools/gains.hpp"

#include "town/fwd.hpp"
#include <string>

namespace wb {

/// The bubble over a tapped building: its level, its name and what it yields, with rising arrows when it can be
/// upgraded.
class gui_building_info_popup : public Kind<gui_building_info_popup> {
public:
    using enum info_popup_event::Event;
    enum Alarm { set_up = 1 };

    // Set by the creator.
    int object_id = 0;
    int building_level = 0;
    bool can_upgrade = false;

    /// Where the bubble stands in the town, once it shows; empty while it is faded out.
    Rect area() const;

private:
    void on_create() override;
    void on_user_event(int event) override;
    void on_alarm(int number) override;
    void on_draw_town() override;

    void draw_arrows() const;
    Placement placed() const;

    bool closed = false;
    std::string building_name;
    std::vector<Gain> gains;
    double arrow_phase = 0;
};

} // namespace wb
