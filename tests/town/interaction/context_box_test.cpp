/*
 * Drives the town's context box as a learner would: tapping a building opens its row of buttons,
 * and a button or an action number starts a mode such as upgrading, moving, selling or spending a
 * reward. The tests then check the player's funds, the building and whether the box is free again.
 * Others cover requests that must wait or be dropped, the arguments they carry, and the room
 * around the labels. The last fixture runs two games against one server, so that what a visitor
 * does can be seen by the town's owner. Objects are reached through the<>() and Ref, and a Ref
 * tests false once its object is gone.
 */
#include "core/globals.hpp"
#include "data/localisation/localisation.hpp"
#include "player/currencies.hpp"
#include "player/fwd.hpp"
#include "rewards/fwd.hpp"
#include "rewards/rewards.hpp"
#include "screens/social/social_actions.hpp"
#include "screens/tutorial/fwd.hpp"
#include "server/fwd.hpp"
#include "support/cards.hpp"
#include "support/learner.hpp"
#include "support/lone_town.hpp"
#include "support/notifications.hpp"
#include "town/interaction/_room_view_controller.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/gui_context_box.hpp"
#include "town/interaction/hud/gui_playername.hpp"
#include "town/interaction/row/default_buttons.hpp"
#include "town/interaction/row/gui_context_tooltip.hpp"
#include "town/interaction/row/object_buttons.hpp"
#include "town/interaction/row/p_context_box_button.hpp"
#include "ui/dialogs/dialog_guard.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"

#include <gtest/gtest.h>

namespace wb {
namespace {

constexpr int house_id = 2;

// Gives the first match in the order of all<>(), or an empty Ref if the town has no such object.
Ref<p_building> first_object(int id)
{
    for (p_building* object : all<p_building>()) {
        if (object->object_id == id) return object;
    }
    return {};
}

void tap_object(Driver& drive, Ref<p_building> object)
{
    // The view is moved and applied before the object's place is converted to interface
    // coordinates; otherwise the tap would be aimed with the old view.
    the<_room_view_controller>().centre = object->position();
    perform_event<_room_view_controller>(_room_view_controller::apply);
    drive.tap(town_to_interface(object->bounds().centre()));
    drive.wait(0.7s);
}

// Waits up to three seconds for the button to appear, so it can follow directly on the step that
// opens the row. The pause after the tap gives its action time to run before the test looks at the
// result.
template <class Button>
void press(Driver& drive)
{
    drive.until<Button>(3s);
    drive.wait(0.3s);
    drive.tap<Button>();
    drive.wait(0.9s);
}

class ContextBox : public TownTest {
protected:
    // The town already exists when this body runs, since the base class is built first. Both level
    // fields are set to 10, because a lower iLastLevel would leave a level-up to be collected.
    ContextBox()
    {
        the<_player>().iCash = 50000;
        the<_player>().iLevel = the<_player>().iLastLevel = 10;
        set_level(the<_player>(), 10);
        house = first_object(house_id);
    }

    Ref<p_building> house;
};

TEST_F(ContextBox, UpgradesAndFinishesABuilding)
{
    tap_object(drive, house);
    drive.shot("object_row.png");
    press<obj_context_upgrade>(drive);
    drive.shot("upgrade_row.png");
    // In the upgrade row a tap on another building must not change the selection, or the confirm
    // button would act on the wrong one.
    tap_object(drive, first_object(town_hall_id));
    EXPECT_EQ(the<gui_context_box>().selection, house) << "a mode keeps its building";

    // The price is read before confirming, so the check compares the cash spent with what the row
    // offered.
    const int price = house->job.cost_cash;
    press<obj_context_bm_confirm>(drive);
    EXPECT_EQ(the<_player>().iCash, 50000 - price);
    ASSERT_GT(house->build_time, 0);

    // With none of the special currency the finish row still opens, but without a confirm button.
    the<_player>().iSpecial1 = the<_player>().iSpecial2 = 0;
    tap_object(drive, house);
    press<obj_context_speed>(drive);
    EXPECT_FALSE(exists<obj_context_bm_confirm>());
    drive.shot("finish_row.png");
    drive.key(Key::back); // As the cancel button does, and without asking whether to leave the town.
    drive.gone<gui_context_tooltip>(2s);
    EXPECT_FALSE(dialog_is_open());
    drive.wait(1s);

    // Now the finish can be paid for, and the upgrade ends at once instead of when build_time runs
    // out.
    scp_player_add_special(100, 0);
    tap_object(drive, house);
    press<obj_context_speed>(drive);
    press<obj_context_bm_confirm>(drive);
    EXPECT_EQ(house->building_level, 2);
    EXPECT_FALSE(is_context_box_busy());
}

TEST_F(ContextBox, SellsAPlotOnlyToThoseWhoCanPay)
{
    const Ref<p_building> plot = first_object(small_plot_id);
    // Without cash the row still opens, to explain why; it offers cancel but no confirm.
    the<_player>().iCash = 0;
    tap_object(drive, plot);
    press<obj_context_buy_plot>(drive);
    EXPECT_FALSE(exists<obj_context_bm_confirm>());
    EXPECT_TRUE(drive.shows("Not enough yet"));
    press<obj_context_bm_cancel>(drive);

    // Cash pays for the plot, and the special currency pays to finish the work that follows.
    the<_player>().iCash = 500000;
    the<_player>().iSpecial1 = 500;
    tap_object(drive, plot);
    press<obj_context_buy_plot>(drive);
    drive.shot("plot_row.png");
    press<obj_context_bm_confirm>(drive);
    ASSERT_GT(plot->build_time, 0);
    tap_object(drive, plot);
    press<obj_context_speed>(drive);
    press<obj_context_bm_confirm>(drive);
    // The plot itself is gone once the work is finished, so the Ref is empty.
    EXPECT_FALSE(plot);
}

TEST_F(ContextBox, ADemolitionOutlastsADialogThatCameBetween)
{
    tap_object(drive, house);
    // Action 11 opens the row that asks to confirm the demolition.
    drive.run_script("action 11\nwait 1");
    scpGetUserConfirm({.title = "error", .body = "no_net", .isAcknowledge = true});
    drive.wait(1.5s);
    // The back key must close the dialog on top and leave the row beneath it, whose confirm button
    // is pressed next.
    drive.key(Key::back);
    drive.gone<p_gui_user_confirm>();
    press<obj_context_confirm_destroy>(drive);
    EXPECT_FALSE(house);
}

TEST_F(ContextBox, RewardsWaitForABuildingThatQualifies)
{
    // The reward shortens building work, so the house is put under construction first; the town
    // hall, with no work in hand, is turned down.
    house->user_event(p_building::upgrade);
    the<_player>().build_time_red = 0.5;
    drive.wait(1.5s);
    drive.run_script("action 68\nwait 1.8");
    drive.shot("reward_row.png");
    tap_object(drive, first_object(town_hall_id));
    EXPECT_TRUE(drive.shows("Pick another building"));
    EXPECT_FALSE(exists<obj_context_bm_confirm>());
    tap_object(drive, house);
    // Read just before confirming, because the time keeps running down. With 600 left, the result
    // must lie within 3 of 300, which allows for the seconds that press() takes.
    const int before = house->build_time;
    press<obj_context_bm_confirm>(drive);
    EXPECT_NEAR(house->build_time, before / 2.0, 3);
    EXPECT_EQ(the<_player>().build_time_red, 0);

    // The second reward raises a level and has other conditions: the town hall, refused above,
    // qualifies here. Using it sets upgrade_tier back to 0, as the factor was.
    const Ref<p_building> hall = first_object(town_hall_id);
    the<_player>().upgrade_tier = 2;
    drive.wait(1s);
    drive.run_script("action 67\nwait 1.8");
    tap_object(drive, hall);
    press<obj_context_bm_confirm>(drive);
    EXPECT_EQ(hall->building_level, 3);
    EXPECT_EQ(the<_player>().upgrade_tier, 0);
}

TEST_F(ContextBox, TheLastBuildTimeCardIsTheFactorThatIsSpentAndSaved)
{
    // A factor from an earlier card is in the save when the town starts.
    the<_player>().build_time_red = 0.8;
    // Saving and restarting makes the 0.8 come from the save, not from memory left by this test.
    scp_player_save();
    drive.restart();
    drive.until<gui_context_box>();
    // The restart replaces the town's objects, so the Ref taken in the constructor no longer names
    // the house.
    house = first_object(house_id);
    house->user_event(p_building::upgrade);

    // With a single card in the deck, the one flip can't draw anything else.
    the<_player>().dTier1Deck = {"19"};
    scp_delayed_context(context_action::reward_cards, {.round = {.flips = 1, .tier = 1}});
    play_cards(drive);
    // The new factor replaces the old one: 0.5, not 0.8 * 0.5 = 0.4.
    EXPECT_EQ(the<_player>().build_time_red, 0.5);

    drive.wait(1.5s);
    drive.run_script("action 68\nwait 1.8");
    tap_object(drive, house);
    // With 100 left the result must be near 50; 80 would mean that the old factor was used, and 40
    // both.
    const int before = house->build_time;
    press<obj_context_bm_confirm>(drive);
    EXPECT_NEAR(house->build_time, before * 0.5, 3) << "the factor that the save holds";
}

TEST_F(ContextBox, TheRewardRowsCancelButtonLeavesTheRewardWaiting)
{
    house->user_event(p_building::upgrade);
    the<_player>().build_time_red = 0.5;
    drive.wait(1.5s);
    drive.run_script("action 68\nwait 1.8");
    const int before = house->build_time;
    press<obj_context_reward_cancel>(drive);
    EXPECT_FALSE(exists<obj_context_reward_cancel>());
    // The default row's build button shows that the box has left the reward mode, while the factor
    // stays unspent.
    drive.until<obj_context_build>(3s);
    EXPECT_EQ(the<_player>().build_time_red, 0.5);
    // The time may fall by a few seconds as the work goes on, but not by half.
    EXPECT_GE(house->build_time, before - 5);
}

TEST_F(ContextBox, ACancelledMoveGivesTheCellsBack)
{
    tap_object(drive, house);
    drive.run_script("action 4");
    // Picking the house up frees its cells, yet root_cell keeps the old place, so the same cell
    // can be checked before and after the cancel.
    EXPECT_FALSE(scp_grid_cell_is_blocked(house->root_cell));
    EXPECT_TRUE(the<_room_view_controller>().lock_soft);
    press<obj_context_bm_cancel>(drive);
    EXPECT_EQ(object_at(house->root_cell), house);
    EXPECT_FALSE(the<_room_view_controller>().lock_soft);
    EXPECT_FALSE(is_carrying_building());
}

TEST_F(ContextBox, GuardsDropSomeActionsAndHoldOthers)
{
    // In the tutorial the action is dropped outright: no dialog appears, and nothing is left to
    // run later.
    the<_mgc>().tutorial_mode = true;
    drive.run_script("action 85");
    EXPECT_FALSE(exists<p_gui_user_confirm>());
    the<_mgc>().tutorial_mode = false;

    // The slow connection asks first; after "yes" the action runs, and finds the learner offline.
    global().high_latency = true;
    drive.run_script("action 85\nwait 1.5");
    ASSERT_TRUE(exists<gui_poor_internet_warning>());
    drive.tap(the<p_gui_user_confirm>().btn_yes);
    drive.until_text("You need your own account and the internet for this.", 5s);
    drive.wait(1.5s);

    // The notice from the step before is still open, so action 13, which opens the taxes, is held
    // and runs after the notice closes.
    drive.run_script("action 13\nwait 2");
    EXPECT_FALSE(exists<gui_taxes>());
    the<p_gui_user_confirm>().user_event(p_gui_user_confirm::open_or_close);
    drive.until<gui_taxes>(3s);
}

TEST_F(ContextBox, CardsWaitForTheConnectionHints)
{
    const Ref<> hints = create<gui_connection_hints>(screen_centre, layer_modals);
    scp_delayed_context(context_action::reward_cards, {.round = {3}, .source = "mg7"});
    drive.wait(1.5s);
    // While it waits, the order stays in the box's request with its arguments intact. The pointer
    // leads into that request, so it is read before the hints go and the request is carried out.
    const CardOrder* waiting = the<gui_context_box>().request.arguments<CardOrder>();
    ASSERT_TRUE(waiting);
    EXPECT_EQ(waiting->source, "mg7");
    EXPECT_FALSE(exists<gui_card_reward>());
    hints->destroy();
    drive.until<gui_card_reward>(2s);
}

TEST_F(ContextBox, ADelayedActionWaitsForTheTownOnlySoLong)
{
    // Removes the box, asks for the taxes while there is none, and puts the box back after the
    // given span. The step after destroy() lets the removal take effect before the request is
    // made.
    const auto wait_out_of_town = [this](Seconds span) {
        the<gui_context_box>().destroy();
        drive.step();
        scp_delayed_context(context_action::taxes);
        drive.wait(span);
        create_instance_only_one<gui_context_box>(0, 0, layer_gui_elements);
        drive.wait(2s);
        return exists<gui_taxes>();
    };
    EXPECT_TRUE(wait_out_of_town(10s)) << "a town that comes back in time runs it";
    // A window left from the first run would make the second one report success.
    destroy_all<gui_taxes>();
    drive.wait(2s);
    // The number of tries is used as a number of seconds here, with two more to be past the last
    // one.
    EXPECT_FALSE(wait_out_of_town(Seconds(delayed_action_tries + 2))) << "one that never comes back lets it go";

    // Under a confirm dialog it waits for as long as the dialog stays, since the box that owns it stays too.
    scpGetUserConfirm({.title = "error", .body = "no_net", .isAcknowledge = true});
    scp_delayed_context(context_action::taxes);
    // The same span that lost the action above must not lose it here.
    drive.wait(Seconds(delayed_action_tries + 2));
    the<p_gui_user_confirm>().user_event(p_gui_user_confirm::open_or_close);
    drive.until<gui_taxes>(3s);
}

TEST_F(ContextBox, TextFromOutsideIsReadByTheActionsOwnArguments)
{
    const ActionRequest cards = ActionRequest::from_text(context_action::reward_cards.number, "3-2-1");
    ASSERT_TRUE(cards.arguments<CardOrder>());
    EXPECT_EQ(cards.arguments<CardOrder>()->round, (CardRound{3, 2, 1}));
    // Asking for arguments of another type gives null, so a caller can test what a request
    // carries.
    EXPECT_FALSE(cards.arguments<NoArguments>());

    const ActionRequest likes = ActionRequest::from_text(context_action::new_like.number, "m17-4");
    ASSERT_TRUE(likes.arguments<NewLikes>());
    EXPECT_EQ(likes.arguments<NewLikes>()->message_id, "m17");
    EXPECT_EQ(likes.arguments<NewLikes>()->likes, 4);

    // Text for an action that takes no arguments is ignored rather than refused.
    EXPECT_TRUE(ActionRequest::from_text(context_action::taxes.number, "junk").arguments<NoArguments>());
    EXPECT_TRUE(ActionRequest::from_text(-7, "junk").arguments<NoArguments>()) << "a number that nobody registered";
    EXPECT_EQ(ActionRequest(context_action::profile, {3}).arguments<ProfileView>()->value, 3);
}

TEST_F(ContextBox, ActionsWithoutAnObjectOrAnEntryOnlyEnd)
{
    // Run with no building selected, each of these must finish on its own. If one left the box
    // busy or its request in place, later actions would be stuck behind it.
    for (const int action : {3, 4, 5, 6, 9, 10, 60, 95, 96, 97, 122, 141, 149, -7}) {
        run_context_action(ActionRequest::by_number(action));
        EXPECT_FALSE(is_context_box_busy()) << action;
        EXPECT_EQ(the<gui_context_box>().request.number(), context_action::none) << action;
        drive.step();
    }
    EXPECT_TRUE(house);
}

// Uses the plain town fixture, because ContextBox starts at level 10 and this test climbs to level
// 2.
TEST_F(TownTest, TheStartingFundsAndANewLevelAreCollectedFromTheTown)
{
    the<_player>().bGiveStartingFunds = true;
    restore_context_row();
    tap_notification(drive, "startingfunds");
    drive.until<gui_startingfund>();
    drive.wait(1s);
    drive.tap(screen_centre);
    drive.gone<gui_startingfund>();
    EXPECT_TRUE(drive.shows("5,000"));
    // Clears the tutorial's confirm window if there is one, so that it can't get in the way of the
    // level-up.
    destroy_all<gui_gm_tutorial_confirm>();

    scp_player_add_xp(120);
    tap_notification(drive, "lvlup");
    drive.until<gui_levelup>();
    drive.until<gui_card_reward>();
    EXPECT_EQ(the<_player>().iLastLevel, 2);
    // Once collected, the starting funds must not be offered a second time.
    EXPECT_FALSE(is_notification_available("startingfunds"));
}

// The longer Spanish words, "Mejorar", "Construir" and "Aprender" among them, keep the room to the buttons' sides that
// the English ones have.
TEST_F(ContextBox, ItsLabelsKeepOffTheButtonsSidesInSpanish)
{
    // Matches labels to buttons by position: a label counts if its middle lies in the lower half
    // of a button's face. With 12 kept free on both sides, a face 100 wide leaves 76 for the
    // words.
    const auto labels_in_the_row = [this](const char* row) {
        drive.wait(1.5s);
        drive.shot(std::string(row) + "_row_es.png");
        int labels = 0;
        for (p_context_box_button* button : all<p_context_box_button>()) {
            const Rect face = drive.box(*button);
            for (const Label& label : drive.labels()) {
                const Vec2 middle = label.area.centre();
                if (!face.contains(middle) || middle.y < face.centre().y) continue; // The "new" badge stands above.
                EXPECT_GE(label.area.x - face.x, 12) << label.text << " in the " << row << " row";
                EXPECT_GE(face.right() - label.area.right(), 12) << label.text << " in the " << row << " row";
                ++labels;
            }
        }
        // The callers check this count, since a row in which no label was found would otherwise
        // pass without a single comparison.
        return labels;
    };
    // The language is set before the row opens, so its labels are made in Spanish.
    scp_set_lang("es");
    tap_object(drive, house);
    EXPECT_GE(labels_in_the_row("object"), 4);
    press<obj_context_cancel>(drive);
    drive.until<obj_context_build>(3s);
    EXPECT_GE(labels_in_the_row("default"), 2);
    EXPECT_TRUE(drive.shows("Construir"));
}

class Visitor : public OnlineTest {
protected:
    Visitor()
    {
        start_in_town(owner, {.mayor = "Ben", .town = "Moon Town", .avatar = 3});
        // The visitor gets the town from the server, so it has to be saved there before the visit
        // begins.
        the<_town>().save_now();
        owner.wait(2s);
        // Taken while the owner's game is the one being driven; after start_in_town(drive),
        // the<_player>() is the visitor.
        const UserId host = the<_player>().iUID;
        drive.skip_time(60s);
        start_in_town(drive);
        visit_town(host);
        drive.until<obj_context_likecity>();
        drive.wait(1s);
    }

    Driver owner{online()};
    Driver drive{online()};
};

TEST_F(Visitor, LikesPranksAndGoesHome)
{
    EXPECT_TRUE(drive.shows("Moon Town"));
    // The server refuses one like, so the first press must leave both counters at 0 and the second
    // must count as 1, not 2.
    server.misbehave("setLikeCity.php", {.reply = R"({"rtype":140,"done":0})", .times = 1});
    press<obj_context_likecity>(drive);
    EXPECT_EQ(the<gui_playername>().iVisitingTotalLike, 0);
    EXPECT_EQ(the<_town>().iOtherLikeDecay, 0);
    press<obj_context_likecity>(drive);
    drive.wait(0.5s);
    drive.shot("visit.png");
    EXPECT_EQ(the<gui_playername>().iVisitingTotalLike, 1);
    EXPECT_GT(the<_town>().iOtherLikeDecay, 0);

    // Whatever the server makes of it, a request that did not succeed can be sent again.
    server.misbehave("setFriendRequest.php", {.reply = R"({"rtype":0})", .times = 1});
    server.misbehave("setFollowing.php", {.reply = R"({"rtype":0})", .times = 1});
    drive.run_script("action 125");
    drive.wait(1.5s);
    // Had the flag stayed set after the failed replies, the visitor couldn't ask again.
    EXPECT_FALSE(the<gui_context_box>().is_requested);

    const Ref<p_building> house = first_object(house_id);
    // The cell is kept because the house belongs to the visitor's game; the owner's copy is found
    // later by its place.
    const CellIndex cell = house->root_cell;
    tap_object(drive, house);
    drive.shot("prank_row.png");
    press<obj_context_fruit>(drive);
    press<obj_context_gohome>(drive);
    drive.wait(1s);
    drive.tap(the<p_gui_user_confirm>().btn_yes);
    drive.until_text("Sun Town");

    // The restart makes the owner's game load the town again, which brings in the prank left by
    // the visitor.
    owner.restart();
    reach_town(owner);
    ASSERT_EQ(object_at(cell)->i_fruit, 1);
    tap_object(owner, object_at(cell));
    owner.until<obj_context_clean>(3s);
    owner.wait(0.5s);
    owner.shot("prank_seen_by_owner.png");
    press<obj_context_clean>(owner);
    EXPECT_EQ(object_at(cell)->i_fruit, 0);
}

} // namespace
} // namespace wb
