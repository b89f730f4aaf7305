#include "player/currencies.hpp"
#include "player/economy.hpp"
#include "support/lone_player.hpp"

namespace wb {
namespace {

TEST(TaxFormulas, GiveTheWorkedCases)
{
    const struct {
        const char* what;
        TaxBasis basis;
        double output;
        double from_building;
        double from_people;
    } cases[] = {
        {"a high level with happy people", {150, 120, 400}, 50, 151, 432},
        {"the factor never falls below 1", {12, 80, 400}, 50, 56, 160},
        {"nor rises above 3", {250, 200, 400}, 50, 420, 1200},
        {"no output, whatever the population", {12, 100, 400}, 0, 0, 200},
        {"unhappy people pay nothing", {150, 0, 400}, 50, 0, 0},
        {"the inner product is rounded first", {300, 100, 9}, 1, 3, 12},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(building_tax(each.basis, each.output, 0.05), each.from_building) << each.what;
        EXPECT_EQ(population_tax(each.basis, 0.5), each.from_people) << each.what;
    }

    double waiting = 0;
    for (int batch = 1; batch <= 8; ++batch) waiting += 100 * batch_discount(batch);
    EXPECT_DOUBLE_EQ(waiting, 300);
}

using Currencies = LonePlayerTest;

TEST_F(Currencies, LevelsJoinUpAndGoOnPastTheTable)
{
    for (int level = 1; level <= 150; ++level) {
        const LevelRange range = level_range(level);
        ASSERT_GT(range.end, range.start) << level;
        ASSERT_EQ(level_range(level + 1).start, range.end) << level;
        ASSERT_FALSE(range.rank_name.starts_with("kRank")) << level;
    }
    set_level(player(), 150);
    EXPECT_EQ(scp_player_add_xp_percent(50, false), (level_range(100).end - level_range(100).start) / 2);
    EXPECT_EQ(player().iXp, 0);
}

TEST_F(Currencies, ExperienceCrossesSeveralLevelsAndNeverTakesOneBack)
{
    scp_player_add_xp(player().iXpEnd - 1);
    EXPECT_EQ(player().iLevel, 1);
    scp_player_add_xp(get_start_xp_for_level(5) - player().iXp);
    EXPECT_EQ(player().iLevel, 5);
    EXPECT_TRUE(player().reached_level_5_earlier);
    EXPECT_EQ(scp_get_account_value("level", 0), 5);

    scp_player_add_xp(-200);
    EXPECT_EQ(player().iLevel, 5);
    reload();
    EXPECT_EQ(player().iLevel, 5) << "a level-up saves by itself";
    EXPECT_TRUE(player().iLevelUpNotif);
}

TEST_F(Currencies, AGapInTheLevelTableEndsTheClimb)
{
    xmlDeleteElement(the<_meta>().xp_data, "root.R4");
    scp_player_add_xp(1e9);
    EXPECT_EQ(player().iLevel, 3);
}

TEST_F(Currencies, StayInTheirBounds)
{
    scp_player_add_cash(300);
    scp_player_add_cash(-500);
    scp_player_add_special(-3, 99);
    EXPECT_EQ(player().iCash, 0);
    EXPECT_EQ(player().iSpecial1, 0);
    EXPECT_EQ(player().iSpecial2, the<_meta>().max_special2);
    scp_player_add_special(0, -99);
    EXPECT_EQ(player().iSpecial2, 0);
}

TEST_F(Currencies, ASpeedUpTakesBoostsBeforeStars)
{
    const struct {
        double stars, boosts;
        bool paid;
        double stars_left, boosts_left;
    } cases[] = {{9, 1, true, 9, 0}, {4, 0, true, 0, 0}, {3, 0, false, 3, 0}};
    for (const auto& each : cases) {
        player().iSpecial1 = each.stars;
        player().iSpecial2 = each.boosts;
        EXPECT_EQ(scp_pay_speedup(4), each.paid);
        EXPECT_EQ(player().iSpecial1, each.stars_left);
        EXPECT_EQ(player().iSpecial2, each.boosts_left);
    }
}

} // namespace
} // namespace wb
