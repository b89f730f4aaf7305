/*
 * Plays the town through a driver and checks what its corner, its action row and its camera show
 * and do. The tests write the player's state directly, let game time pass, and read texts,
 * positions or pictures back from the running game. Those of the town at rest share one rule: what
 * moves by itself may change only on frames where since_ambient_step() is zero. Two of them gather
 * their evidence with watch_pictures, while the ribbon's test compares its pose frame by frame.
 * Names are compared as pixels of decoded screenshots, and the camera by the rectangle of town it
 * shows.
 */
#include "core/globals.hpp"
#include "drive/scratch_folder.hpp"
#include "platform/bitmap.hpp"
#include "platform/files.hpp"
#include "player/_player.hpp"
#include "player/currencies.hpp"
#include "player/tax_clock.hpp"
#include "rewards/fwd.hpp"
#include "rewards/notifications/_notification.hpp"
#include "runtime/engine/game.hpp"
#include "runtime/tween.hpp"
#include "support/learner.hpp"
#include "town/interaction/_room_view_controller.hpp"
#include "town/interaction/gui_context_box.hpp"
#include "town/interaction/hud/gui_quick_profile_data.hpp"
#include "town/interaction/hud/gui_tax_button.hpp"
#include "town/interaction/hud/indicators.hpp"
#include "town/interaction/hud/virtual_controls.hpp"
#include "town/interaction/row/_idle_context.hpp"
#include "town/interaction/row/default_buttons.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace wb {
namespace {

using Camera = _room_view_controller;
using Hud = TownTest;
using TownCamera = TownTest;

TEST(Countdowns, ReadAndFill)
{
    EXPECT_EQ(countdown_text(45s), "0m 45s");
    EXPECT_EQ(countdown_text(86400s), "24h 00m 00s");
    // Exactly a day still reads in hours; one second more changes to the form with days, which
    // leaves the seconds out.
    EXPECT_EQ(countdown_text(86401s), "1d:0h:00m");
    EXPECT_EQ(countdown_text(48h + 5h + 7min), "2d:5h:07m");
    EXPECT_EQ(countdown_share(60s, 60s), 1);
    // 0.75 is 90 / 120: time beyond one length is measured against two whole lengths.
    EXPECT_EQ(countdown_share(90s, 60s), 0.75);
    // A length of zero gives a share of 0 instead of a division by zero.
    EXPECT_EQ(countdown_share(90s, 0s), 0);
}

TEST_F(Hud, ShowsThePlayerAndTheRunningBuffs)
{
    scp_player_add_cash(1234567);
    scp_player_add_xp(60);
    Buffs& buffs = the<_player>().buff_detail;
    // Duration and maximum are set alike, so both buffs start at their full length. The refresh
    // has to follow these direct writes.
    buffs.xp_multiplier.duration = buffs.xp_multiplier.duration_max = 3;
    buffs.happines_surge.duration = buffs.happines_surge.duration_max = 200;
    perform_event<gui_buff>(gui_buff::refresh);
    drive.wait(2s);
    drive.shot("hud.png");
    for (const char* text : {"Sun Town", "Mia", "lvl 1", "1,234,567"}) EXPECT_TRUE(drive.shows(text)) << text;
    const Seconds batch_left = the<_player>().sTaxTimer.time_left();
    const Seconds batch = Seconds(the<_player>().iTaxBatchTimer);
    EXPECT_TRUE(drive.shows(countdown_text(countdown_seconds(batch_left, batch))));
    // The second clock spans three batches: with 40 s left of a 60 s batch it has 40 + 2 * 60 =
    // 160 s of 180 s to go.
    EXPECT_TRUE(drive.shows(countdown_text(countdown_seconds(batch_left + 2 * batch, 3 * batch))));

    drive.tap<btn_expand_contract>();
    drive.wait(0.5s);
    drive.shot("quick_profile.png");
    EXPECT_TRUE(drive.shows(to_text(the<_player>().iHappy) + "%"));

    drive.run_script("action 123 \"77-3\"\nuntil \"+3\" 1\nwait 2");
    EXPECT_FALSE(the<gui_quick_profile_data>().closing) << "the default row closes it";

    drive.tap<btn_buff>(2);
    drive.until<gui_buff_details>(2s);
}

/// The new pictures that the town at rest draws over the span, and those of them drawn between the ambient steps.
struct PicturesAtRest {
    int pictures = 0;
    // The frame counts of those pictures that were drawn while since_ambient_step() was not zero;
    // empty when the rule was kept.
    std::vector<std::int64_t> off_step;
};

// Compares the canvas's draw list with the last different one on each timed frame, so a frame that
// redraws the same picture counts for nothing. The wait is what runs the frames; the callback only
// observes them.
PicturesAtRest watch_pictures(Driver& drive, Seconds span)
{
    const Canvas& canvas = drive.game().canvas;
    std::optional<DrawList> last;
    PicturesAtRest seen;
    drive.time_frames([&](Seconds) {
        // The first frame drawn catches up with those that were not.
        if (last && canvas.picture() == *last) return;
        // The first picture has nothing to be compared with. It becomes the baseline and is left
        // out of both results.
        const bool is_first = !last;
        last = canvas.picture();
        if (is_first) return;
        ++seen.pictures;
        if (since_ambient_step() != 0s) seen.off_step.push_back(frame_count());
    });
    drive.wait(span);
    // The callback holds references to this function's locals, so it must be unhooked before they
    // go out of scope.
    drive.time_frames(nullptr);
    return seen;
}

TEST(HudAtRest, TheClockTicksOnTheFramesThatTheAmbientAnimationsMoveOn)
{
#ifdef __SANITIZE_ADDRESS__
    // Covers allocations made until the end of the test, so it has to be declared before the
    // driver that starts the graphics.
    __lsan::ScopedDisabler graphics_drivers_leak;
#endif
    // Declared before the driver and therefore destroyed after it: the folder outlives whatever
    // writes into it.
    const ScratchFolder shots;
    Driver drive{{.shots = shots.path()}};
    start_in_town(drive);
    drive.wait(2s);
    const PicturesAtRest seen = watch_pictures(drive, 4s);
    EXPECT_TRUE(drive.shows(countdown_text(
        countdown_seconds(the<_player>().sTaxTimer.time_left(), Seconds(the<_player>().iTaxBatchTimer)))));
    // Without this lower bound a frozen clock would pass, since it draws no picture off the steps
    // either.
    EXPECT_GE(seen.pictures, 4) << "the clock ticks every second";
    EXPECT_EQ(seen.off_step, std::vector<std::int64_t>{}) << "frames drawn between the ambient steps";
}

TEST(HudAtRest, TheHintHandBobsOnTheFramesThatTheAmbientAnimationsMoveOn)
{
#ifdef __SANITIZE_ADDRESS__
    __lsan::ScopedDisabler graphics_drivers_leak;
#endif
    const ScratchFolder shots;
    Driver drive{{.shots = shots.path()}};
    start_in_town(drive);
    drive.wait(2s);
    // A learner who has played the placement game and has nothing to be told, whose notifications would take the hand.
    the<_player>().b_current_play_eval = 1;
    for (auto& [key, available] : the<_notification>().notif_state) available = false;
    destroy_all<p_notification_button>();
    gui_context_box& box = the<gui_context_box>();
    box.edu_clicked = false;
    // Has to come after the flags and buttons above are cleared, so that the row is brought for
    // the state they leave.
    box.bring_default_row();
    drive.wait(1s);
    ASSERT_TRUE(box.hint_pointer) << "a learner with few stars is shown the learn button";
    const PicturesAtRest seen = watch_pictures(drive, 2s);
    drive.shot("hint_hand.png");
    EXPECT_GE(seen.pictures, 10) << "the hand moves a few steps a second";
    EXPECT_EQ(seen.off_step, std::vector<std::int64_t>{}) << "frames drawn between the ambient steps";
}

// Taxes fall due mostly while nobody plays, and the ribbon that waits for them bobs for as long as it waits.
TEST(HudAtRest, TheTaxRibbonRisesAndBobsOnTheFramesThatTheAmbientAnimationsMoveOn)
{
    Driver drive;
    start_in_town(drive);
    const Object& ribbon = *drive.until<gui_tax_button>(120s);
    // Position, scale and opacity together, so that growing or fading in between two steps is
    // caught as well as moving.
    const auto pose = [&ribbon] { return std::array{ribbon.bounds().y, ribbon.image_xscale, ribbon.image_alpha}; };
    std::vector<double> tops;
    std::vector<std::int64_t> off_step;
    for (int frame = 0; frame < frames_in(9s); ++frame) {
        const auto before = pose();
        drive.step();
        tops.push_back(ribbon.bounds().y);
        // The pose is taken on both sides of a single step, which ties a change to that very
        // frame. The number kept is the loop's own, counted from the ribbon's arrival.
        if (pose() != before && since_ambient_step() != 0s) off_step.push_back(frame);
    }
    EXPECT_EQ(off_step, std::vector<std::int64_t>{}) << "frames after it came in which it moved between the steps";
    EXPECT_EQ(ribbon.image_alpha, 1);
    // Only the last 5 of the 9 seconds count, so that the rise at the start is not taken for
    // bobbing. The smallest y is the highest place, as y grows downwards.
    const auto [highest, lowest] = std::ranges::minmax(std::span(tops).last(frames_in(5s)));
    EXPECT_GT(lowest - highest, 20) << "it did not bob";
}

// Telugu and Burmese hang letters deep under the town's name and set vowels high over the mayor's name below it: the
// two names keep apart in every script.
TEST(HudNames, TheTownsAndTheMayorsNamesDoNotTouch)
{
#ifdef __SANITIZE_ADDRESS__
    __lsan::ScopedDisabler graphics_drivers_leak;
#endif
    const ScratchFolder shots;
    Driver drive{{.shots = shots.path()}};
    start_in_town(drive);
    _player& player = the<_player>();
    const auto shoot = [&](const std::string& town, const std::string& mayor) {
        player.s_curent_acc_city = town;
        player.s_curent_acc_chat = mayor;
        drive.wait(0.5s);
        drive.shot("names.png");
        return decode_bitmap(read_file(shots.path() / "names.png").value()).value();
    };
    // The card without names is the baseline: whatever differs from it later is taken for a
    // letter.
    const Bitmap bare = shoot("", "");
    // The rows of the player's card in which a name is drawn.
    const auto rows_of = [&](const Bitmap& named) {
        // Rows are visited from the top and each is noted once, as the break leaves it at its
        // first differing pixel. The list is thus ascending: its front is the name's top and its
        // back its bottom.
        std::vector<int> rows;
        for (int y = 0; y < 150; ++y)
            for (int x = 100; x < 300; ++x)
                if (named.at(x, y).red != bare.at(x, y).red || named.at(x, y).blue != bare.at(x, y).blue) {
                    rows.push_back(y);
                    break;
                }
        return rows;
    };
    const std::pair<std::string, std::string> names[] = {
        {"Sun Town", "Mayor Mia"}, {"မြို့ 5", "မြို့တော်ဝန် 10"}, {"సూర్య పట్టణం", "మేయర్ శ్రీ"}, {"सूर्य नगर", "मेयर श्री"}};
    for (const auto& [town_name, mayor_name] : names) {
        // Each name is drawn alone, so that a row both would reach shows up in both lists. A town
        // ending in row 60 passes with a mayor starting in row 61 and fails with one starting in
        // row 60.
        const std::vector<int> town = rows_of(shoot(town_name, ""));
        const std::vector<int> mayor = rows_of(shoot("", mayor_name));
        // Must end the test when it fails, because back() and front() below may not be called on
        // an empty list.
        ASSERT_FALSE(town.empty() || mayor.empty()) << "both names are drawn";
        EXPECT_LT(town.back(), mayor.front()) << town_name << " reaches into " << mayor_name;
    }
}

TEST_F(Hud, TheTaxCountdownReadsItsLastSecondAndStartsAgainAtItsLength)
{
    _player& player = the<_player>();
    player.iTaxBatchTimer = 5;
    // The clock is stopped and started again after the new length is written, so that the running
    // batch is 5 s long too.
    stop_tax_clock(player);
    start_tax_clock(player);
    // With less than half a second left the text still says one second: the countdown rounds up,
    // and 0 is not shown before the batch is over.
    drive.until([&] { return player.sTaxTimer.time_left() < 0.5s; }, "the last second", 6s);
    EXPECT_TRUE(drive.shows("0m 01s"));
    EXPECT_FALSE(drive.shows("0m 00s")) << "nothing is due yet";
    drive.until([&] { return player.sTaxTimer.time_left() > 4.9s; }, "the next batch", 2s);
    EXPECT_TRUE(drive.shows("0m 05s"));
    EXPECT_FALSE(drive.shows("0m 06s"));
}

TEST_F(Hud, AButtonLeftAloneJumps)
{
    // The row may already hold a build button. Otherwise one is made with y = 640, the resting
    // height checked at the end.
    const auto button = exists<obj_context_build>() ? first<obj_context_build>() : create<obj_context_build>(1040, 640);
    perform_event<_idle_context>(_idle_context::refresh);
    // Shortens the wait for the jump to a second, after the refresh, so that the jump falls within
    // the 4 s allowed below.
    scp_change_timer_duration(button->timer_l, 1s);
    drive.until([&] { return button->y < 635; }, "the jump", 4s);
    drive.wait(3s);
    EXPECT_EQ(button->y, 640);
    EXPECT_LT(scp_timer_get_current_time_left(button->timer_s), 180s) << "the next jump is counted down";
}

TEST_F(TownCamera, PansAndZoomsWithinTheTownUnlessLocked)
{
    EXPECT_EQ(town_camera(), (Rect{448, 252, 1664, 936}));
    // The view moves against the finger: 120 px to the left must take its left edge from 448 past
    // 540.
    drive.drag({700, 200}, {580, 200});
    EXPECT_GT(town_camera().x, 540);
    // Far more wheel than needed, to show that zooming out stops at the whole town.
    drive.wheel(-20);
    EXPECT_EQ(town_camera(), town_area);
    // Two fingers, the second with index 1, spread from 100 px apart to 160 px, which zooms in
    // from the whole town.
    drive.press({600, 200});
    drive.press({700, 200}, 1);
    drive.move({760, 200}, 1);
    drive.release({760, 200}, 1);
    drive.release({600, 200});
    EXPECT_NEAR(the<Camera>().zoom_level, 0.9, 1e-9);

    the<Camera>().user_event(Camera::soft_lock);
    const auto dialog = scpGetUserConfirm({.title = "error", .body = "no_net", .isAcknowledge = true});
    const Rect before = town_camera();
    drive.wheel(1);
    EXPECT_EQ(town_camera(), before);
    // Closing the dialog releases lock_ but not the soft lock set before it, which the next two
    // drags rely on.
    dialog->destroy();
    EXPECT_FALSE(the<Camera>().lock_);
    drive.drag({700, 300}, {500, 300});
    EXPECT_EQ(town_camera(), before) << "a soft lock pans only at the edges";
    // Held 20 px from the screen's left side, the finger moves a mere 2 px, yet the view runs on
    // to the town's limit at 0.
    drive.drag({20, 500}, {22, 500});
    EXPECT_EQ(town_camera().x, 0);
}

TEST_F(TownCamera, AMenuSwapsFingersForAStickAndASlider)
{
    ASSERT_TRUE(show_virtual_controls());
    // The second call reports false because the controls are already there.
    EXPECT_FALSE(show_virtual_controls());
    const Rect before = town_camera();
    drive.drag({700, 200}, {500, 200});
    EXPECT_EQ(town_camera(), before);

    const Vec2 stick = the<_vjoy>().position();
    // Equally far left and down, to settle which axis wins when neither is longer.
    drive.drag(stick, stick + Vec2{-25, 25});
    EXPECT_EQ(town_camera().x, before.x);
    EXPECT_GT(town_camera().y, before.y) << "a tie goes to the vertical";
    drive.drag(the<btn_zoom_slide>().position(), {1248, 100});
    EXPECT_EQ(the<Camera>().zoom_level, Camera::zoom_min);
    drive.shot("virtual_controls.png");

    remove_virtual_controls();
    EXPECT_FALSE(exists<btn_zoom_slide>() || the<Camera>().v_controls_only);
}

} // namespace
} // namespace wb
