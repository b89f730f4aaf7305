#pragma once

#include "runtime/object.hpp"

namespace wb {

/// The picture of "login_back.png" over the whole screen, or black without it. Asked to fade out as a town comes, it
/// waits, a little while at most, until the town's picture is whole.
class obj_login_background : public Kind<obj_login_background> {
public:
    enum Event { fade_out = 0 };

private:
    void on_create() override;
    void on_user_event(int event) override;
    void on_draw_interface() override;

    void fade_out_once_town_is_whole(int frames_left);
};

/// The legal line and the version along the bottom edge, and for a few seconds the studio's stamp.
class obj_mm_foreground : public Kind<obj_mm_foreground> {
private:
    void on_create() override;
    void on_draw_interface() override;

    double stamp_alpha = 1;
};

} // namespace wb
