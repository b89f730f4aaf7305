/*
 * Drives the alliance screens with simulated taps, keys and time against an online test server,
 * and checks what learners are shown, what their player record holds and what the server's
 * database keeps. A Driver stands for one learner's device; game() makes a device the current one,
 * and the<>() and exists<>() read the objects of the current game, so a test switches device
 * before it reads. The fixture's helpers build on one another, from opening the entry window up to
 * an alliance of three. News passes between devices through the server and reaches the other side
 * with a poll, hence the waits of 40 to 60 seconds. The last test needs no alliance on the server
 * and measures rows it creates itself.
 */
#include "screens/alliances/alliance/alliance_profile.hpp"
#include "screens/alliances/alliance/gui_alliance.hpp"
#include "screens/alliances/alliance/gui_alliance_create.hpp"
#include "screens/alliances/alliance/gui_alliance_find.hpp"
#include "screens/alliances/alliance/gui_alliance_invitations.hpp"
#include "screens/alliances/alliance/gui_alliance_list.hpp"
#include "screens/alliances/alliance/gui_alliance_screen.hpp"
#include "screens/alliances/alliance/notification_profile.hpp"
#include "screens/alliances/missions/alliance_mission_obj.hpp"
#include "screens/alliances/missions/gui_mission_leaderboards.hpp"
#include "screens/alliances/missions/gui_missions.hpp"
#include "screens/alliances/missions/mission_rows.hpp"
#include "screens/login/gui_simplify_login.hpp"
#include "screens/settings/prompt_actions.hpp"
#include "screens/social/friends/gui_people_list_social.hpp"
#include "screens/social/friends/gui_social.hpp"
#include "screens/social/profile/gui_player_profile.hpp"

#include "data/localisation/localisation.hpp"
#include "local_server/handlers/inbox.hpp"
#include "player/_player.hpp"
#include "player/alliance_records.hpp"
#include "player/currencies.hpp"
#include "player/mission_progress.hpp"
#include "rewards/rewards.hpp"
#include "screens/social/social_actions.hpp"
#include "support/layout.hpp"
#include "support/learner.hpp"
#include "support/notifications.hpp"
#include "support/seen.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/hud/gui_playername.hpp"
#include "town/interaction/hud/hud_buttons.hpp"
#include "town/interaction/row/default_buttons.hpp"
#include "town/town.hpp"
#include "ui/buttons/answer_buttons.hpp"
#include "ui/buttons/close_buttons.hpp"
#include "ui/dialogs/btn_gift_big.hpp"
#include "ui/dialogs/gui_alliance_info_dialog.hpp"
#include "ui/text_input/tb_text_left_aligned.hpp"
#include "ui/text_input/text_boxes.hpp"

#include <cmath>
#include <fmt/core.h>
#include <gtest/gtest.h>
#include <optional>

namespace wb {
namespace {

// Has to agree with the sum in the dialog that turns a poor learner away, "$1,000,000", and with
// what a successful founding takes from her cash.
constexpr double price = 1'000'000;
// Subtracted from a panel's bottom edge to get the lowest place where text may end: on the
// donations panel, 620 high, a label must end by 612 below its top.
constexpr double row_lip = 8; ///< The darker lower edge of a row's panel.

// Helpers that chain: found() runs open_creation, fill_in, press_create and answer_dialog, and the
// owl_club helpers run found() and the search. A helper waits for the window it leads to before it
// returns, so the next one can tap at once. They look widgets up with the<>(), so the driver
// handed in must be the device whose game is current.
class Alliances : public OnlineTest {
protected:
    /// A learner in her town at the level that may found an alliance, with the cash given.
    void start(Driver& drive, const std::string& mayor, double cash)
    {
        // Both lines act on one game: start_in_town brings up the driver's town, and the level is
        // then written straight onto the player of the current game. With another device current,
        // the wrong learner would be raised to 5.
        start_in_town(drive, {.mayor = mayor, .cash = cash});
        the<_player>().iLevel = 5;
    }

    // Taps the town's alliance button and stops there, because what opens depends on the player:
    // gui_alliance for a learner without an alliance, gui_alliance_controller for a member. The
    // caller waits for the window it expects.
    void open_entry(Driver& drive)
    {
        drive.until<obj_context_alliances>();
        // The wait before it is met as soon as the button exists; the extra second lets the screen
        // settle so that the tap lands. The same pairing recurs throughout.
        drive.wait(1s);
        drive.tap<obj_context_alliances>();
    }

    // Needs a learner in town, without an alliance and with at least the price in cash. With less,
    // the create button answers with a dialog instead, and the wait for gui_alliance_create would
    // not be met.
    void open_creation(Driver& drive)
    {
        open_entry(drive);
        drive.until<gui_alliance>();
        // The window can stand before its buttons do. The handle is empty until the button is
        // made, so it is tested for itself before anything taps through it.
        drive.until([] { return bool(the<gui_alliance>().btn_create); }, "the create button");
        drive.wait(1s);
        drive.tap(Ref<>(the<gui_alliance>().btn_create));
        drive.until<gui_alliance_create>();
        drive.until([] { return bool(the<gui_alliance_create>().tb_alliance_name); }, "the name box");
        drive.wait(1s);
    }

    // Typing adds to what a box already holds, so callers clear a box before they write a
    // different text. An empty string leaves the box as it was: after "Owl Club" was typed,
    // fill_in(drive, "", info) keeps that name and writes just the description.
    void fill_in(Driver& drive, const std::string& name, const std::string& info)
    {
        drive.tap(Ref<>(the<gui_alliance_create>().tb_alliance_name));
        drive.wait(0.3s);
        drive.type(name);
        drive.tap(Ref<>(the<gui_alliance_create>().tb_alliance_descripion));
        drive.wait(0.3s);
        drive.type(info);
        // The tap on the second box moves the typing there by itself; the last box has no
        // successor, so Enter ends the typing before the caller goes on to a button.
        drive.key(Key::enter);
        drive.wait(0.5s);
    }

    // A success, a name that is too short and a name already taken are all told in the same kind
    // of dialog, so this waits for the dialog and leaves its words to the caller. Where no answer
    // is expected, a test must tap "Create" itself, or this wait would not be met.
    void press_create(Driver& drive)
    {
        drive.tap_text("Create");
        drive.until<gui_alliance_info_dialog>();
        drive.wait(1s);
    }

    // The button's label depends on the message: a founding is closed with "OK", a join with
    // "Dashboard", a refusal with "Back". Waiting for the label first means that a different
    // outcome from the one expected shows up here. The dialog must be gone before the return, or
    // it would still lie over the next tap.
    void answer_dialog(Driver& drive, std::string_view button = "Back")
    {
        drive.until_text(button);
        drive.wait(0.5s);
        drive.tap_text(button);
        drive.gone<gui_alliance_info_dialog>();
        drive.wait(0.5s);
    }

    /// Founds an alliance by taps, from the town.
    void found(Driver& drive, const std::string& name, const std::string& info, bool is_private = false)
    {
        // The learner must stand in town with no alliance and the full price. Afterwards her
        // alliance window is open, not the town, so a test that needs the town presses back first.
        open_creation(drive);
        fill_in(drive, name, info);
        // Private is off unless tapped. It decides how others get in: the search then sends a
        // request that waits for the founder instead of making a member at once.
        if (is_private) {
            drive.tap(Ref<>(the<gui_alliance_create>().btn_is_private));
            drive.wait(0.5s);
        }
        press_create(drive);
        answer_dialog(drive, "OK");
        drive.until<gui_alliance_controller>();
    }
    /// Leo founds the Owl Club a minute on; his alliance window is open after.
    void found_owl_club(Driver& leo)
    {
        // The devices are set to rising times, 60 s for Leo, 120 s for Mia and 180 s for Sam, so
        // that what happens later in a test also carries a later time. The skip comes before the
        // start, so the town already opens at the moved time.
        leo.game();
        leo.skip_time(60s);
        start(leo, "Leo", price);
        found(leo, "Owl Club", "We read every day.");
    }
    /// Leo's Owl Club, which Mia joins two minutes on, and Sam three; the last to join has her window open.
    void owl_club_of(Driver& leo, Driver& mia)
    {
        found_owl_club(leo);
        // Mia's device is the current one from here on, so the<_player>() in a test that called
        // this is Mia until the test calls leo.game().
        join_owl_club(mia, "Mia", 120s);
    }
    void owl_club_of(Driver& leo, Driver& mia, Driver& sam)
    {
        owl_club_of(leo, mia);
        join_owl_club(sam, "Sam", 180s);
    }
    /// Leo founds the Owl Club; then Mia, on another device, opens the search from the alliance button.
    void open_search_after_an_owl_club(Driver& leo, Driver& mia)
    {
        found_owl_club(leo);
        mia.game();
        mia.skip_time(120s);
        start(mia, "Mia", 0);
        open_entry(mia);
        mia.until<gui_alliance>();
        mia.until([] { return bool(the<gui_alliance>().btn_join); }, "the join button");
        mia.wait(1s);
        mia.tap(Ref<>(the<gui_alliance>().btn_join));
        // Stops at the window and does not wait for results. The first list holds alliances with
        // room, so a test that fills the Owl Club gets an empty one, and a wait for results here
        // would not end; the caller picks what to wait for.
        mia.until<gui_alliance_find>();
    }

    /// Opens the members tab of the alliance window and waits for its rows.
    static std::vector<std::string> members_tab(Driver& drive, std::size_t expected)
    {
        // The wait is for the exact number of rows, so it checks the size as well: with two
        // members and an expected 3 it would not be met. The names come back in row order, which
        // lets callers compare order too, such as Leo, the founder, before Mia.
        drive.tap_text("MEMBERS");
        drive.until([&] { return the<gui_alliance_screen>().member_rows().size() == expected; }, "the member rows");
        drive.wait(1s);
        std::vector<std::string> names;
        for (const auto& row : the<gui_alliance_screen>().member_rows())
            names.push_back(row->alliance_member_map.user.Chat_Name);
        return names;
    }

    /// From the town into the Owl Club by the search, by taps; her alliance window is open after.
    void join_owl_club(Driver& drive, const std::string& mayor, Seconds later)
    {
        // Needs an Owl Club that is public, has room and is the first result of the search. The
        // joiner starts with no cash, since joining costs nothing.
        drive.game();
        drive.skip_time(later);
        start(drive, mayor, 0);
        open_entry(drive);
        drive.until<gui_alliance>();
        drive.until([] { return bool(the<gui_alliance>().btn_join); }, "the join button");
        drive.wait(1s);
        drive.tap(Ref<>(the<gui_alliance>().btn_join));
        drive.until<gui_alliance_find>();
        drive.until([] { return !the<gui_alliance_find>().search_results_arr.empty(); }, "the alliances with room");
        drive.wait(1s);
        // The tap selects the row, and Join then acts on the selected one; without a selection
        // Join just tells her to tap an alliance first.
        drive.tap(Ref<>(the<gui_alliance_find>().search_results_arr.front()));
        drive.wait(0.5s);
        drive.tap_text("Join");
        drive.until<gui_alliance_info_dialog>();
        drive.wait(1s);
        // "Dashboard" belongs to the message of a successful join and leads on to the alliance
        // window. A request or a refusal is closed with another button, so the wait inside would
        // not be met.
        answer_dialog(drive, "Dashboard");
        drive.until<gui_alliance_controller>();
        drive.wait(1s);
    }

    /// From the town, by the search, a request to join the private Owl Club, which waits for its founder.
    void ask_to_join_the_private_owl_club(Driver& drive, const std::string& mayor, Seconds later)
    {
        // Like join_owl_club up to the tap on "Join", but the dialog now speaks of a request and
        // the player's alliance_id stays 0. Closing it does not bring her back to the town, so a
        // test that needs the town closes the windows left over.
        drive.game();
        drive.skip_time(later);
        start(drive, mayor, 0);
        open_entry(drive);
        // exists<>() comes first so that the<>() is not asked for a window that has yet to open;
        // the && stops at the first false.
        drive.until([] { return exists<gui_alliance>() && bool(the<gui_alliance>().btn_join); }, "the join button");
        drive.wait(1s);
        drive.tap(Ref<>(the<gui_alliance>().btn_join));
        drive.until([] { return exists<gui_alliance_find>() && !the<gui_alliance_find>().search_results_arr.empty(); },
                    "the alliances");
        drive.wait(1s);
        drive.tap(Ref<>(the<gui_alliance_find>().search_results_arr.front()));
        drive.wait(0.5s);
        drive.tap_text("Join");
        drive.until_text("You asked to join Owl Club. Its founder will say yes or no soon.");
        answer_dialog(drive, "OK");
    }

    /// From her open alliance window, by her own card on the members tab; the window has closed after.
    static void leave(Driver& drive, std::size_t members, std::size_t own_row)
    {
        // members is the count before she goes, own_row her place in the list from 0: in a club of
        // Leo and Mia, Leo is (2, 0) and Mia (2, 1). A wrong row would open someone else's card,
        // and that card has no leave button to wait for.
        drive.tap_text("MEMBERS");
        drive.until([&] { return the<gui_alliance_screen>().member_rows().size() == members; }, "the members");
        drive.wait(1s);
        // at() throws when own_row is not below the number of rows, so a wrong index stops the
        // test here instead of reading past the end.
        drive.tap(Ref<>(the<gui_alliance_screen>().member_rows().at(own_row)));
        drive.until([] { return bool(the<gui_alliance_screen>().btn_leave); }, "her card");
        drive.wait(1s);
        drive.tap(Ref<>(the<gui_alliance_screen>().btn_leave));
        drive.until_text("Are you sure?");
        drive.wait(1s);
        drive.tap_text("Yes");
        // These words come from the answer to her Yes, so waiting for them also waits until the
        // server has let her go; the window closes after the OK.
        drive.until_text("You left the alliance. You can join another one any time.");
        drive.until_text("OK");
        drive.wait(0.5s);
        drive.tap_text("OK");
        drive.gone<gui_alliance_controller>();
    }

    /// From the members tab, the founder's yes to the one request in his news.
    void say_yes_to_the_request(Driver& drive, const std::string& mayor)
    {
        // Fits just one situation: the founder is still alone and exactly one request is open. The
        // member rows are waited for as 1 here and the tab's label as 2/10 at the end, so the
        // helper also checks that the count moved.
        members_tab(drive, 1);
        drive.tap_text("News");
        drive.until([] { return the<gui_alliance_list>().people_rows.size() == 1; }, "the request");
        // A row is there before its name has arrived, so the name gets a wait of its own;
        // comparing it at once could read an empty text.
        drive.until([&] { return the<gui_alliance_list>().people_rows.front()->user_name == mayor; }, "the name");
        drive.wait(1s);
        drive.shot("alliance_news.png");
        const auto request = the<gui_alliance_list>().people_rows.front();
        drive.tap(Ref<>(request->btn_accept));
        // The Ref turns false when its row is destroyed, which is how the list shows that the
        // answer went through.
        drive.until([&] { return !request; }, "the request answered");
        drive.until_text("Members (2/10)");
    }

    /// From the alliance window's info tab, the founder's invitation to a mayor he finds by her name.
    void invite_by_name(Driver& drive, const std::string& mayor)
    {
        // The mayor must already be known to the server, and the typed name must match one player
        // alone, since the wait is for exactly one row. The founder is left in the invite panel,
        // from where "Back" leads to the news.
        drive.tap_text("Invite");
        drive.until([] { return exists<gui_alliance_list>() && bool(the<gui_alliance_list>().btn_input); },
                    "the search box");
        drive.wait(1s);
        drive.tap(Ref<>(the<gui_alliance_list>().btn_input));
        drive.wait(0.3s);
        drive.type(mayor);
        drive.key(Key::enter);
        drive.until([] { return the<gui_alliance_list>().people_rows.size() == 1; }, "the one found");
        drive.until([&] { return the<gui_alliance_list>().people_rows.front()->user_name == mayor; }, "the name");
        drive.wait(1s);
        drive.shot("alliance_invite_panel.png");
        // The invitation is confirmed in words, so the tap goes through tap_and_read, which leaves
        // the dialog up; the next line closes it.
        tap_and_read(drive, Ref<>(the<gui_alliance_list>().people_rows.front()->btn_invite),
                     "Your invitation is on its way.");
        answer_dialog(drive);
    }

    /// Once the poll brought an invitation, from the town by the alliance button and the entry's Invitations.
    void open_invitations(Driver& drive)
    {
        // The invitation arrives with a poll, so this may take up to a minute. The player must
        // still be without an alliance, for the town's button would otherwise open the alliance
        // window, which has no Invitations button to wait for.
        drive.until([] { return !the<_player>().alliance_notifications.empty(); }, "the invitation", 60s);
        open_entry(drive);
        drive.until([] { return exists<gui_alliance>() && bool(the<gui_alliance>().btn_invitations); }, "Invitations");
        drive.wait(1s);
        EXPECT_EQ(the<gui_alliance>().btn_invitations->notif_nr, 1);
        drive.shot("alliance_entry_invitations.png");
        drive.tap(Ref<>(the<gui_alliance>().btn_invitations));
        // Three steps can each lag behind the one before: the window, its row, and the row's
        // accept button, which is there once the invitation's details are in. Testing them in this
        // order keeps front() off an empty list.
        drive.until(
            [] {
                return exists<gui_alliance_invitations>() && !the<gui_alliance_invitations>().rows.empty() &&
                       the<gui_alliance_invitations>().rows.front()->btn_accept;
            },
            "the invitation's row");
        drive.wait(1s);
    }

    /// Where the crown of an invitation's sender stands, left of the name.
    static PixelBox crown_square(const alliance_invitation& row)
    {
        // A square of 20 by 20 pixels, its left edge 268 left of the row's x and its top 9 below
        // the row's y: a row at (400, 150) gives x 132 to 152 and y 159 to 179. The offsets follow
        // the row's layout, so they must move when the crown does.
        return {static_cast<int>(std::lround(row.x)) - 268, static_cast<int>(std::lround(row.y)) + 9, 20, 20};
    }

    // Makes the given device current as a side effect, so reads after it are that device's. With
    // the alliance window closed it returns an empty list instead of failing. The Refs in the copy
    // turn false as their rows go, which tests use to see that a row went.
    static std::vector<Ref<alliance_profile>> members_of(Driver& drive)
    {
        drive.game();
        return exists<gui_alliance_screen>() ? the<gui_alliance_screen>().member_rows()
                                             : std::vector<Ref<alliance_profile>>{};
    }

    /// Taps a button whose answer the server gives in words.
    static void tap_and_read(Driver& drive, Ref<> button, std::string_view words)
    {
        // Checks the words with an expectation that lets the test go on, and leaves the dialog up.
        // The caller has to answer it before it taps anything underneath.
        drive.tap(button);
        drive.until<gui_alliance_info_dialog>();
        drive.wait(1s);
        EXPECT_TRUE(drive.shows(words)) << words;
    }

    // The gift button sits on the card of a selected member, so a row must have been tapped
    // before. The longer pause gives the chooser's buttons time to reach their places, which
    // gift_button relies on.
    static void open_gift_chooser(Driver& drive)
    {
        drive.tap(Ref<>(the<gui_alliance_screen>().btn_gift));
        drive.until<btn_gift_big>();
        drive.wait(1.5s);
    }

    /// Cash 0, stars 1, experience 2.
    static Ref<btn_gift_big> gift_button(int kind)
    {
        // The three buttons share one type and are told apart by place alone. The order in which
        // instances are listed is not relied on: they are sorted by x from left to right, so
        // gift_button(1) is the middle one, the stars. at() throws when the chooser is not open.
        std::vector<Ref<btn_gift_big>> buttons;
        for (Object* button : Target::all<btn_gift_big>().instances()) buttons.emplace_back(button->id);
        std::ranges::sort(buttons, {}, [](const Ref<btn_gift_big>& button) { return button->x; });
        return buttons.at(kind);
    }
};

TEST_F(Alliances, ALearnerFoundsAnAllianceAndFindsHerselfInItNextTime)
{
    Driver drive{online()};
    start(drive, "Mia", 0);
    // The test rests on her being short of the price; with enough cash the tap below would open
    // the creation screen and the dialog would not come.
    ASSERT_LT(the<_player>().iCash, price);

    // Below the price the entry window says what an alliance costs, and stays.
    open_entry(drive);
    drive.until<gui_alliance>();
    drive.until([] { return bool(the<gui_alliance>().btn_create); }, "the create button");
    drive.wait(1s);
    drive.shot("alliance_entry.png");
    drive.tap(Ref<>(the<gui_alliance>().btn_create));
    drive.until<gui_alliance_info_dialog>();
    drive.wait(1s);
    EXPECT_TRUE(drive.shows("An alliance costs $1,000,000. Collect taxes and play games to save up!"));
    drive.shot("alliance_no_cash.png");
    answer_dialog(drive);
    EXPECT_FALSE(exists<gui_alliance_create>());
    // open_creation starts from the town, so the entry window has to go before it is opened again.
    drive.key(Key::back);
    drive.gone<gui_alliance>();

    // The 500 above the price tells a charge of the price apart from one that empties her purse:
    // she must end with 500 more than she had before this line, not with zero. The balance is read
    // after it, so no starting sum is assumed.
    scp_player_add_cash(price + 500);
    const double cash = the<_player>().iCash;
    open_creation(drive);
    drive.shot("alliance_create.png");

    // Names that are too short cost nothing and send nothing.
    fill_in(drive, "Owl", "We read every day.");
    // "Owl" has 3 letters, one below the least allowed.
    press_create(drive);
    EXPECT_TRUE(drive.shows("The name needs at least 4 letters."));
    answer_dialog(drive);
    // Both boxes are emptied because typing appends: without it the name would read "OwlOwl Club"
    // and the second case would no longer have a good name with a short description.
    the<gui_alliance_create>().tb_alliance_name->text.clear();
    the<gui_alliance_create>().tb_alliance_descripion->text.clear();
    // Now the name passes with 8 characters and the description fails with 2 where 6 are needed,
    // so this message can come just from the second rule.
    fill_in(drive, "Owl Club", "Hi");
    press_create(drive);
    EXPECT_TRUE(drive.shows("Please write a little more about your alliance: at least 6 letters."));
    answer_dialog(drive);
    EXPECT_EQ(the<_player>().iCash, cash);

    the<gui_alliance_create>().tb_alliance_descripion->text.clear();
    fill_in(drive, "", "We read every day.");
    // The badges count from 0, so this is the third, and the player's alliance must carry icon 2
    // afterwards.
    drive.tap(Ref<>(the<gui_alliance_create>().badges.at(2)));
    drive.wait(0.5s);
    drive.shot("alliance_create_filled.png");
    press_create(drive);
    drive.tap_text("Create"); // The dialog is up: a second press neither sends nor charges.
    EXPECT_TRUE(drive.shows("Your alliance Owl Club is ready. Invite your friends!"));
    drive.shot("alliance_created.png");
    answer_dialog(drive, "OK");
    drive.until<gui_alliance_controller>();
    drive.wait(1s);
    EXPECT_EQ(the<_player>().iCash, cash - price) << "charged once, when the server made it";
    EXPECT_EQ(the<_player>().alliance.name, "Owl Club");
    EXPECT_EQ(the<_player>().alliance.icon, 2);
    EXPECT_TRUE(the<gui_alliance_controller>().user_admin);
    EXPECT_TRUE(drive.shows("Owl Club"));
    EXPECT_TRUE(drive.shows("1/10 Members"));
    // The week's missions count down in days, as the leaderboards and the missions window do, not from 167 hours.
    ASSERT_FALSE(all<alliance_mission_obj>().empty());
    // 167 hours are 6 * 24 + 23, which gives "6d 23h". Just the start of the text is compared, so
    // what follows may run on while the test waits; the check for an empty list above keeps the
    // loop from passing without looking at a single mission.
    for (const alliance_mission_obj* mission : all<alliance_mission_obj>())
        EXPECT_TRUE(mission->ends_in_text.starts_with("6d 23h ")) << mission->ends_in_text;
    drive.shot("alliance_controller.png");

    drive.key(Key::back);
    drive.gone<gui_alliance_controller>();

    // The next day the server remembers her alliance, and the button takes her straight to it.
    drive.restart();
    reach_town(drive);
    // The town stands before the server's answer about her alliance is in. An alliance_id of 0
    // means no alliance, and a tap made that early would open the entry window instead of her own.
    drive.until([] { return the<_player>().alliance.alliance_id != 0; }, "her alliance");
    EXPECT_EQ(the<_player>().alliance.name, "Owl Club");
    open_entry(drive);
    drive.until<gui_alliance_controller>();
    EXPECT_FALSE(exists<gui_alliance>());
    EXPECT_TRUE(the<gui_alliance_controller>().user_admin);
}

// Her rank is hers from the founding on: a guest who founds and then makes an account may ask others in at once.
TEST_F(Alliances, AGuestWhoFoundsAnAllianceAndRegistersLeadsItAtOnce)
{
    // Mia does nothing after her town is saved. She is there so that Leo's discovery tab has a
    // row, without which its wait would not end.
    Driver mia{online()};
    mia.game();
    mia.skip_time(60s);
    start(mia, "Mia", 0);
    the<_town>().save_now(); // Only built towns are there to discover.
    // Time for the save to reach the server before Leo's device looks for towns.
    mia.wait(2s);

    Driver leo{online()};
    leo.game();
    leo.skip_time(120s);
    start(leo, "Leo", price);
    // Guards the point of the test: the alliance has to be founded by a guest, so that the later
    // checks show a rank that lasted through registering.
    ASSERT_TRUE(the<_player>().i_curent_acc_is_guest);
    found(leo, "Owl Club", "We read every day.");
    leo.key(Key::back);
    leo.gone<gui_alliance_controller>();
    leo.wait(1s);

    // Opens the registration by its action instead of by taps. It runs in the current game, which
    // is Leo's since leo.game() above.
    run_context_action(context_action::register_guest);
    leo.until_text("Register with e-mail");
    leo.wait(0.9s);
    leo.tap_text("Register with e-mail");
    // The second password box is waited for as a sign that the form is up, since the boxes are
    // filled one after the other from here.
    leo.until<tb_password_2>();
    leo.wait(0.6s);
    leo.tap<tb_player_name>();
    leo.type("leo@example.com");
    leo.key(Key::enter);
    // The two boxes have different types, so a tap on each is a different function. The plus sign
    // turns each lambda, which captures nothing, into a plain function pointer; that gives the
    // braced list one type to loop over.
    for (void (*box)(Driver&) :
         {+[](Driver& drive) { drive.tap<tb_password>(); }, +[](Driver& drive) { drive.tap<tb_password_2>(); }}) {
        leo.wait(0.3s);
        box(leo);
        leo.type("tulips12");
        leo.key(Key::enter);
    }
    leo.wait(0.3s);
    // Sends the form by position on the screen, so this point must move with the form's layout.
    // The wait for gui_simplify_login to go shows whether it was hit.
    leo.tap({936, 466});
    leo.gone<gui_simplify_login>();
    leo.wait(1s);
    ASSERT_FALSE(the<_player>().i_curent_acc_is_guest);

    // Among her discoveries the founder finds the button that asks a mayor in, and in her alliance its own.
    leo.until<obj_context_social>();
    leo.wait(1s);
    leo.tap<obj_context_social>();
    leo.until([] { return exists<gui_social>() && the<gui_social>().tabs.size() == 4; }, "the hub's tabs");
    leo.wait(1.5s);
    // The tab is found by its action and not by its place, so a new order of the tabs does not
    // matter; their number does, as the wait above asks for exactly 4.
    for (const auto& tab : the<gui_social>().tabs)
        if (tab->action_id == gui_social::tab_discover) leo.tap(Ref<>(tab));
    leo.until([] { return exists<gui_people_list_social>() && !the<gui_people_list_social>().rows.empty(); },
              "the discoveries");
    leo.wait(1.5s);
    // Depends on the rank held in the running game. There was no restart since the founding, so
    // the button shows that the rank did not wait for a new login.
    EXPECT_TRUE(the<gui_people_list_social>().btn_alliance_invite);
    leo.tap<btn_game_gui_close>();
    leo.gone<gui_social>();
    leo.wait(1s);
    open_entry(leo);
    leo.until<gui_alliance_controller>();
    EXPECT_TRUE(the<gui_alliance_controller>().user_admin);
    leo.until_text("Invite");
}

TEST_F(Alliances, ARefusedFoundingCostsNothing)
{
    {
        // The block ends Leo's device before Mia's starts. His alliance lives on in the server,
        // which is the part this test needs from him.
        Driver leo{online()};
        leo.skip_time(60s);
        start(leo, "Leo", price);
        found(leo, "Owl Club", "We read every day.");
    }
    Driver drive{online()};
    drive.skip_time(120s);
    start(drive, "Mia", price);
    const double cash = the<_player>().iCash;
    open_creation(drive);
    // The same name in lower case, to show that names are compared without regard to capitals.
    fill_in(drive, "owl club", "We like owls a lot.");
    press_create(drive);
    EXPECT_TRUE(drive.shows("Another alliance has that name. Please choose a different one."));
    drive.shot("alliance_name_taken.png");
    answer_dialog(drive);
    EXPECT_EQ(the<_player>().iCash, cash);
    EXPECT_EQ(the<_player>().alliance.alliance_id, 0);
    EXPECT_TRUE(exists<gui_alliance_create>()) << "she may choose another name";

    // A founding whose answer never comes costs nothing either, and the screen waits for it.
    server.misbehave("setGameData.php alliance/create", {.kind = Mischief::drop});
    the<gui_alliance_create>().tb_alliance_name->text.clear();
    // The name box was emptied, the description was not, and "" leaves it at "We like owls a
    // lot.". A valid founding therefore goes out, and the missing answer is what holds it up.
    fill_in(drive, "Bee Team", "");
    // press_create would wait for a dialog, and with the answer dropped none comes.
    drive.tap_text("Create");
    drive.wait(2.5s);
    drive.tap_text("Create");
    drive.wait(10s);
    EXPECT_EQ(the<_player>().iCash, cash);
    // The flag stays set while the answer is due, so the second tap finds a founding already under
    // way. The cash is untouched because the price is taken when the server confirms.
    EXPECT_TRUE(the<gui_alliance_create>().create_clicked);
}

TEST_F(Alliances, ASecondLearnerFindsTheAllianceAndJoinsIt)
{
    Driver leo{online()};
    Driver drive{online()};
    open_search_after_an_owl_club(leo, drive);
    drive.until([] { return !the<gui_alliance_find>().search_results_arr.empty(); }, "the alliances with room");
    drive.wait(1s);
    drive.shot("alliance_find.png");

    // A name nobody has finds nothing; part of the name finds the alliance.
    drive.tap(Ref<>(the<gui_alliance_find>().tb_find));
    drive.wait(0.3s);
    drive.type("Bees");
    drive.key(Key::enter);
    // An empty result list alone could also mean that the search is still running, so the wait is
    // for the flag that says it found nothing.
    drive.until([] { return the<gui_alliance_find>().display_no_search_results; }, "no results");
    drive.wait(0.5s);
    EXPECT_TRUE(drive.shows("No alliance has that name yet."));
    // No row has been tapped yet, so this tries Join without a selection.
    drive.tap_text("Join");
    drive.until<gui_alliance_info_dialog>();
    drive.wait(1s);
    EXPECT_TRUE(drive.shows("First tap the alliance you would like to join."));
    answer_dialog(drive);

    // Without clearing, the box would go on to read "Beesowl" and find nothing again.
    the<gui_alliance_find>().tb_find->text.clear();
    drive.tap(Ref<>(the<gui_alliance_find>().tb_find));
    drive.wait(0.3s);
    // Lower case and just the first word, so the match covers both a part of a name and its
    // capitals.
    drive.type("owl");
    drive.key(Key::enter);
    drive.until([] { return the<gui_alliance_find>().search_results_arr.size() == 1; }, "Owl Club");
    drive.wait(1s);
    drive.tap(Ref<>(the<gui_alliance_find>().search_results_arr.front()));
    drive.wait(0.5s);
    EXPECT_TRUE(drive.shows("Leo"));
    EXPECT_TRUE(drive.shows("1/10"));
    drive.shot("alliance_find_selected.png");

    drive.tap_text("Join");
    drive.until<gui_alliance_info_dialog>();
    drive.wait(1s);
    EXPECT_TRUE(drive.shows("You are now a member of Owl Club!"));
    drive.shot("alliance_joined.png");
    answer_dialog(drive, "Dashboard");
    drive.until<gui_alliance_controller>();
    drive.wait(1s);
    EXPECT_FALSE(exists<gui_alliance_find>());
    EXPECT_EQ(the<_player>().alliance.name, "Owl Club");
    EXPECT_FALSE(the<gui_alliance_controller>().user_admin) << "only the founder manages it";
    EXPECT_TRUE(drive.shows("2/10 Members"));
    drive.shot("alliance_member.png");

    // Both see each other among the members, the founder first with her crown.
    EXPECT_EQ(members_tab(drive, 2), (std::vector<std::string>{"Leo", "Mia"}));
    // The rows are held by Ref across the taps that follow, so later checks look at the same two
    // rows and would notice if they were made anew.
    const auto rows = the<gui_alliance_screen>().member_rows();
    EXPECT_EQ(rows[0]->icon_image_index, alliance_member_record::creator);
    EXPECT_EQ(rows[1]->icon_image_index, alliance_member_record::member);
    EXPECT_TRUE(rows[1]->is_my_profile);
    EXPECT_TRUE(drive.shows("Tap a member to see more about them."));
    drive.shot("alliance_members.png");
    // Both rows carry a "Joined:" label, so it is looked up by the row's y. That y is the middle
    // of the panel: half its height further down is the bottom edge, and 8 less is where the lip
    // begins, the last place where the date may end.
    for (const auto& row : rows) {
        const std::optional<Label> date = label_near(drive, "Joined:", row->y);
        ASSERT_TRUE(date);
        EXPECT_LE(date->area.bottom(), row->y + alliance_profile::size.y / 2 - row_lip) << "clear of the row's lip";
    }
    drive.tap(Ref<>(rows[0]));
    drive.until([] { return the<gui_alliance_screen>().member_selected; }, "Leo's card");
    drive.wait(0.5s);
    EXPECT_EQ(the<gui_alliance_screen>().selected_alliance_member_map.user.Chat_Name, "Leo");
    EXPECT_TRUE(rows[0]->selected);
    EXPECT_FALSE(drive.shows("Tap a member to see more about them."));
    drive.shot("alliance_member_card.png");
    // The loop asks for a button before it uses it, then compares edges: the label's top must be
    // at or below the button's bottom, so the two cannot overlap.
    for (const auto& [button, name] : {std::pair{the<gui_alliance_screen>().btn_gift, "Gift"},
                                       std::pair{the<gui_alliance_screen>().btn_visit, "Visit"}}) {
        ASSERT_TRUE(button) << name;
        const std::optional<Label> label = label_near(drive, name, button->y);
        ASSERT_TRUE(label) << name;
        EXPECT_GE(label->area.y, drive.box(*button).bottom()) << name << " stands below its button";
    }
    drive.tap(Ref<>(rows[1]));
    drive.until([] { return the<gui_alliance_screen>().selected_alliance_member_map.user.Chat_Name == "Mia"; },
                "her own card");
    EXPECT_FALSE(rows[0]->selected) << "one member is selected at a time";

    // Leaving the tab takes the rows and the card with it.
    drive.tap_text("ALLIANCE");
    // Half a second for the tab to change. The checks after it ask for no rows, no selected member
    // and no row object left anywhere, so rows that were hidden but still alive would be caught.
    drive.wait(0.5s);
    EXPECT_TRUE(the<gui_alliance_screen>().member_rows().empty());
    EXPECT_FALSE(the<gui_alliance_screen>().member_selected);
    EXPECT_FALSE(exists<alliance_profile>());

    leo.game(); // The founder, whose window is still open, finds Mia there on her next look.
    // Leo's window was opened when he was the sole member. Opening the tab brings the list up to
    // date, so a restart is not needed to see Mia.
    EXPECT_EQ(members_tab(leo, 2), (std::vector<std::string>{"Leo", "Mia"}));
    EXPECT_TRUE(the<gui_alliance_screen>().member_rows()[0]->is_my_profile);
    leo.shot("alliance_members_founder.png");
}

TEST_F(Alliances, ARefusedJoinLeavesTheAllianceAsItWas)
{
    // Set before the founding, so that the alliance is made with room for one. The founder takes
    // that place and the club is full from the start: 1/1.
    server.set("alliance_member_limit", "1");
    Driver leo{online()};
    Driver drive{online()};
    open_search_after_an_owl_club(leo, drive);
    // The search box is waited for and not the results, because a full alliance is not in the
    // first list. Searching by name still finds it, which is how the learner gets to tap it at
    // all.
    drive.until([] { return bool(the<gui_alliance_find>().tb_find); }, "the search box");
    drive.wait(1s);
    drive.tap(Ref<>(the<gui_alliance_find>().tb_find));
    drive.wait(0.3s);
    drive.type("owl");
    drive.key(Key::enter);
    drive.until([] { return the<gui_alliance_find>().search_results_arr.size() == 1; }, "Owl Club, which is full");
    drive.wait(1s);
    drive.tap(Ref<>(the<gui_alliance_find>().search_results_arr.front()));
    drive.wait(0.5s);
    EXPECT_TRUE(drive.shows("1/1"));

    drive.tap_text("Join"); // It looks off, and the server says why.
    drive.until<gui_alliance_info_dialog>();
    drive.wait(1s);
    EXPECT_TRUE(drive.shows("This alliance is full. Try another one!"));
    drive.shot("alliance_join_refused.png");
    answer_dialog(drive);
    // The label has to go back to "Join". "Asked" would mean that a request was left standing, and
    // the next line but one checks the same on the record behind the row.
    EXPECT_TRUE(drive.shows("Join"));
    EXPECT_FALSE(drive.shows("Asked")) << "nothing was asked for";
    EXPECT_FALSE(the<gui_alliance_find>().search_results_arr.front()->alliance.on_join_request);
    EXPECT_EQ(the<_player>().alliance.alliance_id, 0);
}

TEST_F(Alliances, TheFounderMakesAnAdminAndAsksAMemberToLeave)
{
    Driver leo{online()};
    Driver mia{online()};
    Driver sam{online()};
    owl_club_of(leo, mia, sam);
    EXPECT_EQ(members_tab(sam, 3).size(), 3u);
    // Looks at the rows of Sam, who joined last and has no rank. Promote and kick are made for the
    // founder's view of others, which the next part checks from Leo's side.
    for (const auto& row : members_of(sam)) EXPECT_FALSE(row->btn_kick_user) << "a member manages nobody";

    leo.game();
    EXPECT_EQ(members_tab(leo, 3), (std::vector<std::string>{"Leo", "Mia", "Sam"}));
    auto rows = members_of(leo);
    EXPECT_FALSE(rows[0]->btn_kick_user) << "nobody asks the founder to go";
    // Stops the test here if either button is missing, since both are used through their handles
    // below.
    ASSERT_TRUE(rows[1]->btn_promote_user && rows[2]->btn_kick_user);
    leo.shot("alliance_founder_rows.png");

    tap_and_read(leo, Ref<>(rows[1]->btn_promote_user), "Mia is now an admin of your alliance.");
    answer_dialog(leo);
    // Read from the row fetched before the tap: the rank changes on the same row in place, without
    // the list being opened anew.
    EXPECT_EQ(rows[1]->icon_image_index, alliance_member_record::admin);
    EXPECT_EQ(rows[1]->btn_promote_user->icon, spr::glyph_down) << "the button now makes her a member again";

    // Taken while the row still exists, because it cannot be read once Sam is gone. It serves just
    // to tell, when the check below fails, which row was meant.
    const double sam_y = rows[2]->y;
    tap_and_read(leo, Ref<>(rows[2]->btn_kick_user), "Sam has left your alliance.");
    leo.shot("alliance_member_gone.png");
    answer_dialog(leo);
    EXPECT_EQ(members_of(leo).size(), 2u);
    // Leo's and Mia's rows still exist, so the first half is true and the check rests on the
    // second: Sam's Ref must have turned false.
    EXPECT_FALSE(exists<alliance_profile>() && rows[2]) << sam_y;

    // Shown anew, the server's list says the same.
    leo.tap_text("ALLIANCE");
    // Leaving the tab destroys its rows, so opening it again has to ask the server. That tells a
    // change that was kept from one that was just drawn.
    leo.wait(0.5s);
    EXPECT_EQ(members_tab(leo, 2), (std::vector<std::string>{"Leo", "Mia"}));
    EXPECT_EQ(members_of(leo)[1]->icon_image_index, alliance_member_record::admin);

    // Sam, whose window is still open, hears of it at her next poll; Mia hears of her new rank.
    sam.game();
    // Nothing is tapped on Sam's device. Her poll alone has to clear the alliance, close the open
    // window and tell her, in that order of checks.
    sam.until([] { return the<_player>().alliance.alliance_id == 0; }, "the news that she left", 60s);
    sam.gone<gui_alliance_controller>();
    sam.until_text("You have left your alliance. You can join another one any time.");
    sam.shot("alliance_kicked_member.png");
    mia.game();
    mia.until_text("You are now a leader of your alliance!", 60s);
}

TEST_F(Alliances, AGiftIsPaidForWhenItWentAndTakenOnce)
{
    Driver leo{online()};
    Driver mia{online()};
    owl_club_of(leo, mia);
    // Read now, while Mia's device is the current one; it is the base for what the gift must add.
    const double mia_stars = the<_player>().iSpecial1;
    mia.key(Key::back);
    mia.gone<gui_alliance_controller>();

    leo.game();
    // Adds the difference, which sets Leo to exactly 30 stars whatever he began with. A gift of 25
    // then leaves 5, the number checked below.
    scp_player_add_special(30 - the<_player>().iSpecial1, 0);
    members_tab(leo, 2);
    leo.tap(Ref<>(members_of(leo)[1]));
    leo.until([] { return bool(the<gui_alliance_screen>().btn_gift); }, "Mia's card");
    leo.wait(1s);
    leo.shot("alliance_member_card_actions.png");
    open_gift_chooser(leo);
    leo.shot("alliance_gift_chooser.png");
    for (const char* amount : {"$ 50,000", "25", "1,000"})
        EXPECT_TRUE(leo.shows(amount)) << amount << ", counted in thousands as every amount is";
    leo.tap(Ref<>(gift_button(1)));
    leo.until_text("Your gift is on its way!");
    EXPECT_EQ(the<_player>().iSpecial1, 5) << "charged by what the server says went";
    answer_dialog(leo);

    // The same day the stars wait; a tap on them sends nothing.
    open_gift_chooser(leo);
    leo.tap(Ref<>(gift_button(1)));
    leo.wait(1s);
    EXPECT_TRUE(exists<btn_gift_big>());
    EXPECT_EQ(the<_player>().iSpecial1, 5);

    // Mia's gift box counts it, and she takes it once.
    mia.game();
    // The gift comes with a poll. The button is looked for with first<>() before it is read, since
    // the town may not have it yet.
    mia.until([] { return first<btn_giftbox>() && the<btn_giftbox>().n_gift == 1; }, "the gift", 60s);
    mia.tap<btn_giftbox>();
    mia.until([] { return exists<gui_missions>() && !the<gui_missions>().reward_rows.empty(); }, "the rewards");
    mia.wait(1s);
    Ref<reward_list_object> gift;
    // Other rewards can stand in the same list, so the gift is found by its kind and not by its
    // place.
    for (const auto& row : the<gui_missions>().reward_rows)
        if (row->kind == RewardSlot::gift) gift = row;
    ASSERT_TRUE(gift);
    mia.shot("alliance_gift_received.png");
    EXPECT_TRUE(mia.shows("Leo sent you 25 stars"));
    // The row is not made anew for the other language: two frames later the same gift must read in
    // Spanish. English is set again because later taps look for English words.
    scp_set_lang("es");
    mia.wait(Frames{2});
    EXPECT_TRUE(mia.shows("Leo te ha enviado 25 estrellas")) << "the gift's row, in her language";
    scp_set_lang("en");

    // A gift that the server does not hand over (taken on another device, say) pays nothing.
    server.misbehave("setGameData.php social_gift/accept",
                     {.reply = R"({"rtype": 58, "type": "social_gift", "subtype": "accept", "bDone": 0})", .times = 1});
    // Taps the row 50 pixels below its top edge. The false reply is good for one request, so this
    // try is turned down and the next one reaches the server itself.
    mia.tap({gift->x, gift->top() + 50});
    mia.wait(2s);
    EXPECT_EQ(the<_player>().iSpecial1, mia_stars);

    // Going to the other tab and back makes the list anew. The wait afterwards asks for rows and
    // for the old gift's Ref to be false, so the old list cannot be taken for the new one.
    mia.tap_text("My missions");
    mia.wait(2.5s);
    mia.tap_text("My rewards");
    mia.until([&] { return !the<gui_missions>().reward_rows.empty() && !gift; }, "the rewards anew");
    mia.wait(1s);
    for (const auto& row : the<gui_missions>().reward_rows)
        if (row->kind == RewardSlot::gift) gift = row;
    ASSERT_TRUE(gift) << "the gift is still there to take";
    mia.tap({gift->x, gift->top() + 50});
    mia.until([&] { return the<_player>().iSpecial1 == mia_stars + 25; }, "the stars");
    // The sum was already right when the wait ended. Two more seconds give a second payment time
    // to arrive, and the check after them would then fail.
    mia.wait(2s);
    EXPECT_EQ(the<_player>().iSpecial1, mia_stars + 25);
}

TEST_F(Alliances, AMemberDonatesWithinHerQuotaAndLeaves)
{
    Driver leo{online()};
    Driver mia{online()};
    owl_club_of(leo, mia);

    // Sets Mia to exactly 60,000 in cash and 1 star, whatever she had. One donation of 50,000 then
    // leaves 10,000, and a single star is too little for the other kind.
    scp_player_add_cash(60'000 - the<_player>().iCash);
    scp_player_add_special(1 - the<_player>().iSpecial1, 0);
    // As a window opened before her alliance had come has it: the refresh after the donations' status names the
    // founder under the badge.
    the<gui_alliance_screen>().alliance_owner.clear();
    mia.tap_text("DONATIONS");
    mia.until([] { return bool(the<gui_alliance_screen>().btn_donate_cash); }, "the donate buttons");
    mia.wait(1s);
    EXPECT_TRUE(mia.shows("0/5"));
    // alliance_owner was emptied above, so the name can come back just through the refresh and not
    // from what the window already knew.
    mia.until([] { return the<gui_alliance_screen>().alliance_owner == "Leo"; }, "the founder, from the refresh");
    mia.step(2);
    EXPECT_TRUE(mia.shows("Leo"));
    mia.shot("alliance_donations.png");
    // The explanation keeps clear of the cards under it, in every language.
    for (const char* language : {"en", "es", "hi"}) {
        // The explanation's length changes with the language, and with it how far down it reaches.
        // The label is found by its exact text in that language, and the cards must begin at least
        // 20 pixels below its end.
        scp_set_lang(language);
        mia.step(2);
        mia.shot(fmt::format("alliance_donations_{}.png", language));
        const auto labels = mia.labels();
        const auto explanation = std::ranges::find(labels, localizedString("help_your_alliance"), &Label::text);
        // Must stop the test when the label is missing: the loop below reads through this
        // iterator, and the end of the list may not be read.
        ASSERT_NE(explanation, labels.end()) << language << mia.dump();
        for (auto kind : {gui_alliance_screen::cash_donation, gui_alliance_screen::star_donation})
            EXPECT_GE(the<gui_alliance_screen>().donation_card(kind).y - explanation->area.bottom(), 20) << language;
    }
    scp_set_lang("en");
    mia.step(2);
    for (auto kind : {gui_alliance_screen::cash_donation, gui_alliance_screen::star_donation}) {
        const auto& button = kind == gui_alliance_screen::cash_donation ? the<gui_alliance_screen>().btn_donate_cash
                                                                        : the<gui_alliance_screen>().btn_donate_stars;
        EXPECT_TRUE(within(mia.box(*button), face_of(the<gui_alliance_screen>().donation_card(kind)), 6))
            << "each button stands on its card's face, clear of the lip";
    }
    mia.tap(Ref<>(the<gui_alliance_screen>().btn_donate_stars));
    mia.until_text("You do not have enough yet. Play the learning games to earn more!");
    answer_dialog(mia);
    EXPECT_EQ(the<_player>().iSpecial1, 1) << "nothing is sent or charged";
    mia.tap(Ref<>(the<gui_alliance_screen>().btn_donate_cash));
    // The count goes up when the server has answered, so the checks of the cash after it cannot
    // run too early: 60,000 - 50,000 = 10,000.
    mia.until([] { return the<gui_alliance_screen>().cash_donations == 1; }, "the count");
    mia.wait(1s);
    EXPECT_EQ(the<_player>().iCash, 10'000);
    EXPECT_TRUE(mia.shows("1/5"));
    mia.until([] { return the<gui_alliance_screen>().alliance_cash == 50'000; }, "the treasury");
    mia.shot("alliance_donated.png");
    // The wait until the next gift of cash stands inside the donations panel, above its lower lip.
    gui_alliance_screen& tab = the<gui_alliance_screen>();
    // Set by hand to the longest wait there is, shown as 72:00:00, so that the place of the line
    // can be measured without a real wait. It goes back to 0 below, or the cash button would stay
    // closed for the donations that follow.
    tab.cash_timeleft = gui_alliance_screen::longest_wait;
    mia.step(2);
    const std::optional<Label> wait = label_near(mia, "72:00:00", tab.frame.bottom());
    ASSERT_TRUE(wait);
    EXPECT_LE(wait->area.bottom(), tab.frame.y + 620 - row_lip);
    tab.cash_timeleft = 0;

    // A donation that cannot reach the server costs nothing, and she hears why nothing happened; the buttons come
    // back for her to try again.
    scp_player_add_cash(50'000);
    // Mia now has 10,000 + 50,000 = 60,000. A refused request fails at once, unlike a dropped one
    // that leaves her waiting, so she can be told; her cash and the count of 1 must stay as they
    // were.
    server.misbehave("setGameData.php alliance/donate", {.kind = local::Mischief::refuse});
    mia.tap(Ref<>(the<gui_alliance_screen>().btn_donate_cash));
    mia.until_text("This needs the internet. Please connect and try again.");
    EXPECT_EQ(the<_player>().iCash, 60'000);
    EXPECT_EQ(the<gui_alliance_screen>().cash_donations, 1);
    mia.wait(1s);
    mia.tap<btn_gui_yes>();
    mia.until([] { return bool(the<gui_alliance_screen>().btn_donate_cash); }, "the donate buttons again");

    // A gift whose answer is cut off after the server took it is sent again, and given and paid for once.
    server.misbehave("setGameData.php alliance/donate", {.kind = local::Mischief::lose_reply, .times = 1});
    // The notice about the internet must be gone first, since it would take the tap and its
    // absence is checked again at the end.
    mia.gone<p_gui_user_confirm>();
    mia.wait(1s);
    // Counted beforehand because earlier donations were sent to the same address. Two more are
    // expected: the one whose answer was cut off and its repeat.
    const int gifts_sent = requests_to("setGameData.php alliance/donate");
    mia.tap(Ref<>(the<gui_alliance_screen>().btn_donate_cash));
    mia.until([] { return the<gui_alliance_screen>().cash_donations == 2; }, "the count");
    mia.wait(1s);
    EXPECT_EQ(requests_to("setGameData.php alliance/donate"), gifts_sent + 2) << "the gift that was lost went again";
    // 60,000 - 50,000: paid once although sent twice. The two database checks show the same from
    // the other side, with 2 gifts in all, the first one and this, and 2 * 50,000 = 100,000 in the
    // treasury.
    EXPECT_EQ(the<_player>().iCash, 10'000);
    EXPECT_EQ(server.db().value("SELECT COUNT(*) FROM alliance_donations WHERE kind = 'cash'"), 2);
    EXPECT_EQ(server.db().value("SELECT cash FROM alliances"), 100'000);
    EXPECT_FALSE(exists<p_gui_user_confirm>());
    // Two gifts take the alliance past its first level, in the server's record as in the game's rule.
    const double xp = server.db().value("SELECT xp FROM alliances").get<double>();
    // Makes sure that the comparison below means something: if the experience still fell within
    // level 1, a server that does not raise levels would pass it too.
    EXPECT_GT(alliance_level_by_xp(1, xp), 1);
    EXPECT_EQ(server.db().value("SELECT level FROM alliances"), alliance_level_by_xp(1, xp));
    scp_player_add_cash(50'000);

    // A donation whose answer never comes costs nothing.
    server.misbehave("setGameData.php alliance/donate", {.kind = local::Mischief::drop});
    mia.tap(Ref<>(the<gui_alliance_screen>().btn_donate_cash));
    // Long enough for repeats to run their course as well. Mia has 10,000 + 50,000 again, and with
    // no answer at all none of it may go.
    mia.wait(20s);
    EXPECT_EQ(the<_player>().iCash, 60'000);
    // The drop was set without a number of times and would go on swallowing donations, so it is
    // lifted here.
    server.behave("setGameData.php alliance/donate");

    // Leo, who founded it, looks at its members while she leaves.
    leo.game();
    EXPECT_EQ(members_tab(leo, 2), (std::vector<std::string>{"Leo", "Mia"}));

    // Leaving: asked first, then the window closes and the alliance button leads to the entry again.
    mia.game();
    // Two members, Mia in the second row, which is index 1.
    leave(mia, 2, 1);
    EXPECT_EQ(the<_player>().alliance.alliance_id, 0);
    open_entry(mia);
    mia.until<gui_alliance>();

    // His poll brings her going, and his open list lets her go.
    leo.game();
    // Leo taps nothing: the row has to leave the list he is looking at, and the tab's count must
    // follow from 2 to 1.
    leo.until([] { return the<gui_alliance_screen>().member_rows().size() == 1; }, "Mia gone from his list", 40s);
    leo.until_text("Members (1/10)");
}

TEST_F(Alliances, TheMemberToWhomTheFounderLeavesTheAllianceLeadsItAtOnce)
{
    Driver leo{online()};
    Driver mia{online()};
    owl_club_of(leo, mia);
    EXPECT_FALSE(the<gui_alliance_screen>().btn_invite) << "a member invites nobody";

    leo.game();
    // The founder is in row 0. He leaves one member behind, so the alliance goes on and needs a
    // new founder.
    leave(leo, 2, 0);

    // Her poll brings the news while her alliance window stands open: she is told, and the window is a founder's.
    mia.game();
    mia.until_text("You are now a leader of your alliance!", 60s);
    answer_dialog(mia, "OK");
    // The buttons have to appear in the window that was open all along. A window that sets its
    // buttons just when it is opened would leave the new founder without them.
    mia.until([] { return the<gui_alliance_screen>().btn_invite && the<gui_alliance_screen>().btn_edit; },
              "the founder's Invite and Edit");
    mia.wait(1s);
    mia.shot("alliance_heir.png");
    EXPECT_EQ(the<gui_alliance_screen>().alliance_owner, "Mia") << "the crown under the badge names her";
    EXPECT_EQ(the<_player>().member_rank, alliance_member_record::creator);
    mia.tap_text("MEMBERS");
    mia.until([] { return the<gui_alliance_screen>().member_rows().size() == 1; }, "the members");
    mia.wait(1s);
    // Tested before the tap on "News", because that second tab is part of what the new rank
    // brings; a plain member does not get it.
    EXPECT_TRUE(the<gui_alliance_screen>().sub_list->btn_sub_menu_2) << "and the news of the alliance";
    mia.tap_text("News");
    mia.until([] { return bool(the<gui_alliance_list>().btn_invite); }, "the news");
    mia.wait(1s);
    EXPECT_TRUE(mia.shows("Left")) << "Leo went";
}

TEST_F(Alliances, AMemberWhoOpensHerAllianceWindowSeesWhoLeadsItNow)
{
    Driver leo{online()};
    Driver mia{online()};
    Driver sam{online()};
    owl_club_of(leo, mia, sam);
    // Sam's window is closed before Leo goes, so what he sees later comes from opening it again
    // and not from an update to an open window.
    sam.key(Key::back);
    sam.gone<gui_alliance_controller>();
    sam.wait(1s);
    leo.game();
    // Of the two who stay, Mia joined at 120 s and Sam at 180 s, and the checks expect the
    // alliance to be hers.
    leave(leo, 3, 0);

    // Nobody tells Sam; his window, opened again, asks.
    sam.game();
    open_entry(sam);
    sam.until<gui_alliance_controller>();
    // The window can open with what the device last knew, so the wait is for the new founder's
    // name and not just for the window.
    sam.until([] { return the<gui_alliance_screen>().alliance_owner == "Mia"; }, "the founder she is now");
    sam.wait(1s);
    // Three members less Leo. The old founder's name must be gone from the window as well.
    EXPECT_TRUE(sam.shows("2/10")) << "and the members it has";
    EXPECT_FALSE(sam.shows("Leo"));
    EXPECT_FALSE(the<gui_alliance_screen>().btn_invite) << "Sam still leads nothing";
}

TEST_F(Alliances, LeavingIsAskedInTheLearnersOwnWords)
{
    Driver drive{online()};
    start(drive, "Mia", price);
    found(drive, "Owl Club", "We read every day.");
    drive.key(Key::back);
    drive.gone<gui_alliance_controller>();

    // Spanish once read "Salir Alianza", two English words glued in English order.
    scp_set_lang("es");
    open_entry(drive);
    drive.until<gui_alliance_controller>();
    drive.wait(1s);
    // Built from the translation and put into capitals, as the tab shows it. members_tab and leave
    // look for English words and so cannot be used while the game is in Spanish.
    drive.tap_text(to_upper(localizedString("members")));
    drive.until([] { return the<gui_alliance_screen>().member_rows().size() == 1; }, "her row");
    drive.wait(1s);
    drive.tap(Ref<>(members_of(drive)[0]));
    drive.until([] { return bool(the<gui_alliance_screen>().btn_leave); }, "her card");
    drive.wait(1s);
    drive.shot("alliance_leave_es.png");
    EXPECT_EQ(the<gui_alliance_screen>().btn_leave->text, "Salir de la alianza");
    drive.tap(Ref<>(the<gui_alliance_screen>().btn_leave));
    drive.until<gui_alliance_info_dialog>();
    drive.wait(1s);
    EXPECT_TRUE(drive.shows("Salir de la alianza"));
}

TEST_F(Alliances, AMissionPlayedThroughPaysEachMemberAChestAndRanksThem)
{
    Driver leo{online()};
    Driver mia{online()};
    owl_club_of(leo, mia);
    // The missions come with an answer from the server. Progress uploaded before they are there
    // would have no mission to count towards.
    mia.until([] { return !the<_player>().json_alliance_missions.empty(); }, "the alliance's missions");
    // Reports 4 plays straight away instead of playing a game 4 times. With Leo's 6 below they
    // make the 10 that the mission asks for, and the different shares later decide who ranks
    // first.
    scp_check_and_upload_mission_progress("mg_play", 4);
    mia.wait(1s);

    leo.game();
    leo.until([] { return !the<_player>().json_alliance_missions.empty(); }, "the alliance's missions");
    scp_check_and_upload_mission_progress("mg_play", 6);
    leo.wait(1s);
    // Going to another tab and back shows the alliance tab anew, with the progress of both members
    // in it.
    leo.tap_text("MEMBERS");
    leo.wait(1s);
    leo.tap_text("ALLIANCE");
    leo.until_text("10/10");
    leo.wait(1s);
    leo.shot("alliance_mission_done.png");
    leo.key(Key::back);
    leo.gone<gui_alliance_controller>();

    // The chest waits in the gift box, and is opened once.
    leo.until([] { return first<btn_giftbox>() && the<btn_giftbox>().n_reward >= 1; }, "the chest", 60s);
    leo.tap<btn_giftbox>();
    leo.until([] { return exists<gui_missions>() && !the<gui_missions>().reward_rows.empty(); }, "the rewards");
    leo.wait(1s);
    Ref<reward_list_object> chest;
    // Picked by kind and name, as rewards from other missions may be in the list too.
    for (const auto& row : the<gui_missions>().reward_rows)
        if (row->kind == RewardSlot::reward && row->reward.reward_name == "Play together") chest = row;
    ASSERT_TRUE(chest);
    const double stars = the<_player>().iSpecial1;
    // The star count is read just before the tap, so the 3 stars of this chest are the one thing
    // added to it.
    leo.tap({chest->x, chest->top() + 50});
    leo.until([&] { return the<_player>().iSpecial1 == stars + 3; }, "the stars of a silver chest");
    // Lets the first opening finish before the same spot is tapped again. If the second tap paid
    // too, the sum would be 6 above the start and not 3.
    leo.wait(3s);
    leo.tap({chest->x, chest->top() + 50});
    leo.wait(3s);
    EXPECT_EQ(the<_player>().iSpecial1, stars + 3) << "one chest pays once";

    // The leaderboards rank the alliance among alliances, and Leo above Mia within it.
    leo.tap_text("Leaderboards");
    leo.until([] { return exists<gui_mission_leaderboards>() && !the<gui_mission_leaderboards>().rows.empty(); },
              "the alliance's missions");
    leo.wait(1s);
    EXPECT_TRUE(leo.shows("Play together (10/10)"));
    leo.shot("mission_leaderboards.png");
    leo.tap(Ref<>(the<gui_mission_leaderboards>().rows.front()->btn_open_leaderboard));
    leo.until([] { return exists<gui_leaderboard_dialog>() && !the<gui_leaderboard_dialog>().places.empty(); },
              "the alliances' ranking");
    leo.wait(1s);
    EXPECT_EQ(the<gui_leaderboard_dialog>().places.front().name, "Owl Club");
    EXPECT_EQ(the<gui_leaderboard_dialog>().places.front().chest_index, 3);
    leo.shot("mission_leaderboard_alliances.png");
    leo.tap_text("Members");
    // The dialog is the same one with new contents, so the wait is for two places; the ranking of
    // alliances stood in it before.
    leo.until([] { return the<gui_leaderboard_dialog>().places.size() == 2; }, "the members' ranking");
    leo.wait(1s);
    // Leo gave 6 of the 10 and Mia 4, so the order follows what each added and not who added
    // first.
    EXPECT_EQ(the<gui_leaderboard_dialog>().places[0].name, "Leo");
    EXPECT_EQ(the<gui_leaderboard_dialog>().places[1].name, "Mia");
    leo.shot("mission_leaderboard_members.png");
}

TEST_F(Alliances, ARequestToJoinComesIntoTheNewsTheFounderHasOpen)
{
    Driver leo{online()};
    Driver mia{online()};
    leo.game();
    leo.skip_time(60s);
    start(leo, "Leo", price);
    found(leo, "Owl Club", "We read every day.", true);
    // A private alliance has just its founder until he lets someone in, hence one row.
    members_tab(leo, 1);
    EXPECT_TRUE(leo.shows(localizedString("choose_member")));
    leo.tap_text("News");
    // The news has an invite button of its own, and its coming shows that the view has changed.
    // There are no rows to wait for yet.
    leo.until([] { return bool(the<gui_alliance_list>().btn_invite); }, "the news");
    leo.wait(1s);
    EXPECT_TRUE(leo.shows(localizedString("alliance_no_news")));
    EXPECT_FALSE(leo.shows(localizedString("choose_member"))) << "no member to tap beside the news";

    ask_to_join_the_private_owl_club(mia, "Mia", 120s);

    // His next poll brings it into the news he is reading; a poll with nothing new leaves the rows as they are.
    leo.game();
    leo.until([] { return the<gui_alliance_list>().people_rows.size() == 1; }, "Mia's request", 40s);
    leo.until([] { return the<gui_alliance_list>().people_rows.front()->user_name == "Mia"; }, "her name");
    leo.wait(1s);
    leo.shot("alliance_news_request_came.png");
    const auto request = the<gui_alliance_list>().people_rows.front();
    EXPECT_TRUE(request->btn_accept && request->btn_reject);
    // Long enough for one more poll to pass. The Ref would turn false if the list were built
    // again, so it tells a kept row from a new one that looks the same.
    leo.wait(40s);
    EXPECT_TRUE(request) << "the same row, not made anew";
}

TEST_F(Alliances, AnAnsweredRequestLeavesNoGapInTheNews)
{
    Driver leo{online()};
    Driver mia{online()};
    Driver dan{online()};
    leo.game();
    leo.skip_time(60s);
    start(leo, "Leo", price);
    found(leo, "Owl Club", "We read every day.", true);
    ask_to_join_the_private_owl_club(mia, "Mia", 120s);
    ask_to_join_the_private_owl_club(dan, "Dan", 180s);

    leo.game();
    members_tab(leo, 1);
    leo.tap_text("News");
    leo.until([] { return the<gui_alliance_list>().people_rows.size() == 2; }, "both requests");
    leo.wait(1s);
    const auto first = the<gui_alliance_list>().people_rows[0];
    const auto second = the<gui_alliance_list>().people_rows[1];
    // Stored before the tap, because the row is destroyed once it is answered and its place could
    // not be read any more.
    const double first_y = first->y;
    leo.tap(Ref<>(first->btn_accept));
    leo.until([&] { return !first; }, "the first request answered");
    // Time for the remaining row to move up before its place is compared.
    leo.wait(0.5s);
    leo.shot("alliance_news_answered.png");
    ASSERT_TRUE(second);
    EXPECT_EQ(the<gui_alliance_list>().people_rows.size(), 1u);
    EXPECT_DOUBLE_EQ(second->y, first_y) << "the next request moves up into the answered one's place";
    // The button has a place of its own and has to be moved along with the row; left behind, it
    // would be tapped where no row is.
    EXPECT_DOUBLE_EQ(second->btn_accept->y, first_y) << "and its buttons with it";

    // The invite panel's search box holds the longer Spanish words for what to type on one line.
    scp_set_lang("es");
    leo.tap(Ref<>(the<gui_alliance_list>().btn_invite));
    leo.until([] { return bool(the<gui_alliance_list>().btn_input); }, "the search box");
    leo.wait(1s);
    leo.shot("alliance_invite_panel_es.png");
    const std::optional<Label> hint = label_near(leo, localizedString("search_player"), 0);
    ASSERT_TRUE(hint);
    // A hint broken over two lines would make the label taller than this, so its height stands for
    // the number of lines.
    EXPECT_LT(hint->area.height, 40) << "one line";
}

TEST_F(Alliances, TheFounderLetsInARequestFromTheNews)
{
    Driver leo{online()};
    Driver mia{online()};
    leo.game();
    leo.skip_time(60s);
    start(leo, "Leo", price);
    found(leo, "Owl Club", "We read every day.", true);
    ask_to_join_the_private_owl_club(mia, "Mia", 120s);
    // A request changes nothing on the learner's side until it is answered, so this also shows
    // that the search did not let her in directly.
    EXPECT_EQ(the<_player>().alliance.alliance_id, 0) << "she is not in it yet";

    leo.game();
    say_yes_to_the_request(leo, "Mia");
    // The count in the player's record is kept apart from the list of rows and has to be raised
    // with it, or the two tabs would disagree.
    EXPECT_EQ(the<_player>().alliance.current_users, 2) << "the alliance tab counts her too";
    EXPECT_EQ(the<gui_alliance_list>().action_id, gui_alliance_list::feed_view) << "the news stays in front";
    leo.tap(Ref<>(the<gui_alliance_list>().btn_sub_menu_1));
    leo.until([] { return the<gui_alliance_screen>().member_rows().size() == 2; }, "Mia among the members");
    leo.wait(0.5s);
    // The request was answered in a list that was already open. Opening the news again shows what
    // the server kept: Mia is still there, now without buttons.
    leo.tap_text("News");
    leo.until([] { return bool(the<gui_alliance_list>().btn_invite); }, "the news anew");
    leo.wait(1s);
    EXPECT_TRUE(leo.shows("Mia"));
    EXPECT_FALSE(the<gui_alliance_list>().people_rows.front()->btn_accept) << "her request is answered";
}

TEST_F(Alliances, ALearnerLetInHearsItWithHerProfileOpen)
{
    Driver leo{online()};
    Driver mia{online()};
    leo.game();
    leo.skip_time(60s);
    start(leo, "Leo", price);
    found(leo, "Owl Club", "We read every day.", true);
    ask_to_join_the_private_owl_club(mia, "Mia", 120s);
    // After asking, the search window and the entry may both still be open, and the loop presses
    // back until neither is. The limit of 3 keeps it from going on without end if a window refuses
    // to close.
    for (int step = 0; step < 3 && (exists<gui_alliance_find>() || exists<gui_alliance>()); ++step) {
        mia.key(Key::back);
        mia.wait(1.5s);
    }
    ASSERT_FALSE(exists<gui_alliance>());
    mia.tap<gui_playername>();
    mia.until<gui_player_profile>();
    mia.wait(1s);
    // Shows the row's state before the yes. The profile then stays open, so the later check proves
    // that it changed in place.
    EXPECT_TRUE(mia.shows("No alliance"));
    leo.game();
    say_yes_to_the_request(leo, "Mia");

    // Her next poll brings the yes; the profile's alliance row follows at once.
    mia.game();
    mia.until_text("Welcome! Your alliance said yes.", 60s);
    mia.until([] { return the<_player>().alliance.alliance_id != 0; }, "her alliance");
    mia.shot("alliance_request_accepted.png");
    answer_dialog(mia, "OK");
    EXPECT_TRUE(mia.shows("Owl Club")) << "the profile names her alliance";
    EXPECT_FALSE(mia.shows("No alliance"));
    mia.key(Key::back);
    mia.gone<gui_player_profile>();
    // The yes was the news; no alliance news is left to open onto an empty window.
    mia.wait(1s);
    // The message she has just read must not also leave a notification behind, for a tap on that
    // would lead to a list with nothing in it.
    EXPECT_FALSE(is_notification_available("alliance_invi"));
}

TEST_F(Alliances, TheFounderInvitesAMayorHeFindsByName)
{
    Driver leo{online()};
    Driver dan{online()};
    leo.game();
    leo.skip_time(60s);
    start(leo, "Leo", price);
    found(leo, "Owl Club", "We read every day.");
    dan.game();
    dan.skip_time(180s);
    // Dan only has to be known to the server for the search to find him by name; he does nothing
    // afterwards.
    start(dan, "Dan", 0);

    leo.game();
    invite_by_name(leo, "Dan");
    // Status 0 marks an invitation that is still open. Exactly one is expected, so a single tap
    // must not have sent two.
    EXPECT_EQ(server.db().value("SELECT COUNT(*) FROM alliance_invitations WHERE status = 0", {}, 0), 1);

    // The alliance's Invite opened the panel beside the news: back leads to the news, its tab lit, and the members
    // tab from there to the members.
    leo.tap_text("Back");
    leo.until([] { return bool(the<gui_alliance_list>().btn_invite); }, "the news");
    // The list marks its open view on these two tabs, so exactly the second may be lit. The panel
    // was reached from the alliance tab and not from the news, so the news tab was not tapped to
    // get here.
    EXPECT_TRUE(the<gui_alliance_list>().btn_sub_menu_2->selected);
    EXPECT_FALSE(the<gui_alliance_list>().btn_sub_menu_1->selected);
    leo.wait(0.5s);
    leo.tap(Ref<>(the<gui_alliance_list>().btn_sub_menu_1));
    leo.until([] { return the<gui_alliance_screen>().member_rows().size() == 1; }, "the members");
}

TEST_F(Alliances, AnInvitedMayorSaysYesFromTheInvitationsOfTheEntry)
{
    // Declared before the drivers on purpose: locals are destroyed in reverse order, so the folder
    // outlives the device that writes its pictures into it.
    const ScreenReading screens;
    Driver leo{online()};
    Driver dan{online({.shots = screens.folder()})};
    leo.game();
    leo.skip_time(60s);
    start(leo, "Leo", price);
    found(leo, "Owl Club", "We read every day.", true);
    dan.game();
    dan.skip_time(180s);
    start(dan, "Dan", 0);
    leo.game();
    invite_by_name(leo, "Dan");

    // His poll brings the invitation; the entry offers it, with the crown of the founder who sent it, and the level
    // that its 101 XP make, as its members see it, though the server's record still says 1.
    server.db().run("UPDATE alliances SET xp = 101");
    dan.game();
    open_invitations(dan);
    EXPECT_TRUE(dan.shows("Owl Club (Private)"));
    EXPECT_TRUE(dan.shows("Level 2 (1/10)"));
    const Bitmap screen = screens.shoot(dan, "alliance_invitations.png");
    // The square holds 20 * 20 = 400 pixels. With a plain background nearly all of them share one
    // colour; below 0.9 means that more than 40 differ, which is the drawing of the crown.
    EXPECT_LT(commonest_colour_share(screen, crown_square(*the<gui_alliance_invitations>().rows.front())), 0.9)
        << "a crown beside Leo";
    dan.tap(Ref<>(the<gui_alliance_invitations>().rows.front()->btn_accept));
    // The alliance is private, yet no founder's yes is waited for: the invitation already was one.
    dan.until([] { return the<_player>().alliance.alliance_id != 0; }, "his alliance");
    dan.until_text("You are now a member of Owl Club!");
    // The answered invitation must leave the list, or the entry's button would go on counting it.
    EXPECT_TRUE(the<_player>().alliance_notifications.empty());
    answer_dialog(dan, "OK");
}

TEST_F(Alliances, TheFounderHearsThatHisInvitationWasTaken)
{
    const ScreenReading screens;
    Driver leo{online({.shots = screens.folder()})};
    Driver dan{online()};
    leo.game();
    leo.skip_time(60s);
    start(leo, "Leo", price);
    found(leo, "Owl Club", "We read every day.");
    dan.game();
    dan.skip_time(180s);
    start(dan, "Dan", 0);
    leo.game();
    invite_by_name(leo, "Dan");
    // Leo stays in the invite panel, a name half typed, while Dan says yes.
    leo.tap(Ref<>(the<gui_alliance_list>().btn_input));
    leo.wait(0.3s);
    // Not followed by Enter, so no search has run and the text exists just in the box. It would be
    // lost if the poll rebuilt the panel.
    leo.type("Da");
    dan.game();
    open_invitations(dan);
    dan.tap(Ref<>(the<gui_alliance_invitations>().rows.front()->btn_accept));
    dan.until([] { return the<_player>().alliance.alliance_id != 0; }, "his alliance");

    // Leo's poll brings the yes: his members tab counts Dan and leaves him his panel; the members show Dan.
    leo.game();
    leo.until_text("Members (2/10)", 40s);
    ASSERT_TRUE(the<gui_alliance_list>().btn_input) << "the invite panel stays";
    EXPECT_EQ(the<gui_alliance_list>().btn_input->text, "Da");
    // Runs the search that was half typed. "Da" is enough to find Dan, and the box shows that it
    // still works after the update.
    leo.key(Key::enter);
    leo.until([] { return the<gui_alliance_list>().people_rows.size() == 1; }, "Dan found");
    leo.wait(1s);
    leo.tap(Ref<>(the<gui_alliance_list>().btn_sub_menu_1));
    leo.until([] { return the<gui_alliance_screen>().member_rows().size() == 2; }, "Dan among them");
    EXPECT_TRUE(is_notification_available("alliance_invi"));
    ASSERT_EQ(the<_player>().alliance_notifications.size(), 1u);
    // The ending tells the kinds of news apart: an invitation's message ends in "-request", the
    // yes to one in "-accept".
    EXPECT_TRUE(the<_player>().alliance_notifications.front().ends_with("-accept"));

    // In his Invitations the yes reads as Dan's, and no founder's crown stands beside the name of the one who joined.
    for (int step = 0; step < 3 && exists<gui_alliance_screen>(); ++step) {
        leo.key(Key::back);
        leo.wait(1.5s);
    }
    // Opened by its action: Leo has an alliance, so the town's button takes him to that window and
    // not to the entry with its Invitations.
    scp_delayed_context(ActionRequest::from_text(context_action::alliance_invitations.number, ""));
    leo.until(
        [] {
            // An answer has a line of text where an invitation has buttons, so this row is
            // complete when its text is there and not when btn_accept is.
            return exists<gui_alliance_invitations>() && !the<gui_alliance_invitations>().rows.empty() &&
                   !the<gui_alliance_invitations>().rows.front()->info_text.empty();
        },
        "the yes in his Invitations");
    leo.wait(1.5s);
    EXPECT_TRUE(leo.shows("said yes to your invitation."));
    const Bitmap screen = screens.shoot(leo, "alliance_said_yes.png");
    // The opposite of the check for an invitation: more than 380 of the 400 pixels must share one
    // colour, so nothing is drawn in the crown's place.
    EXPECT_GT(commonest_colour_share(screen, crown_square(*the<gui_alliance_invitations>().rows.front())), 0.95)
        << "pixels of a crown beside Dan";
}

TEST_F(Alliances, AnInvitationToAnAllianceThatFilledUpSaysSo)
{
    Driver leo{online()};
    Driver dan{online()};
    leo.game();
    leo.skip_time(60s);
    start(leo, "Leo", price);
    found(leo, "Owl Club", "We read every day.");
    // Both ids are read while Leo's device is current. After dan.game() the same expressions would
    // give Dan's.
    const std::int64_t alliance = the<_player>().alliance.alliance_id;
    const UserId founder = the<_player>().iUID;
    dan.game();
    dan.skip_time(120s);
    start(dan, "Dan", 0);
    const UserId guest = the<_player>().iUID;
    // Written straight into the database in place of an invitation sent through the screens.
    // Status 0 makes it an open one, and its id is needed for the message below.
    const std::int64_t invitation = server.db().insert(
        "INSERT INTO alliance_invitations (alliance_id, user_id, sender_id, status, sent) VALUES (?, ?, ?, 0, 0)",
        {alliance, guest, founder});
    // The row alone would not reach Dan; the inbox message is what his poll brings. It joins the
    // ids with dashes: invitation 7 to alliance 3 from player 12 reads "invite-7-3-12-request".
    local::post_inbox_message(server.db(), guest, 9,
                              fmt::format("invite-{}-{}-{}-request", invitation, alliance, founder));
    // The founder alone now fills the alliance. It comes after the invitation was made, so the
    // invitation was good when sent and fails when it is taken up.
    server.db().run("UPDATE alliances SET max_user = 1");

    dan.until([] { return !the<_player>().alliance_notifications.empty(); }, "the invitation", 60s);
    scp_delayed_context(context_action::alliance_invitations);
    dan.until(
        [] {
            return exists<gui_alliance_invitations>() && !the<gui_alliance_invitations>().rows.empty() &&
                   the<gui_alliance_invitations>().rows.front()->btn_accept;
        },
        "the invitation's row");
    dan.wait(1s);
    dan.tap(Ref<>(the<gui_alliance_invitations>().rows.front()->btn_accept));
    dan.until_text("This alliance is full. Try another one!");
    dan.shot("alliance_invitation_refused.png");
    EXPECT_EQ(the<_player>().alliance.alliance_id, 0);
}

TEST_F(Alliances, AnEditTheServerRefusesChangesNothing)
{
    {
        // The block ends Ana's device before Leo's starts; her alliance stays on the server and
        // keeps its name taken.
        Driver ana{online()};
        ana.skip_time(30s);
        start(ana, "Ana", price);
        found(ana, "Bee Club", "We like bees a lot.");
    }
    Driver leo{online()};
    leo.skip_time(60s);
    start(leo, "Leo", price);
    found(leo, "Owl Club", "We read every day.");
    leo.wait(1s);
    // Opens the edit from the alliance window, changes the name alone and presses Save. The answer
    // is left to the caller, as one name is refused and the other accepted. The alliance window
    // must be in front each time, so the test cancels a refused edit before it calls this again.
    const auto rename = [&](const std::string& name) {
        leo.tap_text("Edit");
        leo.until([] { return exists<gui_alliance_create>() && bool(the<gui_alliance_create>().tb_alliance_name); },
                  "the edit");
        leo.wait(1s);
        the<gui_alliance_create>().tb_alliance_name->text.clear();
        leo.tap(Ref<>(the<gui_alliance_create>().tb_alliance_name));
        leo.wait(0.3s);
        leo.type(name);
        leo.key(Key::enter);
        leo.wait(0.5s);
        leo.shot("alliance_edit.png");
        leo.tap_text("Save");
    };
    rename("Bee Club");
    leo.until_text("Another alliance has that name. Please choose a different one.");
    answer_dialog(leo);
    // The window and the player's record each keep the name, and neither may take the new one
    // before the server agrees. Showing it early would leave a wrong name behind after the
    // refusal.
    EXPECT_EQ(the<gui_alliance_screen>().alliance_name, "Owl Club") << "a refused name is not shown as hers";
    EXPECT_EQ(the<_player>().alliance.name, "Owl Club");
    leo.tap_text("Cancel");
    leo.gone<gui_alliance_create>();
    EXPECT_TRUE(exists<gui_alliance_controller>());

    rename("Owl Readers");
    leo.until_text("Your alliance is up to date.");
    answer_dialog(leo, "OK");
    // An accepted edit closes by itself after the OK; a refused one stays open for another name
    // until it is cancelled.
    leo.gone<gui_alliance_create>();
    EXPECT_EQ(the<gui_alliance_screen>().alliance_name, "Owl Readers");
    EXPECT_EQ(the<_player>().alliance.name, "Owl Readers");
    EXPECT_TRUE(leo.shows("Owl Readers"));
}

TEST_F(Alliances, ALongMemberListScrolls)
{
    Driver leo{online()};
    start(leo, "Leo", price);
    found(leo, "Owl Club", "We read every day.");
    const std::int64_t alliance = the<_player>().alliance.alliance_id;
    server.db().run("UPDATE alliances SET max_user = 20");
    // Eight members without devices, written into the tables directly. The joining time grows with
    // i, so the list has a known order and ends with "Pupil 8"; with Leo in front that makes 9
    // rows.
    for (int i = 1; i <= 8; ++i) {
        const std::int64_t id = server.db().insert("INSERT INTO players (chat_name, user_name) VALUES (?, 'Sun Town')",
                                                   {fmt::format("Pupil {}", i)});
        server.db().insert("INSERT INTO alliance_members (alliance_id, user_id, rank, joined) VALUES (?, ?, 0, ?)",
                           {alliance, id, i});
    }
    EXPECT_EQ(members_tab(leo, 9).back(), "Pupil 8");
    const auto rows = members_of(leo);
    EXPECT_TRUE(rows.front()->visible);
    EXPECT_FALSE(rows.back()->visible) << "the ninth lies below the frame";
    // The buttons are objects apart from their row, so they have to be hidden with it; otherwise
    // they would show, and could be tapped, below the frame.
    EXPECT_FALSE(rows.back()->btn_kick_user->visible) << "and so do its buttons";
    // Pulls the list up by 400 pixels, as one does with a finger. The drag begins and ends on the
    // rows, so it also tries whether letting go counts as a tap on a member.
    leo.drag({330, 600}, {330, 200});
    leo.until([&] { return rows.back()->visible && rows.back()->btn_kick_user->visible; }, "the last member");
    leo.wait(1s);
    EXPECT_FALSE(rows.front()->visible);
    EXPECT_FALSE(the<gui_alliance_screen>().member_selected) << "a drag is no tap";
    leo.shot("alliance_members_scrolled.png");
}

TEST_F(Alliances, AnInvitationTurnedDownIsHeardOfByTheFounderWhoSentIt)
{
    Driver leo{online()};
    Driver dan{online()};
    leo.game();
    leo.skip_time(60s);
    start(leo, "Leo", price);
    found(leo, "Owl Club", "We read every day.");
    const std::int64_t alliance = the<_player>().alliance.alliance_id;
    const UserId founder = the<_player>().iUID;
    leo.key(Key::back);
    leo.gone<gui_alliance_controller>();
    dan.game();
    dan.skip_time(120s);
    start(dan, "Dan", 0);
    const UserId guest = the<_player>().iUID;
    const std::int64_t invitation = server.db().insert(
        "INSERT INTO alliance_invitations (alliance_id, user_id, sender_id, status, sent) VALUES (?, ?, ?, 0, 0)",
        {alliance, guest, founder});
    local::post_inbox_message(server.db(), guest, 9,
                              fmt::format("invite-{}-{}-{}-request", invitation, alliance, founder));

    tap_notification(dan, "alliance_invi", 60s);
    // Captures nothing and reads the current game, so the same test serves Dan's invitation and
    // later Leo's notice. The name comes in after the row is made, hence the last condition.
    const auto row_shown = [] {
        return exists<gui_alliance_invitations>() && !the<gui_alliance_invitations>().rows.empty() &&
               !the<gui_alliance_invitations>().rows.front()->alliance_name.empty();
    };
    dan.until(row_shown, "the invitation's row");
    // The buttons get a wait of their own because row_shown leaves them out: Leo's notice has
    // none, and a test for them there would not be met.
    dan.until([] { return bool(the<gui_alliance_invitations>().rows.front()->btn_decline); }, "its no");
    dan.wait(1s);
    dan.tap(Ref<>(the<gui_alliance_invitations>().rows.front()->btn_decline));
    dan.gone<gui_alliance_invitations>();
    EXPECT_EQ(the<_player>().alliance.alliance_id, 0);
    // Status 2 records the no, so the invitation is kept as answered and not deleted.
    EXPECT_EQ(server.db().value("SELECT status FROM alliance_invitations WHERE id = ?", {invitation}, 0), 2);

    // Leo hears the answer at his next poll, as a notice without buttons, and only once.
    tap_notification(leo, "alliance_invi", 60s);
    leo.until(row_shown, "the answer's row");
    leo.wait(1.5s);
    leo.shot("alliance_invitation_turned_down.png");
    EXPECT_TRUE(leo.shows("Dan said no, thank you."));
    EXPECT_FALSE(the<gui_alliance_invitations>().rows.front()->btn_accept);
    leo.key(Key::back);
    leo.gone<gui_alliance_invitations>();
    // Gives another poll time to run. If the answer were still marked as unheard, that poll would
    // bring the notification back.
    leo.wait(45s);
    EXPECT_FALSE(is_notification_available("alliance_invi"));
}

// Needs a town but no second device and no server data: the rows are created directly and filled
// with names, which keeps their contents and places under the test's control.
class AllianceRows : public TownTest {};

// A Burmese name hangs its medials deep under its line, and the line under it raises its vowels high over its own: on
// a member's row, a request's and an alliance's among those found, the name, whose box holds its marks, ends above the
// line under it in every script. The member's name reached into the day she joined.
TEST_F(AllianceRows, ANameEndsAboveTheLineUnderItInEveryScript)
{
    for (const NamesInAScript& c : names_in_tall_scripts()) {
        // Set before the rows are made, so that labels such as the joining date are laid out in
        // the script under test.
        scp_set_lang(c.language);
        alliance_member_record member;
        member.user.Chat_Name = c.mayor;
        // A fixed time, so that the row has a date line under the name and the picture is the same
        // on each run.
        member.joining_timestamp = 1'767'571'200;
        // The three rows stand 200 pixels apart, at 150, 350 and 550. The mayor's name appears in
        // all of them, and label_near needs that distance to pick the label of the right row.
        const auto member_row = createButtonParented<alliance_profile>(400, 150, layer_modals, {});
        member_row->take(member, false);
        const auto request = createButtonParented<notification_profile>(400, 350, layer_modals, {});
        request->user_name = c.mayor;
        request->town_name = c.town;
        const auto found = createButtonParented<gui_alliance_list_element>(400, 550, layer_modals, {});
        found->alliance.name = c.town;
        found->alliance.alliance_creator.user.Chat_Name = c.mayor;
        drive.wait(1s);
        drive.shot(std::string("alliance_rows_") + c.language + ".png");

        // Each pair gives the upper line first. In the first two rows the mayor's name is on top;
        // in the list of alliances the town's name, used as the alliance's, stands above the
        // founder's.
        expect_each_above_the_other(
            drive, c.language,
            {{label_near(drive, c.mayor, 150), label_near(drive, localizedString("last_login"), 150)},
             {label_near(drive, c.mayor, 350), label_near(drive, c.town, 350)},
             {label_near(drive, c.town, 550), label_near(drive, c.mayor, 550)}});
        // The rows are removed before the next language and two frames are run. Left standing,
        // they would lie under the new ones, and label_near could measure a label of the language
        // before.
        destroy_instance(member_row);
        destroy_instance(request);
        destroy_instance(found);
        drive.step(2);
    }
}

} // namespace
} // namespace wb
