/*
 * Pins the arithmetic of the economy: taxes, town goals, town happiness, experience and levels,
 * and the limits on cash, stars and boosts. The tax formulas are plain functions and need no
 * player, while the town formulas are read as text from the game's configuration and evaluated
 * with chosen variables. The currency tests run on a lone player, whose fields are changed by
 * awards and payments and then read directly, with a reload where saving matters.
 */
#include "accounts/account_record.hpp"
#include "data/config.hpp"
#include "data/formula/formula.hpp"
#include "player/currencies.hpp"
#include "player/economy.hpp"
#include "support/lone_player.hpp"

namespace wb {
namespace {

TEST(TaxFormulas, GiveTheWorkedCases)
{
    // People pay the rounded product of population, rate and happiness, times a factor between 1
    // and 3. In the first case 400 * 0.5 * 1.2 is 240, and a factor of 1.8 makes it 432. In the
    // last, 9 * 0.5 is 4.5, which is rounded to 4 before the factor of 3 gives 12; rounding only
    // at the end could not give that.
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
    // Without a discount eight batches of 100 would come to 800, so the eight discounts together
    // must add up to 3.
    for (int batch = 1; batch <= 8; ++batch) waiting += 100 * batch_discount(batch);
    EXPECT_DOUBLE_EQ(waiting, 300);
}

using TownFormulas = LonePlayerTest;

TEST_F(TownFormulas, GoalsAreNeverZeroAndNoTownIsLessThanHalfHappy)
{
    const auto formula = [](std::string_view key) { return config_text("root.R1." + std::string(key)); };
    const struct {
        const char* goal;
        double level, buildings, expected;
    } goals[] = {{"cash_goal", 0, 0, 500}, {"cash_goal", 3, 0, 1500}, {"star_goal", 2, 0, 14},
                 {"hap_goal", 2, 5, 41},   {"biz_goal", 1, 0, 4},     {"pop_goal", 0, 0, 1}};
    for (const auto& each : goals)
        EXPECT_EQ(evaluate_formula(formula(each.goal), {.PLVL = each.level, .BUILDING_COUNT = each.buildings}),
                  each.expected)
            << each.goal << " at level " << each.level;

    // Only the goals and a level of 1 are set and the town's own figures stay at zero, so each
    // case below shows what its change alone adds. The level gives the 0.02 / 20 that the first
    // three cases share.
    const FormulaVariables goals_of_a_new_town{.PLVL = 1,
                                               .G_STK = 7,
                                               .G_LVL = 20,
                                               .G_CASH = 500,
                                               .G_STAR = 12,
                                               .G_HAP = 30,
                                               .G_BIZ = 16,
                                               .G_SERV = 9,
                                               .G_REC = 13};
    // Each case changes its own copy, so the order of the cases does not matter.
    const auto with = [&](auto change) {
        FormulaVariables variables = goals_of_a_new_town;
        change(variables);
        return evaluate_formula(formula("town_hap_value"), variables);
    };
    const struct {
        const char* what;
        double expected;
        void (*change)(FormulaVariables&);
    } towns[] = {
        {"nothing at all", 0.5 + 0.02 / 20, [](FormulaVariables&) {}},
        {"half the happiness it wishes for", 0.6 + 0.02 / 20, [](FormulaVariables& v) { v.T_HAP = 15; }},
        {"shops, services and fun, twice over", 0.74 + 0.02 / 20,
         [](FormulaVariables& v) { v.T_BIZ = 32, v.T_SERV = 18, v.T_REC = 26; }},
        {"every wish met", 1,
         [](FormulaVariables& v) {
             // This assignment replaces the whole set, goals included. A goal left out here would
             // fall back to its default instead of keeping the value from above.
             v = {.PLVL = 20,
                  .STARS = 12,
                  .G_STK = 7,
                  .G_LVL = 20,
                  .G_CASH = 500,
                  .G_STAR = 12,
                  .G_HAP = 30,
                  .G_BIZ = 16,
                  .G_SERV = 9,
                  .G_REC = 13,
                  .T_HAP = 30,
                  .T_STK = 7,
                  .T_CASH = 500,
                  .T_BIZ = 16,
                  .T_SERV = 9,
                  .T_REC = 13};
         }},
    };
    for (const auto& town : towns) EXPECT_NEAR(with(town.change), town.expected, 1e-9) << town.what;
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
    // Past level 100 a percentage is taken of level 100's range, so 50 at level 150 is half of
    // that range. With false the award is only worked out, and iXp stays at 0.
    EXPECT_EQ(scp_player_add_xp_percent(50, false), (level_range(100).end - level_range(100).start) / 2);
    EXPECT_EQ(player().iXp, 0);
}

TEST_F(Currencies, ExperienceCrossesSeveralLevelsAndNeverTakesOneBack)
{
    // One point short of the end must not raise the level. The next award then crosses four levels
    // at once.
    scp_player_add_xp(player().iXpEnd - 1);
    EXPECT_EQ(player().iLevel, 1);
    scp_player_add_xp(get_start_xp_for_level(5) - player().iXp);
    EXPECT_EQ(player().iLevel, 5);
    EXPECT_TRUE(player().reached_level_5_earlier);
    EXPECT_EQ(current_account().profile.level, 5);

    // This takes the experience below the start of level 5, but a level once reached stays.
    scp_player_add_xp(-200);
    EXPECT_EQ(player().iLevel, 5);
    reload();
    EXPECT_EQ(player().iLevel, 5) << "a level-up saves by itself";
    EXPECT_TRUE(player().iLevelUpNotif);
}

TEST_F(Currencies, AGapInTheLevelTableEndsTheClimb)
{
    // Without the row for level 4 the climb stops at 3, however much experience is left.
    xmlDeleteElement(the<_meta>().xp_data, "root.R4");
    scp_player_add_xp(1e9);
    EXPECT_EQ(player().iLevel, 3);
}

// A spoiled save's experience climbs a hundred levels at an award, each saved as it is reached, never past the highest,
// and the game goes on.
TEST_F(Currencies, AWildExperienceClimbsAHundredLevelsAtOnceAndNeverPastTheHighest)
{
    scp_player_add_xp(1e300);
    EXPECT_EQ(player().iLevel, 101);
    // The experience left from the first award is still there, so a single point is enough to
    // climb the next hundred levels, from 101 to 201.
    scp_player_add_xp(1);
    EXPECT_EQ(player().iLevel, 201);
    set_level(player(), highest_level - 1);
    scp_player_add_xp(1);
    EXPECT_EQ(player().iLevel, highest_level);
    scp_player_add_xp(1);
    EXPECT_EQ(player().iLevel, highest_level);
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
    // The price is 4 stars or one boost. With 9 stars and 1 boost only the boost goes, and with 3
    // stars and no boost the payment is refused and nothing is taken.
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
