/*
 * Covers the missions window from its rules to its taps. The first tests call plain functions: the
 * look and destination of a rule, the figures of a mission, and the plan of the rewards tab. The
 * others drive the real window in an online town, where open() goes through the badge and waits
 * for the mission rows, and show_rewards() switches the tab and waits for its loading to end.
 * Payment is checked by comparing the player's balances before and after the chest animation, so
 * those balances have to be read before the tap.
 */
#include "screens/alliances/missions/gui_missions.hpp"
#include "screens/alliances/missions/gui_missions_leaderboards_controller.hpp"
#include "screens/alliances/missions/mission_rows.hpp"
#include "screens/alliances/missions/mission_rules.hpp"
#include "screens/alliances/missions/reward_animations.hpp"

#include "data/localisation/localisation.hpp"
#include "minigames/fwd.hpp"
#include "player/_player.hpp"
#include "player/mission_progress.hpp"
#include "screens/social/friends/gui_social_b.hpp"
#include "screens/social/social_actions.hpp"
#include "support/layout.hpp"
#include "support/learner.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/hud/hud_buttons.hpp"
#include "town/interaction/hud/indicators.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace wb {
namespace {

TEST(MissionRules, EachRuleHasItsPictureAndItsWayThere)
{
    struct Case {
        const char* rule;
        int icon;
        int picture;
        double multiplier;
        int go; ///< The index of the alternative of MissionGo.
    };
    // Game 4 is among the unlocked ones and 3 is not: mg_4_mpwin gives alternative 2, an
    // OpenMinigame, and mg_3_play gives alternative 3.
    const std::vector<int> unlocked{1, 4};
    // A rule can have a category and a destination but no picture: social_donated_gems gets -1.
    // Only player_item_xp has a multiplier other than 1.
    const Case cases[] = {
        {"building_12-2_count", 1, 14, 1, 4},
        {"new_building_count", 1, 14, 1, 4},
        {"social_donated_cash", 0, 16, 1, 5},
        {"social_donated_stars", 0, 17, 1, 5},
        {"player_item_xp", 0, 18, 100, 1},
        {"player_item_level", 0, 19, 1, 1},
        {"player_item_cash", 0, 16, 1, 1},
        {"social_friend_qty", 3, 15, 1, 6},
        {"mg_3_play", 2, 2, 1, 3},
        {"mg_4_mpwin", 2, 3, 1, 2},
        {"mg_play", 2, 20, 1, 1},
        {"login_consecutive_day", 0, 21, 1, 0},
        {"token", 0, 22, 1, 0},
        {"social_alliance_allied", 3, 23, 1, 7},
        {"social_donated_gems", 0, -1, 1, 5},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.rule);
        const MissionLook look = mission_look(test.rule);
        EXPECT_EQ(look.category_icon, test.icon);
        EXPECT_EQ(look.picture, test.picture);
        EXPECT_EQ(look.multiplier, test.multiplier);
        EXPECT_EQ(static_cast<int>(mission_go(test.rule, unlocked).index()), test.go);
    }
    EXPECT_TRUE(std::get<OpenSelection>(mission_go("mg_play", unlocked)).after_closing);
    EXPECT_EQ(std::get<OpenMinigame>(mission_go("mg_4_mpwin", unlocked)).number, 4);
    // The two rules whose destination is alternative 0 are the ones without a button.
    EXPECT_FALSE(has_go_button("login_consecutive_day"));
    EXPECT_FALSE(has_go_button("token"));
    EXPECT_TRUE(has_go_button("mg_play"));
}

TEST(MissionRules, ProgressIsRoundedAndKeptWithinTheGoal)
{
    // Progress is a share of the goal, so 0.5 of a goal of 5 is 2.5 steps.
    const auto figures = [](double progress, double goal, double multiplier) {
        mission_entry mission;
        mission.current_progress = progress;
        mission.goal_value = goal;
        const MissionFigures shown = mission_figures(mission, multiplier);
        return std::pair{shown.progress, shown.goal};
    };
    // Two thirds of 10 is 6.67, shown as 7.
    EXPECT_EQ(figures(2.0 / 3, 10, 1), (std::pair{7.0, 10.0}));
    // The percentage follows the rounded figure, 7 of 10, and not the raw 66.7.
    EXPECT_EQ(mission_figures({.current_progress = 2.0 / 3, .goal_value = 10}, 1).percent(), 70);
    // 1.4 of 10 would be 14 and is cut to the goal.
    EXPECT_EQ(figures(1.4, 10, 1), (std::pair{10.0, 10.0}));
    // Rounding comes before the multiplier: 2.5 becomes 2 and then 200. The other order would show
    // 250.
    EXPECT_EQ(figures(0.5, 5, 100), (std::pair{200.0, 500.0})); // 2.5 rounds to the even 2.
    // A goal of zero gives 0 percent instead of a division by zero.
    EXPECT_EQ(mission_figures({.goal_value = 0}, 1).percent(), 0);
}

TEST(MissionRules, TheRewardsTabPlacesGiftsChestsAndTheRowsForAll)
{
    const auto gift = [](std::int64_t id, int accepted = 0) {
        return social_gift_entry{.social_gift_id = id, .type = "cash", .qty = 5, .is_accepted = accepted};
    };
    const auto reward = [](std::int64_t id, bool expired, bool taken = false) {
        return mission_reward_entry{.mission_reward_id = id, .is_expired = expired, .is_taken = taken};
    };
    const auto layout = [](const RewardRows& rows) {
        std::string text;
        // Each slot becomes a letter for its kind, its slot and its position: g0:1 is a gift in
        // slot 0 at position 1. The string indexes the letters by the enum's value, so their order
        // has to follow RewardSlot's.
        for (const RewardSlot& slot : rows.slots)
            text += std::string(1, "gCXr"[slot.kind]) + std::to_string(slot.slot) + ":" +
                    std::to_string(slot.position_nr) + " ";
        return text;
    };

    EXPECT_TRUE(plan_reward_rows({}, {}).is_empty);
    // The second gift with id 1 and the accepted gift 2 are left out, and the numbering closes up
    // behind them.
    EXPECT_EQ(layout(plan_reward_rows({gift(1), gift(1), gift(2, 1), gift(3)}, {})), "g0:1 g1:2 ");
    // The rows that act on all rewards carry position 0, so gifts and rewards are numbered on
    // without a gap: 1, 2, 3.
    EXPECT_EQ(layout(plan_reward_rows({gift(1)}, {reward(1, false), reward(2, true)})), "g0:1 C1:0 r2:2 r3:3 X4:0 ");
    // With nothing left to collect, the row for the expired ones moves up from the end to slot 1.
    EXPECT_EQ(layout(plan_reward_rows({gift(1)}, {reward(1, true), reward(2, true)})), "g0:1 X1:0 r2:2 r3:3 ");
    // A taken reward brings neither row for all, and it still stands in slot 1.
    EXPECT_EQ(layout(plan_reward_rows({}, {reward(1, false, true)})), "r1:1 ");

    std::vector<mission_reward_entry> old(120, reward(0, true));
    // At most 50 rewards are planned out of the 120. They share the id 0, so rewards are not
    // merged by id as gifts are.
    EXPECT_EQ(std::ranges::count(plan_reward_rows({}, old).slots, RewardSlot::reward, &RewardSlot::kind), 50);

    const std::vector<mission_reward_entry> ordered =
        order_rewards({reward(1, false), reward(2, true), reward(3, false), reward(4, true)});
    std::string ids;
    for (const auto& each : ordered) ids += std::to_string(each.mission_reward_id);
    // Rewards still open come first, the later in the list before the earlier: 3, 1. The expired
    // ones follow in their given order: 2, 4.
    EXPECT_EQ(ids, "3124");
}

class MissionsWindow : public OnlineTownTest {
protected:
    void open()
    {
        drive.until<btn_active_mission>();
        drive.wait(1s);
        drive.tap<btn_active_mission>();
        drive.until<gui_missions>();
        // The window exists before its rows do, because they are built from the server's answer. A
        // test that indexes the list needs them to be there.
        drive.until([] { return !the<gui_missions>().mission_obj_list.empty(); }, "the missions");
        drive.wait(1s);
    }

    void show_rewards()
    {
        drive.tap_text("My rewards");
        drive.until([] { return !the<gui_missions>().loading_missions; }, "the rewards");
        drive.wait(0.5s);
    }
};

TEST_F(MissionsWindow, ShowsTheWeeksMissionsAndPaysTheChestOfOneThatIsDone)
{
    open();
    EXPECT_TRUE(drive.shows("Play three games"));
    EXPECT_TRUE(drive.shows("0/3"));
    EXPECT_FALSE(the<gui_missions_leaderboards_controller>().btn_leaderboards) << "she is in no alliance";
    EXPECT_FALSE(drive.shows("Leaderboards"));
    drive.shot("missions.png");

    // A tap unfolds a mission and moves the ones below it down.
    const auto first = the<gui_missions>().mission_obj_list[0];
    const auto second = the<gui_missions>().mission_obj_list[1];
    // Kept as a number, since second is a reference to the live row, whose start_y moves.
    const double second_top = second->start_y;
    // A finger that slides sideways further than a tap may is not a tap.
    drive.drag({first->x - 300, first->top() + 40}, {first->x - 284, first->top() + 40});
    drive.wait(0.6s);
    EXPECT_FALSE(first->expanded);
    // This slide is 14 units long and the one before was 16, so the limit lies between them.
    drive.drag({first->x - 300, first->top() + 40}, {first->x - 286, first->top() + 40});
    drive.wait(0.6s);
    EXPECT_TRUE(first->expanded) << "a slide within the grace is a tap";
    drive.tap({first->x - 300, first->top() + 40});
    drive.wait(0.6s);
    // The taps that follow toggle the row, so it must be folded again here for the last one to
    // unfold it.
    ASSERT_FALSE(first->expanded);
    drive.tap({first->x - 300, first->top() + 40});
    drive.wait(0.6s);
    EXPECT_TRUE(first->expanded);
    EXPECT_EQ(second->start_y,
              second_top + expandable_mission_object::expanded_height - expandable_mission_object::contracted_height);
    drive.shot("mission_unfolded.png");

    // Three plays at once meet the goal of the mission shown as 0/3, and that is what puts a chest
    // on the rewards tab.
    scp_check_and_upload_mission_progress("mg_play", 3);
    drive.wait(1s);
    show_rewards();
    ASSERT_EQ(the<gui_missions>().reward_rows.size(), 2u) << "the chest and the row that collects them all";
    const auto texts = drive.texts();
    // A week that has just begun to run is 6 days and 23 hours, which is 167 hours; the next check
    // rules out that plain form.
    EXPECT_TRUE(std::ranges::any_of(texts, [](const std::string& text) { return text.starts_with("6d 23h "); }))
        << "the chest's week counts down in days";
    EXPECT_FALSE(std::ranges::any_of(texts, [](const std::string& text) { return text.starts_with("167h"); }));
    const double cash = the<_player>().iCash;
    // The rows are searched by kind, because the chest shares the list with the row that collects
    // everything.
    Ref<reward_list_object> chest;
    for (const auto& row : the<gui_missions>().reward_rows)
        if (row->kind == RewardSlot::reward) chest = row;
    drive.tap({chest->x, chest->top() + 50});
    drive.until<reward_animation>();
    drive.wait(0.5s);
    drive.shot("chest_closed.png");
    drive.wait(1.1s);
    drive.shot("chest_open.png");
    drive.gone<reward_animation>(6s);
    EXPECT_EQ(the<_player>().iCash, cash + 250);
    EXPECT_TRUE(chest->is_claimed);
    EXPECT_TRUE(chest->is_expired) << "a claimed chest turns grey and takes no more taps";

    // Shown again, the chest is taken and nothing is left to collect.
    drive.tap_text("My missions");
    drive.wait(2.5s);
    show_rewards();
    EXPECT_EQ(std::ranges::count(the<gui_missions>().reward_rows, RewardSlot::collect_all,
                                 [](const auto& row) { return row->kind; }),
              0);
    EXPECT_EQ(the<_player>().iCash, cash + 250);
}

TEST_F(MissionsWindow, CollectAllPaysEveryChestTheServerOpened)
{
    open();
    scp_check_and_upload_mission_progress("mg_play", 3);   // a bronze chest: 250 cash
    scp_check_and_upload_mission_progress("mg_1_play", 2); // a silver one: 3 stars
    drive.wait(1s);
    show_rewards();
    // Held as a reference of its own, because the window's field is empty once the chests have
    // been paid.
    const auto collect = the<gui_missions>().btn_claim_all;
    ASSERT_TRUE(collect);
    const double cash = the<_player>().iCash;
    const double stars = the<_player>().iSpecial1;
    drive.tap({collect->x, collect->top() + 50});
    drive.until<reward_animation>();
    drive.wait(0.5s);
    drive.shot("collect_all_closed.png");
    drive.wait(1.1s);
    drive.shot("collect_all.png");
    drive.gone<reward_animation>(6s);
    EXPECT_EQ(the<_player>().iCash, cash + 250);
    EXPECT_EQ(the<_player>().iSpecial1, stars + 3);
    EXPECT_FALSE(the<gui_missions>().btn_claim_all);
    // A place in the list may be empty after collecting, so the row is tested before its kind is
    // read.
    EXPECT_TRUE(std::ranges::none_of(the<gui_missions>().reward_rows,
                                     [](const auto& row) { return row && row->kind == RewardSlot::reward; }));
    // The emptied tab says that there is nothing left, as it does when it opens empty.
    drive.wait(0.5s);
    EXPECT_TRUE(drive.shows("Nothing to collect yet.")) << drive.dump();
    drive.shot("collect_all_done.png");
}

TEST_F(MissionsWindow, TheRowsComeWhenTheAllianceListAnswersLastThatItFoundNothing)
{
    // The learner's own missions answer first here, and the alliance's a second later with nothing
    // found. That late answer must neither wipe the rows nor leave the window loading.
    server.misbehave("getGameData.php alliance_mission/list",
                     {.delay = 1s, .reply = R"({"rtype": 56, "type": "alliance_mission", "subtype": "list",
                                                "bFound": false})"});
    open();
    EXPECT_TRUE(drive.shows("Play three games"));
    EXPECT_FALSE(the<gui_missions>().loading_missions);
}

TEST_F(MissionsWindow, TheBackKeyClosesTheWholeWindowAndGoTakesTheLearnerToTheGames)
{
    open();
    drive.key(Key::back);
    drive.gone<gui_missions_leaderboards_controller>();
    // Both the controller and the missions inside it have to be gone, or a leftover would meet the
    // next open().
    EXPECT_FALSE(exists<gui_missions>());

    open();
    const auto first = the<gui_missions>().mission_obj_list[0];
    ASSERT_EQ(first->completion_rule, "mg_play");
    const std::optional<Rect> go = first->go_area();
    ASSERT_TRUE(go);
    // The area is laid out from the row's start_y, while the row is drawn at top(). Taking one off
    // and adding the other turns it into the point on the screen.
    drive.tap({go->centre().x, go->centre().y - the<gui_missions>().mission_obj_list[0]->start_y + first->top()});
    drive.gone<gui_missions_leaderboards_controller>();
    // The way to the games: for a learner without a level, the placement game comes first.
    drive.until([] { return exists<gui_mg_select, gui_mg_0>(); }, "the games");
}

// "VAMOS" ran from one end of its small button to the other.
TEST_F(MissionsWindow, TheGoButtonsLabelStandsWholeInEachLanguage)
{
    for (const char* lang : {"en", "es", "hi"}) {
        SCOPED_TRACE(lang);
        // The language is set before the window opens, so that its labels are made in it. The
        // window is closed again before the next language.
        scp_set_lang(lang);
        open();
        drive.shot(std::string("missions_go_") + lang + ".png");
        for (const auto& row : the<gui_missions>().mission_obj_list)
            EXPECT_THAT(crowded_labels(drive, *row), testing::IsEmpty());
        drive.key(Key::back);
        drive.gone<gui_missions_leaderboards_controller>();
        drive.wait(1s);
    }
}

TEST_F(MissionsWindow, TheMissionBadgesKeepAboveTheChatButton)
{
    drive.until([] { return Target::all<btn_active_mission>().instances().size() == 3; }, "three badges");
    drive.until<btn_social_control>();
    drive.wait(2s);
    drive.shot("mission_badges.png");
    // Each badge's countdown stands in a pill below its picture; the lowest pill keeps off the chat button.
    double lowest_countdown = 0;
    // A countdown is known by holding both "d:" and "h:". As y grows downwards, the largest bottom
    // edge belongs to the lowest one.
    for (const Label& label : drive.labels())
        if (label.text.find("d:") != std::string::npos && label.text.find("h:") != std::string::npos)
            lowest_countdown = std::max(lowest_countdown, label.area.bottom());
    // Had no countdown been found, the value would still be 0 and the next check would pass
    // without testing anything.
    ASSERT_GT(lowest_countdown, 0);
    EXPECT_LE(lowest_countdown + 10, drive.box(the<btn_social_control>()).y);
}

TEST_F(MissionsWindow, OfflineTheWindowAsksForAnAccountInstead)
{
    drive.until<btn_active_mission>();
    drive.set_online(false);
    drive.wait(1s);
    // The window is asked for by its action, not by a tap on the badge, and the account question
    // has to come up in its place.
    scp_delayed_context(context_action::missions);
    drive.until<p_gui_user_confirm>();
    EXPECT_FALSE(exists<gui_missions_leaderboards_controller>());
}

} // namespace
} // namespace wb
