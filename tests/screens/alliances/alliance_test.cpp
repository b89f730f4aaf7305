#include "screens/alliances/alliance/alliance_profile.hpp"
#include "screens/alliances/alliance/gui_alliance.hpp"
#include "screens/alliances/alliance/gui_alliance_create.hpp"
#include "screens/alliances/alliance/gui_alliance_find.hpp"
#include "screens/alliances/alliance/gui_alliance_screen.hpp"

#include "player/_player.hpp"
#include "player/currencies.hpp"
#include "support/learner.hpp"
#include "town/interaction/row/default_buttons.hpp"
#include "ui/dialogs/gui_alliance_info_dialog.hpp"
#include "ui/text_input/tb_text_left_aligned.hpp"

#include <gtest/gtest.h>

namespace wb {
namespace {

constexpr double price = 1'000'000;

class Alliances : public OnlineTest {
protected:
    /// A learner in her town at the level that may found an alliance, with the cash given.
    void start(Driver& drive, const std::string& mayor, double cash)
    {
        start_in_town(drive, {.mayor = mayor, .cash = cash});
        the<_player>().iLevel = 5;
    }

    void open_entry(Driver& drive)
    {
        drive.until<obj_context_alliances>();
        drive.wait(1s);
        drive.tap<obj_context_alliances>();
    }

    void open_creation(Driver& drive)
    {
        open_entry(drive);
        drive.until<gui_alliance>();
        drive.until([] { return bool(the<gui_alliance>().btn_create); }, "the create button");
        drive.wait(1s);
        drive.tap(Ref<>(the<gui_alliance>().btn_create));
        drive.until<gui_alliance_create>();
        drive.until([] { return bool(the<gui_alliance_create>().tb_alliance_name); }, "the name box");
        drive.wait(1s);
    }

    void fill_in(Driver& drive, const std::string& name, const std::string& info)
    {
        drive.tap(Ref<>(the<gui_alliance_create>().tb_alliance_name));
        drive.wait(0.3s);
        drive.type(name);
        drive.tap(Ref<>(the<gui_alliance_create>().tb_alliance_descripion));
        drive.wait(0.3s);
        drive.type(info);
        drive.key(Key::enter);
        drive.wait(0.5s);
    }

    void press_create(Driver& drive)
    {
        drive.tap_text("Create");
        drive.until<gui_alliance_info_dialog>();
        drive.wait(1s);
    }

    void answer_dialog(Driver& drive, std::string_view button = "Back")
    {
        drive.tap_text(button);
        drive.gone<gui_alliance_info_dialog>();
        drive.wait(0.5s);
    }

    /// Founds an alliance by taps, from the town.
    void found(Driver& drive, const std::string& name, const std::string& info)
    {
        open_creation(drive);
        fill_in(drive, name, info);
        press_create(drive);
        answer_dialog(drive, "OK");
        drive.until<gui_alliance_controller>();
    }
    /// Leo founds the Owl Club; then Mia, on another device, opens the search from the alliance button.
    void open_search_after_an_owl_club(Driver& leo, Driver& mia)
    {
        leo.game();
        leo.skip_time(60s);
        start(leo, "Leo", price);
        found(leo, "Owl Club", "We read every day.");
        mia.game();
        mia.skip_time(120s);
        start(mia, "Mia", 0);
        open_entry(mia);
        mia.until<gui_alliance>();
        mia.until([] { return bool(the<gui_alliance>().btn_join); }, "the join button");
        mia.wait(1s);
        mia.tap(Ref<>(the<gui_alliance>().btn_join));
        mia.until<gui_alliance_find>();
    }

    /// Opens the members tab of the alliance window and waits for its rows.
    static std::vector<std::string> members_tab(Driver& drive, std::size_t expected)
    {
        drive.tap_text("MEMBERS");
        drive.until([&] { return the<gui_alliance_screen>().member_rows().size() == expected; }, "the member rows");
        drive.wait(1s);
        std::vector<std::string> names;
        for (const auto& row : the<gui_alliance_screen>().member_rows())
            names.push_back(row->alliance_member_map.user.Chat_Name);
        return names;
    }
};

TEST_F(Alliances, ALearnerFoundsAnAllianceAndFindsHerselfInItNextTime)
{
    Driver drive{online()};
    start(drive, "Mia", 0);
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
    drive.key(Key::back);
    drive.gone<gui_alliance>();

    scp_player_add_cash(price + 500);
    const double cash = the<_player>().iCash;
    open_creation(drive);
    drive.shot("alliance_create.png");

    // Names that are too short cost nothing and send nothing.
    fill_in(drive, "Owl", "We read every day.");
    press_create(drive);
    EXPECT_TRUE(drive.shows("The name needs at least 4 letters."));
    answer_dialog(drive);
    the<gui_alliance_create>().tb_alliance_name->text.clear();
    the<gui_alliance_create>().tb_alliance_descripion->text.clear();
    fill_in(drive, "Owl Club", "Hi");
    press_create(drive);
    EXPECT_TRUE(drive.shows("Please write a little more about your alliance: at least 6 letters."));
    answer_dialog(drive);
    EXPECT_EQ(the<_player>().iCash, cash);

    the<gui_alliance_create>().tb_alliance_descripion->text.clear();
    fill_in(drive, "", "We read every day.");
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
    EXPECT_EQ(the<_player>().alliance_name, "Owl Club");
    EXPECT_EQ(the<_player>().alliance_icon, 2);
    EXPECT_TRUE(the<gui_alliance_controller>().user_admin);
    EXPECT_TRUE(drive.shows("Owl Club"));
    EXPECT_TRUE(drive.shows("1/10 Members"));
    drive.shot("alliance_controller.png");

    drive.key(Key::back);
    drive.gone<gui_alliance_controller>();

    // The next day the server remembers her alliance, and the button takes her straight to it.
    drive.restart();
    reach_town(drive);
    drive.until([] { return the<_player>().alliance_id != 0; }, "her alliance");
    EXPECT_EQ(the<_player>().alliance_name, "Owl Club");
    open_entry(drive);
    drive.until<gui_alliance_controller>();
    EXPECT_FALSE(exists<gui_alliance>());
    EXPECT_TRUE(the<gui_alliance_controller>().user_admin);
}

TEST_F(Alliances, ARefusedFoundingCostsNothing)
{
    {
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
    fill_in(drive, "owl club", "We like owls a lot.");
    press_create(drive);
    EXPECT_TRUE(drive.shows("Another alliance has that name. Please choose a different one."));
    drive.shot("alliance_name_taken.png");
    answer_dialog(drive);
    EXPECT_EQ(the<_player>().iCash, cash);
    EXPECT_EQ(the<_player>().alliance_id, 0);
    EXPECT_TRUE(exists<gui_alliance_create>()) << "she may choose another name";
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
    drive.until([] { return the<gui_alliance_find>().display_no_search_results; }, "no results");
    drive.wait(0.5s);
    EXPECT_TRUE(drive.shows("No alliance has that name yet."));
    drive.tap_text("Join");
    drive.until<gui_alliance_info_dialog>();
    drive.wait(1s);
    EXPECT_TRUE(drive.shows("First tap the alliance you would like to join."));
    answer_dialog(drive);

    the<gui_alliance_find>().tb_find->text.clear();
    drive.tap(Ref<>(the<gui_alliance_find>().tb_find));
    drive.wait(0.3s);
    drive.type("owl");
    drive.key(Key::enter);
    drive.until([] { return the<gui_alliance_find>().search_results_arr.size() == 1; }, "Owl Club");
    drive.wait(1s);
    drive.tap(Ref<>(the<gui_alliance_find>().search_results_arr.front()));
    drive.wait(0.5s);
    EXPECT_TRUE(drive.shows("Founded by Leo"));
    EXPECT_TRUE(drive.shows("1/10 Members"));
    drive.shot("alliance_find_selected.png");

    drive.tap_text("Join");
    drive.until<gui_alliance_info_dialog>();
    drive.wait(1s);
    EXPECT_TRUE(drive.shows("You are now a member of Owl Club!"));
    drive.shot("alliance_joined.png");
    answer_dialog(drive, "Let's go");
    drive.until<gui_alliance_controller>();
    drive.wait(1s);
    EXPECT_FALSE(exists<gui_alliance_find>());
    EXPECT_EQ(the<_player>().alliance_name, "Owl Club");
    EXPECT_FALSE(the<gui_alliance_controller>().user_admin) << "only the founder manages it";
    EXPECT_TRUE(drive.shows("2/10 Members"));
    drive.shot("alliance_member.png");

    // Both see each other among the members, the founder first with her crown.
    EXPECT_EQ(members_tab(drive, 2), (std::vector<std::string>{"Leo", "Mia"}));
    const auto rows = the<gui_alliance_screen>().member_rows();
    EXPECT_EQ(rows[0]->icon_image_index, alliance_member_record::creator);
    EXPECT_EQ(rows[1]->icon_image_index, alliance_member_record::member);
    EXPECT_TRUE(rows[1]->is_my_profile);
    EXPECT_TRUE(drive.shows("Tap a member to see more about them."));
    drive.shot("alliance_members.png");
    drive.tap(Ref<>(rows[0]));
    drive.until([] { return the<gui_alliance_screen>().member_selected; }, "Leo's card");
    drive.wait(0.5s);
    EXPECT_EQ(the<gui_alliance_screen>().selected_alliance_member_map.user.Chat_Name, "Leo");
    EXPECT_TRUE(rows[0]->selected);
    EXPECT_FALSE(drive.shows("Tap a member to see more about them."));
    drive.shot("alliance_member_card.png");
    drive.tap(Ref<>(rows[1]));
    drive.until([] { return the<gui_alliance_screen>().selected_alliance_member_map.user.Chat_Name == "Mia"; },
                "her own card");
    EXPECT_FALSE(rows[0]->selected) << "one member is selected at a time";

    // Leaving the tab takes the rows and the card with it.
    drive.tap_text("ALLIANCE");
    drive.wait(0.5s);
    EXPECT_TRUE(the<gui_alliance_screen>().member_rows().empty());
    EXPECT_FALSE(the<gui_alliance_screen>().member_selected);
    EXPECT_FALSE(exists<alliance_profile>());

    leo.game(); // The founder, whose window is still open, finds Mia there on her next look.
    EXPECT_EQ(members_tab(leo, 2), (std::vector<std::string>{"Leo", "Mia"}));
    EXPECT_TRUE(the<gui_alliance_screen>().member_rows()[0]->is_my_profile);
    leo.shot("alliance_members_founder.png");
}

TEST_F(Alliances, ARefusedJoinLeavesTheAllianceAsItWas)
{
    server.set("alliance_member_limit", "1");
    Driver leo{online()};
    Driver drive{online()};
    open_search_after_an_owl_club(leo, drive);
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
    EXPECT_TRUE(drive.shows("1/1 Members"));

    drive.tap_text("Join"); // It looks off, and the server says why.
    drive.until<gui_alliance_info_dialog>();
    drive.wait(1s);
    EXPECT_TRUE(drive.shows("This alliance is full. Try another one!"));
    drive.shot("alliance_join_refused.png");
    answer_dialog(drive);
    EXPECT_TRUE(drive.shows("Join"));
    EXPECT_FALSE(drive.shows("Asked")) << "nothing was asked for";
    EXPECT_FALSE(the<gui_alliance_find>().search_results_arr.front()->alliance.on_join_request);
    EXPECT_EQ(the<_player>().alliance_id, 0);
}

} // namespace
} // namespace wb
