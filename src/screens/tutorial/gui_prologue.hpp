#pragma once

#include "runtime/object.hpp"
#include "ui/panels/widgets.hpp"

#include "screens/tutorial/fwd.hpp"
#include <optional>
#include <string>

namespace wb {

/// The story that a new learner sees first. A professor tells it in slides; on the way it steps aside for the placement
/// game and for the naming of mayor and town, and at its end it reveals the town and offers the starting funds.
class gui_prologue : public Kind<gui_prologue> {
public:
    using enum prologue_event::Event;
    enum Action { skip = 0, next = 1 };
    enum Slide : int { island = 0, secret = 1, new_mayor = 2, key = 3, building_day = 4, town = 5 };

    Slide ui_state = island;
    bool resumed = false; ///< Opened at the next start, where the learner left it.
    bool use_skip = true;
    bool unskipable = false; ///< It ends without its last slide.

    /// Ends with the learner who leaves: her place in the story stays stored for her return, and nothing is given.
    void leave_with_learner();

    /// Where the speaker's picture shows; none while the speaker is away.
    std::optional<Rect> speaker_area() const;

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_step() override;
    void on_global_release() override;
    void on_draw_interface() override;

    void wait_for_packages();
    void build();
    void load_slide();
    void show();
    void add_buttons();
    void hide(bool despawn_all);
    Vec2 speaker_place() const;
    Look speaker_look() const;
    void go_on();
    void step_aside();
    void take_next();
    void take_skip();
    void ask_names();
    void watch_placement_game();
    void play_animation();
    void show_animation_frame(int frame);
    void fade(double& field, double value, Seconds delay = 0s);

    bool closed = true;
    bool left_with_learner = false;
    bool awaits_tap = false;
    bool call_from_prolog_skip = false;
    bool asked_for_packages = false;
    int step_count = 1;
    int skip_from = 0;
    DelayedCall slide_change;
    DelayedCall buttons_due;
    DelayedCall hint_due;
    Widgets widgets;
    Ref<> skip_button;

    std::string text;
    Sprite speaker;
    Sprite illustration;
    Sprite animation; ///< The frame on show.

    // Each runs from 0 to 1 as its part comes, and back.
    double dimming = 0;
    double speaker_in = 0;
    double panel_in = 0;
    double illustration_in = 0;
    double box_in = 0;
    double text_in = 0;
    double animation_in = 0;
    double veil = 0;
};

} // namespace wb
