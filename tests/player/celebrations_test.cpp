/*
 * Checks what a learner sees and gets at a level-up, when the starting funds are paid, and in the
 * bar of running buffs. The two popups are driven with waits and taps until they are gone, and the
 * game is then reloaded, so the figures compared at the end come from the saved game and not from
 * memory. The bar is tested by changing buff durations and sending it refresh events by hand.
 */
#include "accounts/account_record.hpp"
#include "art/kit.hpp"
#include "core/globals.hpp"
#include "core/layers.hpp"
#include "player/currencies.hpp"
#include "player/gui_buff.hpp"
#include "player/screens/gui_levelup.hpp"
#include "player/screens/gui_startingfund.hpp"
#include "server/telemetry/analytics.hpp"
#include "support/lone_player.hpp"

namespace wb {
namespace {

class Celebrations : public LonePlayerTest {
protected:
    Celebrations() { create<Listener>(0, 0, layer_background)->sprite_index = spr::landscape; }
};

TEST_F(Celebrations, ALevelUpIsShownRecordedAndWorthOneFlipPerLevelUpToFive)
{
    // The flips are the levels gained since iLastLevel, held between 1 and 5: from 1 to 2 gives 1,
    // from 2 to 5 gives 3, from 5 to 12 gives 5 and not 7. The second round at 5 gains nothing and
    // still gets 1.
    for (const auto& [level, flips] : {std::pair{2, 1}, {5, 3}, {5, 1}, {12, 5}}) {
        scp_player_add_xp(get_start_xp_for_level(level) - player().iXp);
        const auto popup = create<gui_levelup>(screen_centre, layer_reward_gui_elements);
        EXPECT_FALSE(create<gui_levelup>(screen_centre, layer_reward_gui_elements));
        EXPECT_EQ(popup->count_rewards, flips);

        drive.wait(2.6s);
        EXPECT_TRUE(drive.shows("Level up!"));
        EXPECT_TRUE(drive.shows(std::to_string(level)));
        drive.shot("level_up.png");
        drive.gone<gui_levelup>(2s);
        reload();
        EXPECT_EQ(player().iLastLevel, level);
    }
    EXPECT_EQ(times_reported("NotifLevelUpOK"), 4);
}

TEST_F(Celebrations, TheStartingFundsArePaidOnce)
{
    change_current_account([](AccountRecord& record) { record.prompts.bGiveStartingFunds = true; });
    scpGetUserConfirm<gui_startingfund>({});
    drive.wait(1.5s);
    EXPECT_TRUE(drive.shows("$5,000"));
    EXPECT_TRUE(drive.shows("Sun Town"));
    drive.shot("starting_funds.png");

    drive.tap({100, 100});
    drive.tap({640, 580});
    drive.gone<gui_startingfund>(3s);
    reload();
    EXPECT_EQ(player().iCash, 5000);
    EXPECT_GT(player().iSpecial1, 0);
    EXPECT_FALSE(player().bGiveStartingFunds);
}

using BuffBar = LonePlayerTest;

TEST_F(BuffBar, KeepsRunningBuffsInTheOrderTheyCame)
{
    Buffs& buffs = player().buff_detail;
    buffs.xp_multiplier.duration = 1;
    const auto bar = create<gui_buff>();
    drive.step(2);
    buffs.happines_surge.duration = buffs.tax_multiplier.duration = buffs.cash_multiplier.duration = 3;
    buffs.star_multiplier.duration = 2;
    bar->user_event(gui_buff::refresh);
    // A repeated refresh must add nothing, or the list would grow past five.
    bar->user_event(gui_buff::refresh);
    ASSERT_EQ(bar->buff_list.size(), 5U);
    EXPECT_EQ(bar->buff_list[0].kind, "xp_multi");
    // Entries stand 95 apart, four to a row: index 1 is at 450 + 95, and index 4 starts the next
    // row.
    EXPECT_EQ(bar->buff_list[1].position, (Vec2{545, 55}));
    EXPECT_EQ(bar->buff_list[4].position, (Vec2{450, 148}));

    buffs.xp_multiplier.duration = 0;
    bar->user_event(gui_buff::refresh);
    ASSERT_EQ(bar->buff_list.size(), 4U);
    EXPECT_EQ(bar->buff_list[0].kind, "happiness");
    EXPECT_EQ(bar->buff_list[0].position, (Vec2{450, 55}));

    perform_action(bar, gui_buff::challenge_action, gui_buff::button_tapped);
    EXPECT_TRUE(exists<p_gui_user_confirm>()) << "the challenge needs the network";
    EXPECT_FALSE(bar->open_challenge);
}

} // namespace
} // namespace wb
