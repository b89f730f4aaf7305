#pragma once

#include "runtime/object.hpp"
#include "screens/tutorial/tutorial.hpp"
#include "screens/tutorial/tutorial_spotlight.hpp"

#include "screens/tutorial/fwd.hpp"
#include <optional>
#include <string>

namespace wb {

/// Leads the learner through a first build, a level-up and its cards to the learn button. It darkens all but the one
/// control to use next, and Zavu explains. The town's parts ask it to advance when the learner has done their step.
class gui_gameplay_tutorial : public Kind<gui_gameplay_tutorial> {
public:
    using enum tutorial_event::Event;
    enum Action { next = 0, back = 1 };

    TutorialStep tut_state = tutorial_step::not_started;
    bool state_transition = false;
    bool call_from_settings = false;
    Vec2 first_build; ///< Where in the town the learner put the building.
    std::optional<Spotlight> spotlight;

    /// Ends with the learner who leaves the town, without a word and without counting as finished.
    void leave_with_learner();

    /// Where Zavu's picture shows, and where her box does; none while they are away.
    std::optional<Rect> guide_area() const;
    std::optional<Rect> box_area() const;

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_step() override;
    void on_draw_interface() override;

    void request_advance();
    void set_up();
    void explain(const char* text_key, int pose);
    void watch_building();
    void give_level();
    void offer_last_hint();
    void show_learn_button();
    void leave();
    void slide(double& part, double goal, Seconds delay = 0s);
    void draw_cover();
    Vec2 guide_place() const;
    Look guide_look() const;

    bool closed = false;
    bool left_with_learner = false;
    Seconds open_time = 0.2s;
    std::string tut_text;
    int zavu_index = 0;
    Ref<> btn_next;
    Ref<> btn_back_tut;

    double fade_alpha = 0;
    double girl_in = 0; ///< This and the next run from 0 to 1 as Zavu and her box come, and back.
    double box_in = 0;
    Surface cover;
    std::optional<Spotlight> hole_in_cover;
};

} // namespace wb
