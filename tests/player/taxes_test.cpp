/*
 * Plays the tax round in a driven town. A batch comes due on the player's timer and adds to a
 * waiting sum, a ribbon button appears and opens the report, and accepting the report moves the
 * money into cash and starts the timer again. The helpers force a batch, open the report and
 * collect, and they need that order: opening wants a ribbon on screen, collecting wants an open
 * report. Around this path the tests change buffs, language, open windows, visits and restarts.
 * The last test reads the leaderboard inside the report from a local server.
 */
#include "accounts/_login.hpp"
#include "core/globals.hpp"
#include "data/_meta.hpp"
#include "data/localisation/localisation.hpp"
#include "local_server/database.hpp"
#include "player/_player.hpp"
#include "player/currencies.hpp"
#include "player/economy.hpp"
#include "player/screens/gui_taxes.hpp"
#include "player/screens/tax_figures.hpp"
#include "screens/settings/gui_new_settings.hpp"
#include "screens/tutorial/tutorial.hpp"
#include "support/layout.hpp"
#include "support/learner.hpp"
#include "support/stage.hpp"
#include "support/town_hands.hpp"
#include "town/interaction/hud/gui_tax_button.hpp"
#include "town/interaction/hud/hud_buttons.hpp"
#include "town/objects/p_building.hpp"
#include "town/town.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"

#include <gmock/gmock.h>

namespace wb {
namespace {

_player& player()
{
    return the<_player>();
}

/// Lets the running batch come due at once.
void pass_batch(Driver& drive)
{
    // The running countdown goes first, so the one-frame event set next is the clock that brings
    // the batch.
    player().sTaxTimer.cancel();
    player().sTaxTimer = player().event_after(Frames{1}, _player::tax_batch);
    // The event is due after one frame; the second step carries the drive past it.
    drive.step(2);
}

// Needs a ribbon on screen and English as the language, since it knows the report by its "Top
// towns" label.
void open_report(Driver& drive)
{
    drive.wait(1s);
    drive.tap<gui_tax_button>();
    drive.until_text("Top towns");
    drive.wait(1s);
}

void collect(Driver& drive)
{
    drive.tap(the<gui_taxes>().b_yes);
    drive.gone<gui_taxes>();
    drive.wait(1.5s);
}

class Taxes : public TownTest {
protected:
    Taxes()
    {
        // The clock must be running before a test body starts, as the tests either wait for it or
        // replace it.
        drive.until([] { return player().sTaxTimer.pending(); }, "the tax clock");
    }
};

TEST_F(Taxes, QuittingAsTheReportClosesKeepsThePayment)
{
    pass_batch(drive);
    open_report(drive);
    // Read before the tap, while the report still exists to give its figure.
    const double expected = player().iCash + the<gui_taxes>().figures.collected;
    drive.tap(the<gui_taxes>().b_yes);
    // The restart comes as soon as the closed flag is set, without waiting for the window to go,
    // so the payment must already be kept by then.
    drive.until([] { return the<gui_taxes>().closed; }, "the closing");
    drive.restart();
    reach_town(drive);
    EXPECT_EQ(player().iCash, expected);
    EXPECT_EQ(player().iTaxCache, 0);
}

TEST_F(Taxes, ANewTownEarnsThemAndTheyArePaidOnce)
{
    EXPECT_GT(player().iHappy, 50);
    EXPECT_GT(global().g_population, 0);
    const double cash = player().iCash;

    // This first batch comes from the real clock, with one second to spare; the later ones are
    // forced.
    drive.until<gui_tax_button>(Seconds(player().iTaxBatchTimer + 1));
    const double first_batch = player().iTaxCache;
    EXPECT_GT(first_batch, 0);
    // Six forced batches make seven in all, yet the sum must be three times the first, not seven:
    // waiting taxes stop growing with the number of batches. One ribbon stands for them all.
    for (int batch = 2; batch <= 7; ++batch) pass_batch(drive);
    EXPECT_NEAR(player().iTaxCache, 3 * first_batch, 1e-6);
    EXPECT_EQ(count<gui_tax_button>(), 1);
    drive.wait(1s);
    drive.shot("tax_ribbon.png");
    scp_set_lang("es");
    // The ribbon is already open when the language changes, so it is relabelled and given a frame
    // before its text is checked.
    relabel_open_screens();
    drive.step();
    EXPECT_TRUE(drive.shows("Recoger")) << "the waiting ribbon speaks the language just picked";
    scp_set_lang("en");
    relabel_open_screens();

    open_report(drive);
    drive.shot("tax_report.png");
    EXPECT_TRUE(drive.shows("January collection"));
    scp_set_lang("es");
    // The figures are asked for afresh here, so this check needs no relabelling of the open
    // report.
    EXPECT_EQ(current_tax_figures().period, "Recaudación de enero") << "the month stands where Spanish puts it";
    scp_set_lang("en");
    EXPECT_FALSE(player().sTaxTimer.pending()) << "no batch may come due behind the report";
    // The helper below taps the same button again, so the report gets two taps, and cash must
    // still grow by one payment.
    drive.tap(the<gui_taxes>().b_yes);
    collect(drive);
    EXPECT_NEAR(player().iCash, cash + 3 * first_batch, 1e-6);
    // Months count from 0, so this is January, the month the report named.
    EXPECT_EQ(player().iMonth, 0);
    EXPECT_TRUE(player().sTaxTimer.pending());

    drive.restart();
    reach_town(drive);
    // Cash has been through a save and a load, hence the wider tolerance of 0.01 in place of 1e-6.
    EXPECT_NEAR(player().iCash, cash + 3 * first_batch, 0.01);
    EXPECT_EQ(player().iTaxCache, 0);
}

TEST_F(Taxes, TheRibbonKeepsAwayWhileAWindowIsUpAndComesBackAfterIt)
{
    drive.until<gui_tax_button>(Seconds(player().iTaxBatchTimer + 1));
    drive.wait(2s);
    drive.tap<btn_open_settings>();
    drive.until<gui_new_settings>();
    drive.wait(1.2s);
    EXPECT_FALSE(exists<gui_tax_button>()) << "the window takes the ribbon away";
    // A batch that comes due behind the window, as the column's tax button may slide in again behind one.
    pass_batch(drive);
    // Two seconds give a ribbon time to slide in, so its absence means something.
    drive.wait(2s);
    EXPECT_FALSE(exists<gui_tax_button>()) << "the ribbon stood dimmed over the window";

    drive.key(Key::back);
    drive.gone<gui_new_settings>();
    drive.wait(1s);
    // Two batches are waiting by now, the timed one and the forced one, but a single ribbon
    // returns.
    EXPECT_EQ(count<gui_tax_button>(), 1) << "the taxes still wait";

    open_report(drive);
    collect(drive);
    drive.wait(2s);
    EXPECT_FALSE(exists<gui_tax_button>()) << "nothing waits once they are collected";
}

// A new town's hall stands high on the screen, in the town and in build mode: the ribbon bobbing over it keeps its bag
// whole under the screen's top edge.
TEST_F(Taxes, TheRibbonStaysWholeOnTheScreenAsItBobs)
{
    show_town_as_at_first();
    drive.until<gui_tax_button>(Seconds(player().iTaxBatchTimer + 1));
    // Takes 60 samples 0.1 seconds apart, six seconds of bobbing. A failed ASSERT leaves just this
    // lambda, so the test goes on to its next step.
    const auto stays_whole = [&](const char* where) {
        for (int sample = 0; sample < 60; ++sample) {
            drive.wait(0.1s);
            const Rect box = drive.box(the<gui_tax_button>());
            ASSERT_TRUE(within(box, interface_view)) << where << ": " << box.y << " at " << sample * 0.1 << " s";
        }
    };
    drive.wait(1s);
    stays_whole("the town");
    tap_row_button<obj_context_build>(drive);
    // The samples below ask the ribbon for its box, so the test stops here if build mode took it
    // away.
    ASSERT_TRUE(exists<gui_tax_button>());
    stays_whole("build mode");
}

TEST_F(Taxes, BuffsMultiplyThePaymentAndWearOff)
{
    player().buff_detail.reward_multiplier.value = 1.5;
    player().buff_detail.tax_multiplier.value = 2;
    player().buff_detail.reward_multiplier.duration = player().buff_detail.tax_multiplier.duration = 2;
    // Month 11 is December, so collecting must turn the year.
    player().iMonth = 11;
    pass_batch(drive);
    drive.wait(1s);
    drive.shot("buff_bar.png");
    // The cache holds the plain sum and the buffs count at payment: 1.5 times 2 is 3, so a cache
    // of 100 pays 300.
    const double due = player().iCash + 3 * player().iTaxCache;

    open_report(drive);
    drive.tap_text("Top towns");
    drive.until<p_gui_user_confirm>();
    drive.wait(2s);
    // Back must close the confirm window alone, for the report is still needed to collect.
    drive.key(Key::back);
    drive.gone<p_gui_user_confirm>();
    collect(drive);
    EXPECT_EQ(player().iCash, due);
    EXPECT_EQ(player().iYear, 1);

    // Both buffs were given two rounds. The first batch used one, and this second batch ends them.
    pass_batch(drive);
    EXPECT_EQ(player().buff_detail.tax_multiplier.value, 0);
}

TEST_F(Taxes, WaitForABuildMenuAndAreNotEarnedOnAVisit)
{
    global().is_visitor = true;
    pass_batch(drive);
    // Both places where taxes can wait are added up, so a visit must leave nothing in either.
    EXPECT_EQ(player().iTaxCollected + player().iTaxCache, 0);
    global().is_visitor = false;

    the<_town>().disable_open_setting = true;
    pass_batch(drive);
    // With the menu flag set, the batch is earned but held in this field, and no ribbon is shown.
    const double put_off = player().iTaxCollected;
    EXPECT_GT(put_off, 0);
    EXPECT_FALSE(exists<gui_tax_button>());

    the<_town>().disable_open_setting = false;
    drive.wait(1.1s);
    EXPECT_TRUE(player().sTaxTimer.pending()) << "the watchdog starts the clock again";
    pass_batch(drive);
    // The batch put off and the new one are equal, so together they make twice the first.
    EXPECT_EQ(player().iTaxCache, 2 * put_off);

    perform_event<_login>(_login::logout);
    EXPECT_FALSE(exists<gui_tax_button>()) << "the ribbon goes with the town";
}

TEST_F(Taxes, TheCityUpdateAddsTheBuffs)
{
    // Waits for a running update to finish before asking for another, so the values read
    // afterwards come from the one asked for here.
    const auto update = [this] {
        drive.until([] { return the<_town>().update_ready; }, "the running update");
        the<_town>().user_event(_town::update_city);
        drive.step(3);
        EXPECT_TRUE(the<_town>().update_ready);
    };
    update();
    const double happiness = player().iHappy;
    const double people = global().g_population;
    // A reference, so the counts are read from the live town.
    const _town& town = the<_town>();
    EXPECT_EQ(town.t_bld_c + town.t_bld_r + town.t_bld_d + town.t_landplots, count<p_building>() - 1)
        << "everything but the town hall is counted once";
    EXPECT_EQ(town.t_landplots, town.t_expected_landplots);

    player().buff_detail.happines_surge.value = 10;
    player().buff_detail.population_surge.value = 0.001;
    update();
    // Happiness gains the buff's value itself, while a population buff of 0.001 must still bring
    // one whole person.
    EXPECT_EQ(player().iHappy, happiness + 10);
    EXPECT_EQ(global().g_population, people + 1);
}

TEST_F(Taxes, TheReportsButtonsKeepTheirLabelsWholeInEachLanguage)
{
    // The longest names of the leaderboard: "Mejores ciudades", "Thị trấn hàng đầu" and the Burmese one.
    for (const char* language : {"es", "vi", "my"}) {
        scp_set_lang(language);
        // Collecting empties the waiting taxes, so each language needs a batch of its own.
        pass_batch(drive);
        drive.wait(1s);
        drive.tap<gui_tax_button>();
        // The window can exist before its buttons do, so both are awaited. The usual helper would
        // look for English text.
        drive.until([] { return exists<gui_taxes>() && the<gui_taxes>().b_yes; }, "the report's buttons");
        drive.wait(1s);
        EXPECT_THAT(crowded_labels(drive, the<gui_taxes>()), testing::IsEmpty()) << language;
        collect(drive);
    }
    scp_set_lang("en");
}

TEST(TaxReportWording, TheMonthAndTheYearStandWhereEachLanguagePutsThem)
{
    Driver drive{empty_stage()};
    create<_meta>();
    struct Case {
        const char* language;
        const char* period;
        const char* since;
    };
    // Spanish once read "enero recaudación", the English order.
    for (const auto& [language, period, since] :
         {Case{"en", "January collection", "Since 2026"}, Case{"es", "Recaudación de enero", "Desde 2026"},
          Case{"hi", "जनवरी की वसूली", "2026 से"}}) {
        scp_set_lang(language);
        EXPECT_EQ(tax_period_text(0), period);
        EXPECT_EQ(tax_since_text(2026), since);
    }
    scp_set_lang("es");
    // Month 11 is the last valid one. Numbers outside 0 to 11 are held to the nearer end: -3 reads
    // as January and 40 as December.
    EXPECT_EQ(tax_period_text(11), "Recaudación de diciembre");
    EXPECT_EQ(tax_period_text(-3), "Recaudación de enero");
    EXPECT_EQ(tax_period_text(40), "Recaudación de diciembre");
}

using TaxLeaderboard = OnlineTest;

TEST_F(TaxLeaderboard, ShowsTheTopTownsFindsTheLearnerAndTimesOut)
{
    // Levels run from 39 down to 26. The first mayor has 12345678 in cash, and mayor 2 has 123456
    // - 2 = 123454, the sum looked for below.
    for (int n = 1; n <= 14; ++n)
        server.db().run("INSERT INTO players (chat_name, user_name, level, cash) VALUES (?, 'Maple Bay', ?, ?)",
                        {"Mayor " + std::to_string(n), 40 - n, n == 1 ? 12345678 : 123456 - n});
    Driver drive{online()};
    start_in_town(drive);
    open_tax_report();
    drive.until_text("Top towns");
    drive.wait(1s);
    drive.tap_text("Top towns");
    drive.until_text("Mayor 1 (Maple Bay)");
    drive.wait(1.5s);
    drive.shot("tax_board.png");
    // A reference into the open report, so later checks see the board's new rows; the report must
    // stay open meanwhile.
    const CityLeaderboard& board = the<gui_taxes>().board;

    drive.tap_text("Find me");
    drive.wait(1s);
    // Fourteen mayors stand ahead, so the learner's row is added last with rank 15.
    EXPECT_EQ(board.rows.back().rank, 15);
    EXPECT_TRUE(board.rows.back().highlighted);
    drive.shot("tax_board_me.png");

    perform_action(first<gui_taxes>(), CityLeaderboard::by_cash, gui_taxes::board_action);
    drive.until_text("$ 12 M");
    EXPECT_TRUE(drive.shows("$ 123,454"));
    EXPECT_FALSE(board.can_find_learner());

    server.misbehave("getCityLeaderboard.php", {.kind = Mischief::drop});
    drive.tap_text("Friends");
    drive.until_text("No answer yet", 5s);
    // The server records the request even though it drops the answer.
    EXPECT_EQ(server.received("getCityLeaderboard.php").back().text("type"), "friend");

    // The window must still take input after the time-out, which the text brought up by this tap
    // shows.
    drive.tap({1068, 90});
    drive.until_text("From buildings");
}

} // namespace
} // namespace wb
