#pragma once

#include <optional>

// The first hour as the floors below the screens see it: the story, then Zavu's guided first house, and the guides who
// lead them (`screens/tutorial/`). The town's parts, the rewards and the games tell the gameplay tutorial when the
// learner has done their step and ask where it stands, and the dialogs send the guides away; the tutorial answers
// here, as the start-up does through its events in core/fwd.hpp.
namespace wb {

class _girls;
class gui_gameplay_tutorial;
class gui_gm_tutorial_confirm;
class gui_prologue;
class gui_tutorial_bg;

/// Events of `gui_gameplay_tutorial`; the town's parts send `advance` when the learner has done their step.
namespace tutorial_event {
enum Event { close = 0, advance = 1, set_up_state = 2, step_aside = 3, show_guide = 4, button_action = 6 };
} // namespace tutorial_event

/// Events of `_girls`, which shows and hides the three guides.
namespace guides_event {
enum Event { hide_zavu = 2, hide_dove = 3, hide_zar = 4, dismiss_all = 5 };
} // namespace guides_event

/// Events of `gui_prologue`; the screens it opens send `advance` when the learner has done their step.
namespace prologue_event {
enum Event { open_or_close = 0, build_slide = 1, button_action = 3, advance = 4, dramatic_animation = 6 };
} // namespace prologue_event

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
