/*
 * Plays the town with simulated input and checks the column of notification buttons: what enters
 * it, in which order, and what a tap pays or opens. The fixture first clears what the game offered
 * on its own, then a test raises keys by hand or changes the player or account so that the game
 * offers one. Game time has to pass between a change and its check, because buttons come, move and
 * go over several frames. Taps that must do nothing are checked through the player's flags and the
 * notification's availability, which have to survive.
 */
#include "accounts/account_record.hpp"
#include "support/notifications.hpp"

#include "accounts/registry.hpp"
#include "core/_mgc.hpp"
#include "player/_player.hpp"
#include "player/currencies.hpp"
#include "player/fwd.hpp"
#include "player/levels.hpp"
#include "player/pending_rewards.hpp"
#include "rewards/notifications/_notification.hpp"
#include "rewards/rewards.hpp"
#include "server/telemetry/analytics.hpp"
#include "support/cards.hpp"
#include "support/learner.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/fwd.hpp"
#include "town/interaction/row/object_buttons.hpp"
#include "town/objects/p_building.hpp"

namespace wb {
namespace {

using Keys = std::vector<std::string>;

class Notifications : public TownTest {
protected:
    /// Leaves the column to the test.
    Notifications()
    {
        player().b_current_play_eval = 1;
        drive.wait(2s);
        // Marking the keys unavailable does not empty the column by itself; the refresh applies
        // it, and the second after it lets the buttons leave.
        for (auto& [key, available] : the<_notification>().notif_state) available = false;
        refresh_notifications();
        drive.wait(1s);
    }

    static _player& player() { return the<_player>(); }

    static Keys column()
    {
        Keys keys;
        // A listed button may still stand at or beyond the right edge, so the list alone would
        // count ones that the player cannot see.
        for (const auto& button : the<_notification>().notif_list)
            if (button->x < screen_width) keys.push_back(button->typeID);
        return keys;
    }
};

// Five known keys compete for four places. The last place carries a badge that counts its own
// reward and the one still waiting: 5 - 3 = 2, hence "+2". The unknown kind is neither shown nor
// counted.
TEST_F(Notifications, FiveQueueByPriorityAndMoveUp)
{
    // Each entry becomes a key made of its kind, "reward" and its leading number, so "2-star-3" is
    // starreward2 and pays 3. That number does not set the order: xpreward3 stands before
    // starreward2.
    player().pending_reward = scp_process_reward_crm("1-cash-100,2-star-3,3-xp-10");
    raise_notification("newlike-7-12");
    raise_notification("nosuchkind");
    drive.wait(3s);
    raise_notification("namehint");
    drive.wait(5s);
    EXPECT_EQ(column(), (Keys{"namehint", "newlike-7-12", "cashreward1", "xpreward3"}));
    EXPECT_TRUE(drive.shows("+2"));
    drive.shot("notifications.png");

    drive.tap(notification_button("xpreward3"));
    EXPECT_EQ(player().iXp, 0) << "the badge takes no tap";

    tap_notification(drive, "cashreward1");
    // With the cash taken and this one withdrawn, three of the five remain, so the waiting star
    // gets a place and can be tapped.
    withdraw_notification("namehint");
    drive.wait(4s);
    EXPECT_EQ(column(), (Keys{"newlike-7-12", "xpreward3", "starreward2"}));
    tap_notification(drive, "starreward2");
    EXPECT_EQ(std::pair(player().iCash, player().iSpecial1), std::pair(100.0, 3.0));
}

// The number at the end of the key is the count that the bubble shows.
TEST_F(Notifications, TheNewsOfOtherPlayersCountInTheirBubbles)
{
    raise_notification("newvisitor37");
    raise_notification("newfollower45");
    drive.wait(5s);
    EXPECT_EQ(column(), (Keys{"newvisitor37", "newfollower45"}));
    EXPECT_TRUE(drive.shows("37"));
    EXPECT_TRUE(drive.shows("45"));
}

TEST_F(Notifications, ATapThatRunsNothingUsesNothingUp)
{
    player().i_curent_acc_reward = true;
    raise_notification("dailybonus");
    drive.wait(3s);

    // Two separate obstacles are tried in turn: a modal window over the town, then tutorial mode
    // with the window gone. The reward flag must outlast both.
    const auto window = create<p_modal_gui>();
    tap_notification(drive, "dailybonus");
    window->destroy();
    the<_mgc>().tutorial_mode = true;
    drive.tap(first<p_notification_button>()->position());
    drive.wait(1s);
    EXPECT_FALSE(exists<gui_card_reward>());
    EXPECT_TRUE(player().i_curent_acc_reward);
    EXPECT_TRUE(is_notification_available("dailybonus"));
}

TEST_F(Notifications, ATapThatAWindowCoversBeforeItsTurnUsesNothingUp)
{
    player().i_curent_acc_reward = true;
    raise_notification("dailybonus");
    // The button can exist before its tweenX is set, so both are asked for, the pointer first.
    const auto is_shown = [] { return notification_button("dailybonus") && notification_button("dailybonus")->tweenX; };
    drive.until(is_shown, "the daily bonus");
    drive.wait(0.4s);

    // The tap is taken; the window comes before the button's turn to run it.
    const Vec2 place = notification_button("dailybonus")->position();
    // The tap is made by hand from its three parts, leaving no wait in which the button could run
    // before the window is created.
    drive.move(place);
    drive.press(place);
    drive.release(place);
    const auto window = create<p_modal_gui>();
    drive.wait(1s);
    window->destroy();
    // Time passes again without the window, to show that the tap was dropped and not merely put
    // off.
    drive.wait(1s);
    EXPECT_FALSE(exists<gui_card_reward>());
    EXPECT_TRUE(player().i_curent_acc_reward);
    EXPECT_TRUE(is_notification_available("dailybonus"));
}

TEST_F(Notifications, TheyWaitForAFreeScreen)
{
    const auto window = create<p_modal_gui>();
    raise_notification("namehint");
    drive.wait(5s);
    EXPECT_EQ(column(), Keys{});
    window->destroy();
    drive.wait(2s);
    EXPECT_EQ(column(), Keys{"namehint"});
}

TEST_F(Notifications, TheNextDayBringsACardForEachDayOfTheStreak)
{
    // A stored streak of 2 and a restart 24 hours later make it 3, hence three cards.
    change_current_account([](AccountRecord& record) { record.logins.login_streak = 2; });
    drive.restart(24h);
    reach_town(drive);
    tap_notification(drive, "dailybonus");
    EXPECT_EQ(await_card(drive)->card_list.size(), 3U);
    play_cards(drive);

    // This restart skips no time, so it is still the day whose bonus was taken and no button may
    // return.
    drive.restart();
    reach_town(drive);
    drive.wait(5s);
    EXPECT_FALSE(notification_button("dailybonus"));
}

TEST_F(Notifications, ALevelUpEndsInCards)
{
    scp_player_add_xp(get_start_xp_for_level(2));
    tap_notification(drive, "lvlup");
    EXPECT_TRUE(exists<gui_levelup>());
    EXPECT_FALSE(player().iLevelUpNotif);
    EXPECT_FALSE(play_cards(drive).empty());
    EXPECT_EQ(times_reported("NotifLevelUpOpen"), 1);
}

TEST_F(Notifications, AnUpgradeCardIsSpentOnTheBuildingThatIsPicked)
{
    player().dTier1Deck = {"31"};
    scp_delayed_context(context_action::reward_cards, {.round = parse_card_round("1-1")});
    play_cards(drive);
    tap_notification(drive, "buildinginstupgrade");
    drive.wait(2s);

    const auto buildings = all<p_building>();
    // The town must hold a building with object_id 2, as the result is dereferenced at once. Its
    // level is read before the tap, for the upgrade to be measured against.
    const Ref<p_building> house = *std::ranges::find(buildings, 2, &p_building::object_id);
    const int level = house->building_level;
    drive.tap(house);
    drive.wait(2s);
    drive.tap<obj_context_bm_confirm>();
    drive.until([&] { return house->building_level == level + 1; }, "the upgrade", 5s);
    EXPECT_EQ(player().upgrade_tier, 0);
}

TEST_F(Notifications, TaxesAreOfferedAndOpenTheReport)
{
    // Nothing is raised here: the game offers the taxes in its own time, hence the long limit.
    tap_notification(drive, "tax", 70s);
    EXPECT_TRUE(exists<gui_taxes>());
    EXPECT_FALSE(exists<gui_tax_button>());
    EXPECT_FALSE(is_notification_available("tax"));
}

} // namespace
} // namespace wb
