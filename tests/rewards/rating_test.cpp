/*
 * Follows the rating popup from its opening to its three outcomes: stars given, put off until
 * later, or no connection. The test server's database shows what was sent, the virtual device
 * which links were opened, and the account whether to ask again. Stars and "later" both end in
 * three cards; offline there are none.
 */
#include "accounts/account_record.hpp"
#include "accounts/registry.hpp"
#include "drive/virtual_device.hpp"
#include "local_server/database.hpp"
#include "player/_player.hpp"
#include "rewards/cards/gui_card_reward.hpp"
#include "rewards/rating/gui_rate_popup.hpp"
#include "rewards/rewards.hpp"
#include "support/learner.hpp"
#include "town/interaction/context_actions.hpp"
#include "ui/buttons/answer_buttons.hpp"
#include "ui/buttons/plain_buttons.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"

namespace wb {
namespace {

class Rating : public OnlineTownTest {
protected:
    // The account flag is set before the action runs. The wait is for the button rather than the
    // popup, because the popup exists earlier than it can be answered.
    void open_popup()
    {
        change_current_account([](AccountRecord& record) { record.rating.b_should_rate = true; });
        scp_delayed_context(context_action::rate);
        drive.until<btn_simple_rect>(4s);
        drive.wait(0.5s);
    }

    /// The centre of star n, from 1.
    static Vec2 star(int n) { return the<gui_rate_popup>().position() + Vec2{-144 + 72.0 * (n - 1), 100}; }

    void cards_are_dealt()
    {
        const auto three = [] { return exists<gui_card_reward>() && the<gui_card_reward>().card_list.size() == 3; };
        drive.until(three, "three cards", 5s);
    }

    // Gives the column as an array, one element for each stored rating, so a rating sent twice
    // would show as two elements.
    Json stored_stars() { return server.db().column("SELECT stars FROM ratings"); }
};

TEST_F(Rating, FiveStarsAreSentOnceFollowTheLinkAndPay)
{
    server.set("rating_link", "https://wordborough.example/thanks");
    change_current_account([](AccountRecord& record) { record.rating.b_should_rate = true; });
    // Opened step by step instead of through open_popup, which would wait past the moment when a
    // tap comes too early.
    scp_delayed_context(context_action::rate);
    drive.until<gui_rate_popup>();
    drive.tap(star(2)); // before the button is there
    drive.until<btn_simple_rect>(4s);
    drive.wait(0.5s);
    drive.shot("rating.png");

    // The first accepted star is final. Star 5 lies 144 to the right of the popup's position and
    // star 1 as far to the left; the second tap must change neither the rating nor the single
    // stored row.
    drive.tap(star(5));
    drive.tap(star(1));
    EXPECT_EQ(the<gui_rate_popup>().rating, 5);
    cards_are_dealt();
    EXPECT_EQ(stored_stars(), Json::array({5}));
    EXPECT_EQ(drive.device().opened_urls, std::vector<std::string>{"https://wordborough.example/thanks"});
    EXPECT_FALSE(current_account().rating.b_should_rate) << "a rating is never asked for again";
}

TEST_F(Rating, LaterAsksAgainAfterTheSecondWait)
{
    open_popup();
    // On this popup the plain button puts the rating off. It still pays the cards, but the request
    // stays open and nothing is stored or opened.
    drive.tap<btn_simple_rect>();
    cards_are_dealt();
    EXPECT_TRUE(stored_stars().empty());
    EXPECT_TRUE(current_account().rating.b_should_rate);
    EXPECT_TRUE(current_account().rating.rate_us_later);
    EXPECT_GT(current_account().rating.RateTimerStart, 40000);
    EXPECT_TRUE(drive.device().opened_urls.empty());
}

TEST_F(Rating, OfflineItOnlySaysWhy)
{
    drive.set_online(false);
    scp_delayed_context(context_action::rate);
    drive.until<btn_gui_yes>(3s);
    drive.wait(0.5s);
    EXPECT_TRUE(drive.shows("This needs the internet. Please connect and try again."));
    drive.tap<btn_gui_yes>();
    drive.gone<gui_rate_popup>(2s);
    // Gives cards time to come before their absence is checked.
    drive.wait(2s);
    EXPECT_FALSE(exists<gui_card_reward>());
    EXPECT_FALSE(current_account().rating.rate_us_later);
}

} // namespace
} // namespace wb
