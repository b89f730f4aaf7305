/*
 * Drives the video browser as a learner would, against a local server whose videos table each test
 * fills. The usual path is to insert rows for the learner's level, open the selection, tap the
 * video tile, wait for the browser and then count or tap its buttons. Buttons are recognised by
 * their target, event and action rather than by their looks. Further tests cover a slow, a dropped
 * and an empty list, the size of the titles and a logout.
 */
#include "minigames/framework/selection/gui_mg_icon.hpp"
#include "minigames/framework/selection/gui_mg_select.hpp"
#include "minigames/framework/videos/gui_video_game.hpp"

#include "drive/virtual_device.hpp"
#include "local_server/database.hpp"
#include "player/_player.hpp"
#include "support/learner.hpp"
#include "support/minigame.hpp"
#include "ui/buttons/btn_parent.hpp"

#include <fmt/format.h>

#include <cmath>
#include <map>

namespace wb {
namespace {

// Rows must be inserted before the browser opens, since the tests expect its list to hold them
// from the start.
class Videos : public OnlineMinigameTest {
protected:
    // Clip n runs 60 * n + 5 seconds, so that each has a length of its own: clip 3 lasts 185
    // seconds, which the browser shows as 3:05.
    void add_videos(int count)
    {
        const _player& player = the<_player>();
        const std::string level = video_level_label(player.cur_cefr_level, player.cur_cefr_sub_level);
        for (int n = 1; n <= count; ++n)
            server.db().run("INSERT INTO videos VALUES (?, ?, ?, ?)",
                            {level, fmt::format("https://videos.example/watch?v=clip{}", n),
                             fmt::format("Clip number {} about the farm and its animals", n), 60 * n + 5});
    }

    /// The tap lets time pass, in which the tiles may go: the tile is found first.
    void tap_video_tile()
    {
        // Keeps the tile's id in a Ref rather than its pointer, because a Ref can tell when its
        // object has gone.
        Ref<> video;
        for (gui_mg_icon* tile : all<gui_mg_icon>())
            if (tile->mg_id == video_tile) video = Ref<>(tile->id);
        ASSERT_TRUE(video) << "no video tile";
        drive.tap(video);
    }

    // Returns once the browser exists and its closed flag is clear, and a further 1.5 seconds have
    // passed for the page to settle.
    Ref<gui_video_game> open_videos()
    {
        open_selection(drive);
        tap_video_tile();
        drive.until([] { return exists<gui_video_game>() && !the<gui_video_game>().closed; }, "the videos");
        drive.wait(1.5s);
        return first<gui_video_game>();
    }

    // Covers the close button as well as the two page arrows, as they share the event act and
    // differ in their action.
    void tap_arrow(gui_video_game::Action action)
    {
        // Returns at the first match, so the loop never goes on over buttons that the tap may have
        // removed.
        for (btn_parent* button : all<btn_parent>())
            if (button->_target.first() == first<gui_video_game>().get() && button->action_id == action &&
                button->_target_event == gui_video_game::act)
                return drive.tap(Ref<>(button->id));
        FAIL() << "no arrow " << action;
    }

    // Counts instead of answering yes or no, so that a button built twice shows up as 2.
    int arrows(gui_video_game::Action action)
    {
        int found = 0;
        for (btn_parent* button : all<btn_parent>())
            found += button->_target.first() == first<gui_video_game>().get() && button->action_id == action &&
                     button->_target_event == gui_video_game::act;
        return found;
    }

    // Thumbnails raise play where the arrows raise act, which keeps the two counts apart.
    int thumbnails() const
    {
        int found = 0;
        for (btn_parent* button : all<btn_parent>())
            found += button->_target.first() == first<gui_video_game>().get() &&
                     button->_target_event == gui_video_game::play;
        return found;
    }
};

// The label follows the level and the step together: level 1 gives "Pre-A.1" at step 1 but "A" at
// step 3.
TEST(VideoLevels, FollowTheLearnersStep)
{
    const std::tuple<int, int, std::string> cases[] = {
        {0, 0, "A"},    {1, 1, "Pre-A.1"}, {1, 3, "A"},    {2, 0, "A1.1"},
        {2, 2, "A1.2"}, {4, 5, "B1.3"},    {6, 3, "C1.2"}, {7, 1, "Pre-A"},
    };
    for (const auto& [level, sub_level, label] : cases)
        EXPECT_EQ(video_level_label(level, sub_level), label) << level << "." << sub_level;
}

// At six to a page, 14 videos fall into pages of 6, 6 and 2. The first page has no way back, the
// last no way on, and the middle one has both arrows.
TEST_F(Videos, FourteenVideosMakeThreePagesAndATapOpensOneInTheBrowser)
{
    add_videos(14);
    const Ref<gui_video_game> browser = open_videos();
    EXPECT_EQ(thumbnails(), 6);
    EXPECT_EQ(arrows(gui_video_game::next_page), 1);
    EXPECT_EQ(arrows(gui_video_game::previous_page), 0);
    drive.shot("videos.png");

    // Action ids count from 0, so 2 is the third thumbnail, which opens clip3.
    for (btn_parent* button : all<btn_parent>())
        if (button->_target_event == gui_video_game::play && button->action_id == 2) {
            drive.tap(Ref<>(button->id));
            // The tap lets time pass, in which the buttons may change, so the loop must not go on.
            break;
        }
    ASSERT_EQ(drive.device().opened_urls.size(), 1u);
    EXPECT_EQ(drive.device().opened_urls.front(), "https://videos.example/watch?v=clip3");
    EXPECT_EQ(browser->videos[2].id, "clip3");
    EXPECT_EQ(browser->videos[2].running_time, "3:05");

    tap_arrow(gui_video_game::next_page);
    drive.wait(1.5s);
    EXPECT_EQ(thumbnails(), 6);
    EXPECT_EQ(arrows(gui_video_game::next_page), 1);
    EXPECT_EQ(arrows(gui_video_game::previous_page), 1);
    tap_arrow(gui_video_game::next_page);
    drive.wait(1.5s);
    EXPECT_EQ(thumbnails(), 2);
    EXPECT_EQ(arrows(gui_video_game::next_page), 0);
    EXPECT_EQ(arrows(gui_video_game::previous_page), 1);
    drive.shot("videos_last_page.png");
    tap_arrow(gui_video_game::previous_page);
    drive.wait(1.5s);
    EXPECT_EQ(browser->curr_page, 2);
    // Going back from the third page lands on the second, which holds the indices 6 to 11; the
    // index stands at its last video.
    EXPECT_EQ(browser->cur_video_index, 11);

    drive.key(Key::back);
    drive.gone<gui_video_game>();
    drive.until([] { return exists<gui_mg_select>() && !the<gui_mg_select>().closed; }, "the selection");
}

// The close button is present before it works. A tap while can_close is still false does nothing
// and is not remembered: the browser is still open over a second later, and a second tap is
// needed.
TEST_F(Videos, SixVideosNeedNoArrowsAndTheCloseButtonWaitsASecond)
{
    add_videos(6);
    // The late reply makes the browser wait for its list, so the second's wait of the close button
    // is seen to run on after the videos are there.
    server.misbehave("getYoutubeClassifier.php", {.delay = std::chrono::seconds(1)});
    open_selection(drive);
    tap_video_tile();
    drive.until([] { return exists<gui_video_game>() && !the<gui_video_game>().closed; }, "the videos");
    drive.wait(0.7s);
    EXPECT_EQ(thumbnails(), 6);
    EXPECT_FALSE(the<gui_video_game>().can_close);
    tap_arrow(gui_video_game::close);
    drive.wait(0.1s);
    EXPECT_FALSE(the<gui_video_game>().closed);
    drive.wait(1s);
    EXPECT_EQ(arrows(gui_video_game::next_page) + arrows(gui_video_game::previous_page), 0);
    tap_arrow(gui_video_game::close);
    drive.gone<gui_video_game>();
}

// The browser must still be there after 9 seconds and be gone within 3 more, which brackets the
// ten-second limit.
TEST_F(Videos, WithoutAListTheBrowserGivesUpAfterTenSeconds)
{
    server.misbehave("getYoutubeClassifier.php", {.kind = Mischief::drop});
    open_selection(drive);
    tap_video_tile();
    // Waits for the browser to exist and nothing more, as no list will arrive to fill it.
    drive.until<gui_video_game>();
    drive.wait(9s);
    EXPECT_TRUE(exists<gui_video_game>());
    drive.gone<gui_video_game>(3s);
    drive.until([] { return exists<gui_mg_select>() && !the<gui_mg_select>().closed; }, "the selection");
}

// A page's titles are set at one size, the largest at which the longest fits on two lines, so that a short title
// does not stand out in larger letters than its neighbours.
TEST_F(Videos, TheTitlesOfAPageShareOneSize)
{
    const _player& player = the<_player>();
    const std::string level = video_level_label(player.cur_cefr_level, player.cur_cefr_sub_level);
    const std::string titles[] = {"Cats", "The farm and the animals that live there",
                                  "The farmer, his red tractor, the cows, the sheep and the hens in the yard"};
    // The three titles are of very different lengths, so sizing each by itself would give them
    // different letters.
    for (int n = 0; n < 3; ++n)
        server.db().run("INSERT INTO videos VALUES (?, ?, ?, ?)",
                        {level, fmt::format("https://videos.example/watch?v=t{}", n), titles[n], 60});
    open_videos();
    drive.shot("videos_titles.png");
    std::map<std::string, Rect> areas;
    for (const Label& label : drive.labels())
        for (const std::string& title : titles)
            if (label.text == title) areas[title] = label.area;
    // Each title must be found before its area is used, as a missing one would leave the division
    // below without a height.
    ASSERT_EQ(areas.size(), 3u) << drive.dump();
    // Each title's height is a whole number of the short title's lines: all three are set at one size.
    const double line = areas[titles[0]].height;
    for (const std::string& title : titles) {
        const double lines = areas[title].height / line;
        // With a line of 30, heights of 60 or 62 pass as 2 and 2.07 lines, while 70 fails at 2.33:
        // such a title is set in another size.
        EXPECT_NEAR(lines, std::round(lines), 0.08) << title << ": " << areas[title].height << " against " << line;
    }
    EXPECT_GE(std::round(areas[titles[1]].height / line), 2) << "a long title wraps";
}

// The browser taken down by a logout leads back to no selection: nothing of the learner's play opens over the front
// door.
TEST_F(Videos, ALogoutTakesTheBrowserDownWithoutOpeningTheSelection)
{
    add_videos(3);
    open_videos();
    log_out(drive);
    // Leaves time for a selection that opens late to appear before the checks.
    drive.wait(3s);
    EXPECT_FALSE(exists<gui_video_game>());
    EXPECT_FALSE(exists<gui_mg_select>());
}

// The one row belongs to a level that no learner has, so the table is not empty but the learner's
// list is. The browser still opens and can be closed.
TEST_F(Videos, AnEmptyListShowsAnEmptyBrowser)
{
    server.db().run("INSERT INTO videos VALUES ('nowhere', 'https://videos.example/watch?v=x', 'x', 1)");
    EXPECT_TRUE(open_videos()->videos.empty());
    EXPECT_EQ(thumbnails(), 0);
    drive.shot("videos_empty.png");
    tap_arrow(gui_video_game::close);
    drive.gone<gui_video_game>();
}

} // namespace
} // namespace wb
