#pragma once

#include "screens/tutorial/guides/guides.hpp"
#include "screens/tutorial/guides/p_girl.hpp"

#include "screens/tutorial/fwd.hpp"
#include <map>

namespace wb {

/// Zavu stands on the left. She keeps one pose through a dialog, and the intro tutorial moves her about its box.
class obj_zavu : public Kind<obj_zavu, p_girl> {
public:
    int zavu_pose = 0;

    // What a reset gives her.
    double default_xscale = 1;
    double default_yscale = 1;
    double default_y = 360;

    // With the bottom box.
    double the_x = 120; ///< The text starts 100 further right than this from her.
    double the_y = 0;
    double zavu_x = 0; ///< Shifts her picture.
    double box_x_pos = screen_centre.x;
    double not_speech_width = 550;

    Rect box_area() const override;

private:
    void on_create() override;
    void on_closing() override;
    void on_reset() override;
    Figure figure(Look pose) const override;
    Figure figure_at(double place_x, Look pose) const;
    Rect box_text_area() const override;

    Vec2 initial_place;
};

/// Dove stands on the right. When she has left, the town's buttons that waited for her come up.
class obj_dove : public Kind<obj_dove, p_girl> {
private:
    void on_create() override;
    void on_step() override;

    bool context_box_waits = false;
};

/// Zar stands on the right.
class obj_zar : public Kind<obj_zar, p_girl> {
private:
    void on_create() override;
};

/// Makes the three guides, and slides them in and out. Others use the functions of guides.hpp.
class _girls : public Kind<_girls> {
public:
    using enum guides_event::Event;

    static constexpr Seconds show_time = 0.45s;
    static constexpr Seconds hide_time = 0.45s;

    Ref<obj_zavu> zavu;
    Ref<obj_dove> dove;
    Ref<obj_zar> zar;
    double zavu_spc_sm = 275; ///< Where Zavu stands while she is smaller than life.

    void start_dialog(p_girl& guide, DialogScript script, const std::optional<Callback>& callback);

private:
    /// What is about to happen to a guide.
    struct Cues {
        DelayedCall reset;
        DelayedCall script;
    };

    void on_create() override;
    void on_user_event(int event) override;

    double shown_x(const p_girl& guide) const;
    void hide(Ref<p_girl> guide);
    void send_all_away();

    std::map<InstanceId, Cues> cues;
};

} // namespace wb
