/*
 * Plays the card reward screen from the deal to the payout: a test fills the player's deck, opens
 * a round through a context action, taps the cards and compares what is shown with what the player
 * then owns. A test fixes the outcome by leaving only known cards in the deck, since the round is
 * drawn from it. The player is shared by all steps of a test, so cash and buffs from one deal
 * carry over into the next. Later tests restart the game in the middle of a round, read the
 * server's record of a payment and measure the pixels of a card's face.
 */
#include "support/cards.hpp"

#include "art/rewards.hpp"
#include "core/globals.hpp"
#include "data/_meta.hpp"
#include "data/localisation/localisation.hpp"
#include "local_server/database.hpp"
#include "player/_player.hpp"
#include "rewards/cards/decks.hpp"
#include "rewards/cards/prize.hpp"
#include "rewards/rewards.hpp"
#include "server/telemetry/analytics.hpp"
#include "support/learner.hpp"
#include "support/seen.hpp"
#include "support/stage.hpp"
#include "town/interaction/context_actions.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace wb {
namespace {

class Cards : public TownTest {
protected:
    static _player& player() { return the<_player>(); }

    /// Deals exactly these cards, as the bronze deck.
    static void deal(const CardIds& ids)
    {
        // Replaces the whole deck, so the round can draw nothing else from it. The round is
        // written as count, dash, tier: five ids give "5-1", five cards from the bronze deck.
        player().dTier1Deck = ids;
        scp_delayed_context(context_action::reward_cards,
                            {.round = parse_card_round(std::to_string(ids.size()) + "-1")});
    }
};

TEST_F(Cards, EachKindPaysWhatItShows)
{
    struct Case {
        std::string id;
        std::string shown;
        // A function and not a value, because it is read twice, before the deal and after the
        // screen has gone.
        std::function<double()> measure;
        // The change in the stored number, whose unit may differ from the text: "50%" on card 19
        // is 0.5 and "+200%" on card 20 is 2, while "+10%" on card 18 is 10.
        double gain;
    };
    // The order matters. Card 20 raises the reward multiplier, and the last row deals card 1 once
    // more to see it at work: the card that paid 120 in the first row now pays 120 x 2 = 240.
    const Case cases[] = {
        {"1", "+$120", [] { return player().iCash; }, 120},
        {"5", "+2 stars", [] { return player().iSpecial1; }, 2},
        {"7", "+25 XP", [] { return player().iXp; }, 25},
        {"17", "+3 people", [] { return global().g_population; }, 3},
        {"18", "+10% happy", [] { return player().buff_detail.happines_surge.value; }, 10},
        {"19", "+Quick build 50%", [] { return player().build_time_red; }, 0.5},
        {"31", "+Upgrade 1", [] { return player().upgrade_tier; }, 1},
        {"10", "+1", [] { return player().iSpecial2; }, 1},
        {"20", "+200%", [] { return player().buff_detail.reward_multiplier.value; }, 2},
        {"1", "+$240", [] { return player().iCash; }, 240},
    };
    drive.wait(2s);
    for (const auto& [id, shown, measure, gain] : cases) {
        SCOPED_TRACE(shown);
        // Read before the deal, so a payout at any moment until the screen closes is counted.
        const double before = measure();
        deal({id});
        drive.tap(await_card(drive)->card_list[0]->position());
        drive.wait(1.3s);
        EXPECT_TRUE(drive.shows(shown));
        drive.shot("card_" + id + ".png");
        // The screen has to be gone before the next case deals, or await_card could find the old
        // one.
        drive.tap(screen_centre);
        drive.gone<gui_card_reward>();
        EXPECT_DOUBLE_EQ(measure() - before, gain);
    }
}

TEST_F(Cards, ARoundOfFiveIsSummedUpClosesByItselfAndIsSaved)
{
    // Cards 1, 13 and 24 pay cash and end up in one total: 120 from card 1 and 1,000 from the
    // other two make the 1,120 expected below. Card 5 adds stars and card 18 happiness, hence
    // three totals.
    deal({"1", "13", "24", "5", "18"});
    const auto screen = await_card(drive);
    drive.shot("cards_dealt.png");
    for (int card = 1; card <= 5; ++card) {
        // The first tap turns a card. The second lands while it is still turning and must be
        // ignored, so the count goes up by one and not by two.
        drive.tap(screen_centre);
        drive.tap(screen_centre);
        drive.wait(0.3s);
        drive.shot("cards_turn_" + std::to_string(card) + ".png");
        await_card(drive);
        EXPECT_EQ(screen->count_rewards, card) << "a tap during the turn does nothing";
    }
    drive.wait(3s);
    EXPECT_TRUE(drive.shows("+1,120"));
    drive.shot("cards_done.png");
    // The totals stand on the panel, beside the cards spread out on the table.
    const Rect area = gui_card_reward::panel_area;
    // The panel's area is given relative to the screen object, so it is moved by the object's
    // position before labels are compared with it.
    const Rect panel{screen->x + area.x, screen->y + area.y, area.width, area.height};
    // Finds the right edge of the rightmost card. The cards' own values start with "+" as well,
    // and this edge is what tells them from the totals.
    double cards_end = 0;
    for (const auto& card : screen->card_list) cards_end = std::max(cards_end, drive.box(*card).right());
    int totals = 0;
    for (const Label& label : drive.labels()) {
        if (!label.text.starts_with("+") || label.area.x < cards_end) continue;
        ++totals;
        EXPECT_TRUE(panel.contains({label.area.x, label.area.y}) &&
                    panel.contains({label.area.right(), label.area.bottom()}))
            << label.text << " on the panel";
    }
    EXPECT_EQ(totals, 3) << "stars, cash and happiness, beside the cards";
    // Nothing is tapped here: the screen has to close by itself within the ten seconds.
    drive.gone<gui_card_reward>(10s);

    // Copied before the restart, to be compared with the deck that is loaded. player() looks the
    // player up at each call, so the checks below read the loaded one.
    const CardIds silver_deck = player().dTier2Deck;
    drive.restart();
    reach_town(drive);
    EXPECT_EQ(player().iCash, 1120);
    EXPECT_EQ(player().dTier2Deck, silver_deck);
    EXPECT_EQ(player().buff_detail.happines_surge.value, 10);
}

// Before a card is turned the column beside the table says what it is for, and holds a place for each card still
// face down; the first card's total takes the first place, under the heading.
TEST_F(Cards, TheColumnOfTotalsSaysWhatItHoldsBeforeTheFirstCard)
{
    deal({"1", "5", "7"});
    const auto screen = await_card(drive);
    drive.wait(0.5s);
    drive.shot("cards_before_the_first.png");
    const Rect area = gui_card_reward::panel_area;
    // The right edge of the table: its centre, which lies table_x from the screen's, plus half the
    // width of its picture.
    const double column_left = screen->x + gui_card_reward::table_x + spr::reward_table.width / 2.0;
    // Finds a label by its exact text, but only between the table and the panel's right edge, and
    // gives nothing if there is none. The labels are read anew at each call, so it serves both
    // before and after the card turns.
    const auto in_column = [&](const std::string& text) -> std::optional<Rect> {
        for (const Label& label : drive.labels())
            if (label.text == text && label.area.x > column_left && label.area.right() < screen->x + area.right())
                return label.area;
        return std::nullopt;
    };
    const std::optional<Rect> heading = in_column(localizedString("total_reward"));
    ASSERT_TRUE(heading) << drive.dump();

    drive.tap(screen->card_list[0]->position());
    await_card(drive);
    drive.wait(0.5s);
    // The column writes "+120" where the card itself writes "+$120".
    const std::optional<Rect> first = in_column("+120");
    ASSERT_TRUE(first) << drive.dump();
    EXPECT_GT(first->y, heading->bottom()) << "the total stands under the heading";
    EXPECT_TRUE(in_column(localizedString("total_reward"))) << "which stays";
    play_cards(drive);
}

TEST_F(Cards, ASmallRoundStandsInTheMiddleAsItsCardsTurn)
{
    // A duel pays one to three cards: the pile on the right and the card turned out of it to the left stay centred.
    for (const CardIds& hand : {CardIds{"1", "5"}, CardIds{"1", "5", "7"}}) {
        SCOPED_TRACE(hand.size());
        deal(hand);
        const auto screen = await_card(drive);
        // One turned card is enough to have both the pile and a card beside it.
        drive.tap(screen_centre);
        await_card(drive);
        drive.wait(0.5s);
        drive.shot(fmt::format("cards_{}_one_turned.png", hand.size()));
        // Both bounds start at the opposite end, so the first card sets them both.
        double left = screen_width;
        double right = 0;
        for (const auto& card : screen->card_list) {
            left = std::min(left, card->x);
            right = std::max(right, card->x);
        }
        // The middle is that of the table, which stands table_x away from the middle of the
        // screen; the screen object itself must not move, as the next line checks.
        EXPECT_NEAR((left + right) / 2, screen_centre.x + gui_card_reward::table_x, 2) << "on the table";
        EXPECT_NEAR(screen->x, screen_centre.x, 1);
        play_cards(drive);
    }
}

TEST_F(Cards, SilverAndGoldCardsAreSwappedAndMoreCardsFollow)
{
    // With one card in each deck the chain is fixed: bronze card 12 is swapped for silver card 23,
    // that one for gold card 32, and card 32 brings three more cards. That makes 3 + 3 = 6 prizes,
    // with the gold card at index 2.
    player().dTier2Deck = {"23"};
    player().dTier3Deck = {"32"};
    deal({"12"});
    const std::vector<Prize> prizes = play_cards(drive);

    ASSERT_EQ(prizes.size(), 6U);
    EXPECT_EQ(prizes[2].card.type, card_type::more_cards);
    EXPECT_EQ(player().iCash, prizes[3].value + prizes[4].value + prizes[5].value);
    // Three times the 120 that card 1 pays.
    EXPECT_GE(player().iCash, 360);
}

TEST_F(Cards, ASecondOpeningLosesNoCard)
{
    // Twenty equal cards, so the cash depends only on how many are paid and not on which are
    // drawn.
    player().dTier1Deck = CardIds(20, "1");
    // Opens a round without touching the deck; deal() would replace it at each opening.
    const auto open = [](const char* data) {
        scp_delayed_context(context_action::reward_cards, {.round = parse_card_round(data)});
    };
    open("3-1");
    drive.tap(await_card(drive)->card_list[0]->position());
    open("2-1"); // Cut short before it has dealt.
    drive.step(2);
    open("1-1");
    drive.until([] { return count<gui_card_reward>() == 1; }, "the older screens to go");

    // The rounds ask for 3 + 2 + 1 = 6 cards, worth 720 together. The last screen plays three of
    // them, so the other three must have been paid without it.
    EXPECT_EQ(play_cards(drive).size(), 3U);
    EXPECT_EQ(player().iCash, 6 * 120);
}

TEST_F(Cards, QuittingLosesNoCard)
{
    deal({"1", "2", "3"});
    // Only the first card is turned before the game quits. The other two must be paid all the
    // same, which gives 520 after the restart.
    drive.tap(await_card(drive)->card_list[0]->position());
    drive.wait(1s);
    drive.restart();
    reach_town(drive);
    EXPECT_EQ(player().iCash, 120 + 170 + 230);
}

TEST_F(Cards, AnEmptyTableStillEnds)
{
    // With no card data there is nothing to draw. The round must still report its end, and do so
    // once, although it pays nothing.
    the<_meta>().card_reward_data = xml_new();
    scp_delayed_context(context_action::come_back_cards);
    EXPECT_TRUE(play_cards(drive).empty());
    EXPECT_EQ(times_reported("NotifBonusRewardDone"), 1);
}

TEST_F(Cards, WildTappingTripsNothing)
{
    for (const int flips : {5, 2, 4}) {
        // No value is checked here: the test fails only if the game itself breaks. A round still
        // open after seven seconds is met by the next opening.
        open_card_reward({.round = {flips}});
        drive.monkey(7s);
    }
}

using CardsOnline = OnlineTownTest;

TEST_F(CardsOnline, EachIsReportedWithItsReason)
{
    the<_player>().dTier1Deck = {"2"};
    scp_delayed_context(context_action::reward_cards, {.round = parse_card_round("1-1"), .source = "mg7"});
    play_cards(drive);
    // The source given with the action becomes the reason in the table. The list holds a single
    // row, so the card was also reported only once.
    EXPECT_EQ(server.db().column("SELECT reason || ' ' || type || ' ' || quantity FROM rewards").dump(),
              R"(["mg7 cash 170.0"])");
}

TEST(CardFaces, AWordAfterTheNumberReadsAsTheLanguageSaysIt)
{
    Driver drive{empty_stage()};
    create<_meta>();
    // The prize is built by hand and read in both languages, which shows that its words are looked
    // up at each call and not when the prize is made.
    const Prize happiness{.card = {.type = card_type::happiness}, .value = 10};
    scp_set_lang("es");
    EXPECT_EQ(value_line(happiness), "+10% de felicidad") << "not the English \"+10% feliz\"";
    scp_set_lang("hi");
    EXPECT_EQ(value_line(happiness), "+10% खुशी");
}

class CardPictures : public SeenTest {};

// Burmese sets its medials deep under the line: "+2 ကြယ်" reached into the footer's line under it. In every script a
// card's value keeps clear of its footer.
TEST_F(CardPictures, TheValueKeepsClearOfTheFooterInEveryScript)
{
    for (const char* language : {"en", "my", "te", "bn", "hi", "vi"}) {
        SCOPED_TRACE(language);
        scp_set_lang(language);
        the<_player>().dTier1Deck = {"5"}; // Stars, with a value and a footer.
        scp_delayed_context(context_action::reward_cards, {.round = parse_card_round("1-1")});
        const auto screen = await_card(drive);
        const Ref<o_card_reward> card = screen->card_list[0];
        drive.tap(card->position());
        drive.until([card] { return card->did_award; }, "the card's face");
        drive.wait(1.5s);

        // The rows of the face in which the value or the footer alone is drawn, against a face without either.
        LootCard& face = card->prize.card;
        const LootCard dealt = face;
        // Starts from the dealt face each time, which undoes the blanking of the call before. The
        // description is always left out; type 0 takes away the value and an empty key the footer.
        // The short wait lets the changed face be drawn before the picture is taken.
        const auto face_with = [&](bool value, bool footer) {
            face = dealt;
            face.text_key.clear();
            if (!value) face.type = 0;
            if (!footer) face.footer_key.clear();
            drive.wait(0.1s);
            return shoot("card.png");
        };
        const Bitmap bare = face_with(false, false);
        // The first band of rows, down from the card's middle, that differ: the rays that turn behind the card come
        // further down.
        const auto rows_of = [&](const Bitmap& drawn) {
            std::vector<int> rows;
            const int centre = static_cast<int>(card->x);
            for (int y = static_cast<int>(card->y); y < static_cast<int>(card->y) + 200; ++y)
                for (int x = centre - 90; x < centre + 90; ++x)
                    if (drawn.at(x, y).red != bare.at(x, y).red || drawn.at(x, y).blue != bare.at(x, y).blue) {
                        // A row counts at its first differing pixel, and a gap ends the band:
                        // after rows 400 to 420, a difference in row 422 returns what was found so
                        // far.
                        if (!rows.empty() && y > rows.back() + 1) return rows;
                        rows.push_back(y);
                        break;
                    }
            return rows;
        };
        const std::vector<int> value = rows_of(face_with(true, false));
        const std::vector<int> footer = rows_of(face_with(false, true));
        // Put back before the ASSERT, which leaves the test when it fails. The ASSERT in turn
        // guards back() and front(), which need rows to read.
        face = dealt;
        ASSERT_FALSE(value.empty() || footer.empty()) << "both are drawn";
        EXPECT_LT(value.back(), footer.front()) << "the value reaches into the footer";

        drive.tap(screen_centre);
        drive.gone<gui_card_reward>();
    }
}

} // namespace
} // namespace wb
