/*
 * Plays the explore window on simulated devices that share one test server. A town found there can
 * be visited, an empty answer shows a line instead of tiles, and without a connection a dialog
 * comes up in the window's place. other_learner first puts a second town on the server; the test's
 * own driver then starts at a later time, and open takes it from the town to the window with its
 * tiles.
 */
#include "screens/social/friends/gui_explore.hpp"

#include "core/globals.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "support/learner.hpp"
#include "town/interaction/hud/gui_playername.hpp"
#include "town/interaction/row/default_buttons.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"

#include <gtest/gtest.h>

namespace wb {
namespace {

class Explore : public OnlineTest {
protected:
    /// Another learner, with a town of her own on the same server.
    UserId other_learner(const std::string& mayor, const std::string& town)
    {
        Driver other{online()};
        other.skip_time(60s); // A guest's address is made from the time.
        start_in_town(other, {.mayor = mayor, .town = town});
        other.wait(8s);
        // Read while this learner's game still runs. The driver ends with the method, and the test
        // goes on with what the server keeps of her town.
        return the<_player>().iUID;
    }

    // Needs another town on the server, since the wait for tiles cannot end on an empty answer.
    void open(Driver& drive)
    {
        drive.game();
        drive.until<obj_context_explore>();
        drive.wait(1s);
        drive.shot("explore_button.png");
        drive.tap<obj_context_explore>();
        drive.until<gui_explore>();
        drive.until([] { return !the<gui_explore>().tiles.empty(); }, "the towns");
        drive.wait(1.5s);
    }
};

TEST_F(Explore, ALearnerFindsAnotherTownAndVisitsIt)
{
    const UserId leo = other_learner("Leo", "Lion Bay");
    Driver drive{online()};
    // Later than the 60s in other_learner, so that the two guests get different addresses and
    // count as two players.
    drive.skip_time(120s);
    start_in_town(drive);
    const UserId me = the<_player>().iUID;

    open(drive);
    ASSERT_EQ(the<gui_explore>().tiles.size(), 1u) << "only the other learner, never the learner herself";
    const auto tile = the<gui_explore>().tiles.front();
    EXPECT_EQ(tile->iUID, leo);
    EXPECT_FALSE(the<gui_explore>().no_towns);
    // The id can be compared at once, but the names are looked for only after the tile has loaded.
    drive.until([&] { return tile->loaded; }, "Leo's card");
    EXPECT_TRUE(drive.shows("Leo"));
    EXPECT_TRUE(drive.shows("Lion Bay"));
    drive.shot("explore.png");

    drive.tap(Ref<>(tile));
    drive.until([] { return global().is_visitor; }, "the visit");
    EXPECT_FALSE(exists<gui_explore>());
    EXPECT_EQ(the<gui_playername>().sVisitingChatName, "Leo");
    drive.wait(3s);
    drive.shot("visiting.png");
    // A visit changes the town on screen, not the player: _player keeps the id read before the
    // window was opened.
    EXPECT_NE(the<_player>().iUID, leo);
    EXPECT_EQ(the<_player>().iUID, me);
}

TEST_F(Explore, WithNoOtherTownItShowsNoRowsButALineThatNobodyIsThereYet)
{
    Driver drive{online()};
    start_in_town(drive);
    drive.game();
    drive.until<obj_context_explore>();
    drive.wait(1s);
    drive.tap<obj_context_explore>();
    drive.until<gui_explore>();
    // Empty tiles alone would not tell an empty answer from one still on its way.
    drive.until([] { return the<gui_explore>().no_towns; }, "the empty answer");
    drive.wait(1.5s);
    drive.shot("explore_empty.png");
    EXPECT_TRUE(the<gui_explore>().tiles.empty());
    EXPECT_TRUE(drive.shows(localizedString("nobody_to_explore"))) << drive.dump();
}

TEST_F(Explore, TheBackKeyClosesItAndOfflineItSaysTheInternetIsNeeded)
{
    other_learner("Leo", "Lion Bay");
    Driver drive{online()};
    drive.skip_time(120s);
    start_in_town(drive);
    open(drive);
    drive.key(Key::back);
    drive.gone<gui_explore>();

    drive.set_online(false);
    drive.wait(1s);
    // Raised directly, without the button, after the first window has gone; the check at the end
    // can then only find a newly opened one.
    scp_delayed_context(context_action::explore);
    drive.until<p_gui_user_confirm>();
    drive.wait(1.5s);
    drive.shot("explore_offline.png");
    EXPECT_TRUE(drive.shows("This needs the internet. Please connect and try again."));
    EXPECT_FALSE(exists<gui_explore>());
}

} // namespace
} // namespace wb
