#pragma once

#include "runtime/ref.hpp"

#include <optional>

// The first hour as the floors below the screens see it: the story, then Zavu's guided first house, and the guides who
// lead them (`screens/tutorial/`). The town's parts, the rewards and the games tell the gameplay tutorial when the
// learner has done their step and ask where it stands, and the dialogs send the guides away, all through the
// functions here, which the tutorial defines; none of them names its windows.
namespace wb {

class _girls;

/// Events of `_girls`, which shows and hides the three guides.
namespace guides_event {
enum Event { hide_zavu = 2, hide_dove = 3, hide_zar = 4, dismiss_all = 5 };
} // namespace guides_event

/// What the gameplay tutorial waits for. Each step it advances goes on to the next; past the last, it leaves.
namespace tutorial_step {
enum Step : int {
    not_started = -1, ///< Until its first advance.
    build = 0,
    pick_card = 1,
    place_building = 2,
    confirm_building = 3,
    finish_now = 4,
    level_up = 5,
    cards = 6,
    last_hint = 7,
    learn = 8,
};
} // namespace tutorial_step
using TutorialStep = tutorial_step::Step;

/// Whether the gameplay tutorial runs.
bool tutorial_runs();
/// The learner has done the step that the gameplay tutorial waits for: it goes on to the next.
void tutorial_step_done();
/// The gameplay tutorial's guide and box slide away, for a window that comes over them.
void tutorial_step_aside();
/// Ends the gameplay tutorial, as when the learner leaves it for the games.
void close_tutorial();
/// Asks a new mayor whether she wants to be shown her town, once her starting fund is paid.
void ask_for_tutorial();
/// Whether that question stands: the town's controls and clocks wait for its answer.
bool tutorial_question_shows();
/// Whether the story runs, from the island to the town's naming.
bool prologue_runs();
/// The learner has done the step that the story waits for: it goes on to the next.
void prologue_step_done();
/// The gameplay tutorial, and its question, as what a button waits behind (`btn_parent::ignore_click_arr`).
Target tutorial_as_blocker();
Target tutorial_question_as_blocker();

/// The gameplay tutorial's step, while it exists.
std::optional<TutorialStep> tutorial_state();
/// Whether it is at that step and not on its way to the next.
bool tutorial_awaits(TutorialStep step);
/// Whether the gameplay tutorial's tapping hand points at a control now, so that no other hand may point beside it.
bool tutorial_hand_shows();
/// Whether the tour of the town stands, whose cover dims the town to show one part of the screen at a time.
bool intro_tour_shows();
/// Whether Zavu greets a new guest in her town, over the town dimmed.
bool guest_greeting_shows();
/// Goes on from the placing step, and remembers the spot under the pointer.
void note_first_build();

/// Opens the story again where a learner who quit left it: the naming, or the slides after it.
void resume_first_start();

/// Stops every dialog of the guides without its callback and sends them away.
void send_guides_away();

/// Hides the guides at once.
void reset_guides();

/// Whether taps may skip the guides' lines.
void allow_guide_skips(bool allowed);

} // namespace wb
