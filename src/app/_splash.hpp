#pragma once

#include "runtime/object.hpp"

namespace wb {

/// The first thing the learner sees: the logo, while the content is unpacked and the server is asked for its news.
/// It then hands over to `_startup`.
class _splash : public Kind<_splash> {
private:
    void on_create() override;
    void on_begin_step() override;
    void on_destroy() override;
    void on_draw_interface() override;

    void hand_over();

    double logo_scale = 0;
    double tagline_alpha = 0;
    double ray_angle = 0;
    Seconds made_at{}; ///< Of the game's clock, which runs on when frames come late.
};

} // namespace wb
