#pragma once

#include "rewards/cards/prize.hpp"
#include "runtime/object.hpp"

namespace wb {

/// One card on the card screen. It slides in face down, glows when its turn has come, and turns over in a shower of
/// stars. What it is worth, and paying that, is the screen's business.
class o_card_reward : public Kind<o_card_reward> {
public:
    static constexpr Seconds flip_anim_time = 0.45s;
    static constexpr double rest_scale = 0.8;

    Prize prize;        ///< Its amount and value are known once it is turned.
    bool active = true; ///< Not turned yet.
    bool did_award = false;

    void arrive(double slot_x);
    void glow();
    void turn_over(double to_x);
    /// Sends a copy of its icon to the heads-up display.
    void fly_icon();
    /// Makes way for the next card's moment.
    void calm_down();
    void glide(double to_x, double scale);
    void leave();

    /// The screen draws these, round its own place, so that they stay behind its title and its button.
    void draw_rays(Vec2 origin) const;

private:
    void on_create() override;
    void on_draw_interface() override;

    void show_face();
    void draw_face() const;
    void draw_sparks() const;
    void draw_flight() const;

    bool flip = false; ///< Face up.
    bool closed = false;
    double home_y = 0;
    double glow_alpha = 0;
    double narrowing = 1; ///< Its width while it turns.
    double swell = 1;     ///< How far it is lifted towards the learner.
    double flash = 0;
    double rays = 0;
    double burst = 0; ///< This and the flight run from 0 to 1.
    double flight = 0;
};

} // namespace wb
