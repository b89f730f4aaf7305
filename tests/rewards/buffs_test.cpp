/*
 * Checks how buffs combine and how they end. The first test calls the giving functions on a lone
 * player and reads the stored value, duration and card. The second gives a buff in a running town
 * and follows it through the buff bar, its details window and the tax rounds that use it up.
 */
#include "rewards/buffs/buffs.hpp"

#include "core/globals.hpp"
#include "player/gui_buff.hpp"
#include "rewards/buffs/gui_buff_details.hpp"
#include "support/learner.hpp"
#include "support/lone_player.hpp"
#include "town/town.hpp"
#include "ui/buttons/close_buttons.hpp"

namespace wb {
namespace {

using BuffRules = LonePlayerTest;

TEST_F(BuffRules, AStrongerBuffReplacesOrStacksAndAWeakerOneRenews)
{
    Buffs& buffs = player().buff_detail;
    scp_buff_happiness(20, 30, 18);
    EXPECT_EQ(buffs.happines_surge.duration, 30);
    // The weaker buff leaves value 20 and card 18 in place, but the duration goes from 30 to 20,
    // neither the new 5 nor a sum.
    scp_buff_happiness(10, 5, 9);
    EXPECT_EQ(std::tuple(buffs.happines_surge.value, buffs.happines_surge.duration, buffs.happines_surge.card),
              std::tuple(20, 20, 18));
    // A stronger buff takes over whole, even with a shorter duration.
    scp_buff_happiness(25, 4, 29);
    EXPECT_EQ(std::tuple(buffs.happines_surge.value, buffs.happines_surge.duration, buffs.happines_surge.card),
              std::tuple(25, 4, 29));

    scp_buff_population(0.1, 6, 8);
    buffs.population_surge.duration = 3;
    scp_buff_population(0.3, 8, 17);
    // Population buffs add up, 0.1 and 0.3, compared with room for floating-point rounding. The
    // duration returns from 3 to 6, not to the new buff's 8.
    EXPECT_DOUBLE_EQ(buffs.population_surge.value, 0.4);
    EXPECT_EQ(buffs.population_surge.duration, 6);

    scp_give_buff_rewards("tax", 2, 3, 34);
    // A duration of 0 gives no buff, and the kind "gold" must leave both multipliers as they are.
    scp_give_buff_rewards("xp", 2, 0, 35);
    scp_give_buff_rewards("gold", 2, 3, 1);
    EXPECT_EQ(std::pair(buffs.tax_multiplier.value, buffs.xp_multiplier.value), std::pair(2.0, 0.0));
}

using TownBuffs = TownTest;

TEST_F(TownBuffs, OneIsExplainedCountsDownAndRunsOut)
{
    drive.wait(2s);
    const double people = global().g_population;
    scp_buff_population(0.2, 2, 17);
    drive.wait(1s);
    EXPECT_GT(global().g_population, people);

    drive.shot("buff_bar.png");
    drive.tap(the<gui_buff>().buff_list.at(0).button);
    drive.wait(1.5s);
    EXPECT_TRUE(drive.shows("Moving Day"));
    EXPECT_TRUE(drive.shows("Tax rounds left : 2"));
    drive.shot("buff_details.png");
    // The window stays open while a real tax round passes, so its text must follow the countdown.
    drive.until_text("Tax rounds left : 1", 65s);
    drive.tap<btn_gui_confirm_no>();
    drive.gone<gui_buff_details>();

    drive.until([] { return the<gui_buff>().buff_list.empty(); }, "the buff's end", 65s);
    EXPECT_EQ(the<_player>().buff_detail.population_surge.value, 0);
    // A fresh update recounts the town without the buff, and the population must return to exactly
    // its earlier number.
    perform_event<_town>(_town::update_city);
    drive.until([people] { return global().g_population == people; }, "the guests to leave", 5s);
}

} // namespace
} // namespace wb
