#pragma once

#include "minigames/framework/window/p_gui_mg_parent.hpp"
#include "support/learner.hpp"

#include <map>

namespace wb {

/// Gives the learner in the town the result of a placement game, without its rewards and popups.
void place_learner(Driver& drive, int level = 1);

/// Taps the learn button and waits for the tiles.
void open_selection(Driver& drive);

/// From the selection, or from the town through it: scrolls to the game's tile, taps it and waits until the window has
/// opened. The learner's level must show the game; levels 3 and up show all.
Ref<p_gui_mg_parent> open_minigame(Driver& drive, int mg);

/// Opens the selection and taps the game's tile, scrolling to it first.
void tap_minigame_tile(Driver& drive, int mg);

/// Waits for the window of a game that is starting to have opened.
Ref<p_gui_mg_parent> reach_minigame(Driver& drive);

/// After a game's last round: turns the reward cards and waits for the result screen's buttons.
void reach_result_buttons(Driver& drive);

/// Taps the quit button and says yes; or taps the result screen's finish. Both wait for the selection's tiles.
void quit_minigame(Driver& drive);
void finish_minigame(Driver& drive);

/// Closes the selection and lets the town come to rest.
void close_selection(Driver& drive);

/// What the town holds while nothing is open, to compare after a game: `TownBaseline before(drive); ...;
/// EXPECT_EQ(before.leftovers(), "");`.
class TownBaseline {
public:
    explicit TownBaseline(Driver& drive);

    /// Names the instances, delayed calls and tweens that there are more of than before; "" when all is back.
    /// Notifications, buffs, the tax ribbon, emotes and the hinting hand are left out.
    std::string leftovers() const;

private:
    using Census = std::map<std::string, int>;

    Census take_census() const;

    Driver& drive;
    Census before;
};

/// A test that begins in the town with a placed learner, offline.
class MinigameTest : public TownTest {
protected:
    explicit MinigameTest(int level = 1) { place_learner(drive, level); }
};

class OnlineMinigameTest : public OnlineTownTest {
protected:
    explicit OnlineMinigameTest(int level = 1) { place_learner(drive, level); }
};

} // namespace wb
