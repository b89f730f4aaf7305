#pragma once

#include "runtime/object.hpp"

#include <array>

namespace wb {

/// The winner's badge on the duel result: a rosette with the trophy that hops and throws stars, turning sun rays and
/// twinkling sparkles. It goes by itself after six seconds.
class obj_reward_screen_winner : public Kind<obj_reward_screen_winner> {
public:
    enum Event { celebrate = 1 };

    static constexpr Seconds lifetime = 6s;

    double figure_yscale = 1;
    double hop = 0;        ///< Pixels above its place.
    double star_burst = 1; ///< From 0 to 1 while the stars fly out.
    std::array<double, 4> twinkle{};

protected:
    void on_create() override;
    void on_user_event(int event) override;
    void on_draw_interface() override;

    void squash_and_hop();
};

/// The badge of a draw, on each column: the winner's hop without stars or sparkles.
class obj_reward_screen_drawer : public Kind<obj_reward_screen_drawer, obj_reward_screen_winner> {
private:
    void on_create() override;
    void on_user_event(int event) override;
    void on_draw_interface() override;
};

/// The loser's badge: a friendly face that rocks from side to side. It goes by itself after six seconds.
class obj_reward_screen_looser : public Kind<obj_reward_screen_looser> {
public:
    double angle = -15;

private:
    void on_create() override;
    void on_draw_interface() override;
};

/// The winner's medal at the end of the winner's name plate. It stays until the screen removes it.
class obj_winner_popup : public Kind<obj_winner_popup> {
public:
    /// As high as the plate it stands on, so that it keeps to it.
    static constexpr double full_scale = 0.42;

    double scale = 0;
    std::array<double, 4> twinkle{};

private:
    void on_create() override;
    void on_draw_interface() override;
};

/// A star that falls slowly across the interface and goes.
class gui_star_fall : public Kind<gui_star_fall> {
private:
    void on_create() override;
    void on_draw_interface() override;
};

} // namespace wb
