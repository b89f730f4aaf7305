/*
 * Gives the rest of the game plain functions to start, steer and question the first hour's
 * windows, so that callers need not know their classes. Starting creates a window, steering sends
 * it an event, and the queries look up the live instance each time. Apart from the global
 * settingstutor flag, the state set here lives in those windows and in the camera.
 */
#include "screens/tutorial/tutorial.hpp"

#include "accounts/logout.hpp"
#include "core/globals.hpp"
#include "runtime/input.hpp"
#include "screens/tutorial/gui_gameplay_tutorial.hpp"
#include "screens/tutorial/gui_gm_tutorial_confirm.hpp"
#include "screens/tutorial/gui_prologue.hpp"
#include "screens/tutorial/gui_tutorial.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/cell.hpp"
#include "town/interaction/_room_view_controller.hpp"

#include <fmt/format.h>

namespace wb {
namespace {
constexpr int tutorial_layer = -177;
// A new town is small, and has to stay clear of the build menu.
constexpr double first_zoom = 0.45;
constexpr Vec2 first_centre = town_area.centre() + Vec2{0, 30};
constexpr Vec2 tutorial_question_place{640, 260};
constexpr int tutorial_question_layer = -152;
} // namespace

void start_gameplay_tutorial()
{
    create_instance_only_one<gui_gameplay_tutorial>(screen_centre.x, screen_centre.y, tutorial_layer);
}

void show_town_as_at_first()
{
    const auto camera = first<_room_view_controller>();
    if (!camera) return;
    // The two fields are only stored; the apply event after them makes the camera take them up, so
    // it has to come last.
    camera->centre = first_centre;
    camera->zoom_level = first_zoom;
    camera->user_event(_room_view_controller::apply);
}

void replay_gameplay_tutorial()
{
    Analytics_SendEvent("ShowTutorial", as_screen_view);
    Analytics_SendEvent("SettingHelpTutorialRePlay");
    // The global flag is raised before the window is created, so code that runs at its creation
    // can already read it. The mark below belongs to the window itself and can only be set once
    // that exists.
    global().settingstutor = true;
    start_gameplay_tutorial();
    the<gui_gameplay_tutorial>().call_from_settings = true;
}

void end_first_start_for_leaving_learner()
{
    // Both kinds are asked, since the learner may leave during the story or during the tutorial.
    // With neither open the loops do nothing.
    for (gui_prologue* prologue : all<gui_prologue>()) prologue->leave_with_learner();
    for (gui_gameplay_tutorial* tutorial : all<gui_gameplay_tutorial>()) tutorial->leave_with_learner();
}

bool tutorial_runs()
{
    return exists<gui_gameplay_tutorial>();
}

void tutorial_step_done()
{
    perform_event<gui_gameplay_tutorial>(tutorial_event::advance);
}

void tutorial_step_aside()
{
    perform_event<gui_gameplay_tutorial>(tutorial_event::step_aside);
}

void close_tutorial()
{
    perform_event<gui_gameplay_tutorial>(tutorial_event::close);
}

void ask_for_tutorial()
{
    create_instance_only_one<gui_gm_tutorial_confirm>(tutorial_question_place.x, tutorial_question_place.y,
                                                      tutorial_question_layer);
}

bool tutorial_question_shows()
{
    return exists<gui_gm_tutorial_confirm>();
}

bool prologue_runs()
{
    return exists<gui_prologue>();
}

Target tutorial_as_blocker()
{
    return Target::all<gui_gameplay_tutorial>();
}

Target tutorial_question_as_blocker()
{
    return Target::all<gui_gm_tutorial_confirm>();
}

void prologue_step_done()
{
    perform_event<gui_prologue>(prologue_event::advance);
}

bool intro_tour_shows()
{
    return exists<gui_tutorial_bg>();
}

// An empty result means that no tutorial is running, which is different from a tutorial at its
// first step.
std::optional<TutorialStep> tutorial_state()
{
    const auto tutorial = first<gui_gameplay_tutorial>();
    return tutorial ? std::optional(tutorial->tut_state) : std::nullopt;
}

bool tutorial_awaits(TutorialStep step)
{
    // An empty state equals no step, so without a tutorial the comparison fails first and the
    // instance is not looked up. A step that is still in transition does not count as awaited.
    return tutorial_state() == step && !the<gui_gameplay_tutorial>().state_transition;
}

bool tutorial_hand_shows()
{
    const auto tutorial = first<gui_gameplay_tutorial>();
    // Each part guards the next: there may be no tutorial, a tutorial without a spotlight, or a
    // spotlight that has no hand.
    return tutorial && tutorial->spotlight && tutorial->spotlight->hand;
}

void note_first_build()
{
    const auto tutorial = first<gui_gameplay_tutorial>();
    if (!tutorial) return;
    // The place is kept in town coordinates, so it can be turned into a screen position again
    // after the camera has moved. It is stored before the advance, so the next step already finds
    // it.
    tutorial->first_build = pointer().in(View::town);
    tutorial->user_event(tutorial_event::advance);
}

void report_first_hour_view(std::string_view name)
{
    Analytics_SendEvent(fmt::format("Show{}{}", global().prol_skip ? "ProlSkip" : "", name), as_screen_view);
}

namespace {

// Nothing here calls the function directly. This object hands it to the logout steps under
// first_start, and being at namespace scope it needs no call to set it up.
const LogoutSteps first_start_leaves{{LogoutStep::first_start, end_first_start_for_leaving_learner}};

} // namespace

} // namespace wb
