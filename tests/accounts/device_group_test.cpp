/*
 * Tests device groups from the admin page's panel down to the files on the device. The fixture
 * makes a group on the local server and drives the panel by its buttons, waiting for its
 * processing flag to fall before reading its state. The tests check the panel's state, the stored
 * link, the accounts on the device and the server's member table against each other. Two further
 * tests skip the panel and feed replies straight to the import and to the reader of member ids.
 */
#include "accounts/account_files.hpp"
#include "accounts/account_record.hpp"
#include "accounts/credentials.hpp"
#include "accounts/device_group.hpp"
#include "accounts/group_import.hpp"
#include "accounts/gui_admin_page.hpp"
#include "accounts/gui_device_group.hpp"
#include "accounts/registry.hpp"
#include "core/globals.hpp"
#include "data/xml/xml.hpp"
#include "local_server/database.hpp"
#include "local_server/handlers/device_groups.hpp"
#include "platform/files.hpp"
#include "player/_player.hpp"
#include "screens/login/btn_profile_select.hpp"
#include "screens/login/fwd.hpp"
#include "support/accounts.hpp"
#include "support/front_door.hpp"
#include "support/learner.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"
#include "ui/fwd.hpp"
#include "ui/text_input/text_boxes.hpp"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <gmock/gmock.h>

// The tablets of a class: one links to the class's group and adds its accounts, another takes them all.
namespace wb {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

// Places on the screen for buttons that the tests tap by position.
constexpr Vec2 info_button{56, 48};
constexpr Vec2 partner_logo{406, 128};
constexpr Vec2 admin_close{1180, 75};

class DeviceGroup : public OnlineTest {
protected:
    void open_admin_page(Driver& device)
    {
        device.until<gui_profile_terminal>();
        // A tap that arrives too early is lost, so it is repeated up to three times. The loop ends
        // as soon as the panel is there, because another tap could hit something else.
        device.wait(2.5s);
        // The terminal may still be turning to the profiles, and take no tap.
        for (int tries = 0; tries < 3 && !exists<gui_front_info>(); ++tries) {
            device.tap(info_button);
            device.wait(1.5s);
        }
        device.tap(partner_logo);
        // The panel may exist while it is still closed, so both are awaited before anything is
        // pressed.
        device.until([] { return exists<gui_device_group>() && !the<gui_device_group>().closed; }, "the group panel");
        device.wait(0.8s);
    }

    /// Answers the dialog, after checking that it says this.
    static void dismiss(Driver& device, std::string_view message)
    {
        device.until_text(message);
        // Lets the dialog finish appearing before the key that closes it.
        device.wait(1.2s);
        device.key(Key::back);
        device.gone<p_gui_user_confirm>();
        device.wait(0.5s);
    }

    // Finds a button by its action and its target, not by its label or place, since the panel's
    // buttons change with its state. Other buttons may carry the same action number, so the target
    // has to be the group panel as well. A missing button throws, which ends the test at the spot.
    void press(Driver& device, gui_device_group::Action action)
    {
        // Comes before the lookups below, which take no device of their own.
        device.game();
        for (btn_parent* button : all<btn_parent>())
            if (button->visible && button->action_id == action && button->_target.includes(the<gui_device_group>()))
                return device.tap(Ref<>(button));
        throw DriveError("the group panel has no such button");
    }

    // Returns without waiting for the result, for tests that expect a dialog in the middle of the
    // work. Those that expect none use link, which also waits for the end.
    void ask_to_link(Driver& device, std::string_view code)
    {
        device.tap<tb_player_name>();
        device.type(code);
        // Enter ends the typing before the button is pressed.
        device.key(Key::enter);
        device.wait(0.4s);
        press(device, gui_device_group::link);
    }

    void link(Driver& device, std::string_view code)
    {
        ask_to_link(device, code);
        wait_for_the_loop(device);
    }

    static void wait_for_the_loop(Driver& device)
    {
        // The state is reliable only after processing has ended, so tests call this before they
        // read it.
        device.until([] { return !the<gui_device_group>().processing; }, "the end of the loop");
        device.wait(0.8s);
    }

    static gui_device_group::State shown_state() { return the<gui_device_group>().ui_state; }

    /// Three learners, each with her town and cash on the server, as a class tablet would hold them.
    void seat_the_class(Driver& device)
    {
        for (const auto& [mayor, cash] : {std::pair{"Mia", 310}, {"Ben", 420}, {"Ada", 530}}) {
            start_in_town(device, {.mayor = mayor, .town = std::string(mayor) + " Town"});
            // Written straight to the database while the learner is still signed in, because her
            // id is read from _player. The town's name goes into user_name, the mayor's into
            // chat_name.
            server.db().run("UPDATE players SET cash = ?, chat_name = ?, user_name = ? WHERE id = ?",
                            {cash, mayor, std::string(mayor) + " Town", the<_player>().iUID});
            log_out(device);
        }
    }

    std::vector<std::int64_t> members_on_server()
    {
        std::vector<std::int64_t> ids;
        for (const Json& row : server.db().rows("SELECT user_id FROM device_group_members WHERE code = ?", {code}))
            ids.push_back(row["user_id"]);
        return ids;
    }

    // A new group for each test, with no members at first.
    std::string code = local::make_device_group(server.db());
    Driver first{online()};
};

TEST_F(DeviceGroup, ATabletTakesTheClassAndEachMemberPlaysInHerOwnTown)
{
    seat_the_class(first);
    open_admin_page(first);
    first.shot("device_group_not_linked.png");
    link(first, code);
    // The group is empty and the tablet has three accounts, so all three count as outsiders.
    EXPECT_EQ(shown_state(), gui_device_group::State::has_outsiders);
    EXPECT_EQ(the<gui_device_group>().not_member_count, 3);
    first.shot("device_group_outsiders.png");

    press(first, gui_device_group::add_to_group);
    wait_for_the_loop(first);
    EXPECT_EQ(shown_state(), gui_device_group::State::linked);
    // The server's table and the stored link are checked apart, since adding members has to change
    // both.
    EXPECT_EQ(members_on_server().size(), 3u);
    EXPECT_EQ(DeviceGroupLink::stored().count(), 3);
    first.shot("device_group_linked.png");

    // A second tablet with no accounts of its own: whatever it shows afterwards came from the
    // group.
    Driver second{online()};
    reach_front_door(second);
    open_admin_page(second);
    link(second, code);
    EXPECT_EQ(shown_state(), gui_device_group::State::linked);
    // The order is that in which the members joined.
    EXPECT_THAT(stored_mayors(), ElementsAre("Mia", "Ben", "Ada"));
    for (int index = 1; index <= 3; ++index) {
        EXPECT_TRUE(account_record(index).standing.is_online);
        // A sign-in key of this device's own, never the digest of her password.
        const Json player = server.db().row("SELECT password FROM players WHERE id = ?", {account_uid(index)});
        EXPECT_NE(account_record(index).identity.pass, player["password"].get<std::string>());
    }

    second.tap(admin_close);
    second.gone<gui_admin_page>();
    second.key(Key::back);
    // Signs in to each imported account by its tile, with no password typed. The cash differs from
    // one learner to the next, so a mix-up of towns would show, and the token shows that the
    // server accepted the sign-in.
    for (const auto& [mayor, cash] : {std::pair{"Mia", 310}, {"Ben", 420}, {"Ada", 530}}) {
        reach_profiles(second);
        second.wait(1s);
        second.tap_text(mayor);
        reach_town(second);
        EXPECT_EQ(the<_player>().s_curent_acc_chat, mayor);
        EXPECT_EQ(the<_player>().iCash, cash);
        EXPECT_FALSE(global().login_token.empty());
        log_out(second);
    }
}

/// Members that the server has and this device lacks, each with her own password.
std::vector<UserId> make_members(local::Database& db, const std::string& code,
                                 std::initializer_list<const char*> mayors)
{
    // Returns the ids in the order of the names given, which the tests use to tell the members
    // apart.
    std::vector<UserId> ids;
    for (const char* mayor : mayors) {
        // Inserted directly, so the device knows nothing of these accounts until it downloads
        // them.
        const UserId id =
            db.insert("INSERT INTO players (email, password, chat_name, user_name) VALUES (?, ?, ?, ?)",
                      {std::string(mayor) + "@example.com", scp_hash_password("secret-of-" + std::string(mayor)), mayor,
                       std::string(mayor) + " Town"});
        local::add_to_device_group(db, code, id);
        ids.push_back(id);
    }
    return ids;
}

TEST_F(DeviceGroup, AGrownGroupOffersOnlyItsNewMembersAndUnlinkingTakesOffOnlyMembers)
{
    const std::vector<UserId> members = make_members(server.db(), code, {"Mia", "Ben"});
    reach_front_door(first);
    // Its id is a prefix of a member's, and still no member's.
    const UserId outsider = members[0] / 10;
    store_account(outsider, "Kim");
    open_admin_page(first);
    link(first, code);
    // Kim was there first and keeps her place; the downloaded members follow.
    EXPECT_THAT(stored_mayors(), ElementsAre("Kim", "Mia", "Ben"));
    EXPECT_EQ(shown_state(), gui_device_group::State::has_outsiders);
    // The link stores the ids as one text, divided by commas, without the outsider.
    EXPECT_EQ(DeviceGroupLink::stored().member, fmt::format("{},{}", members[0], members[1]));

    const UserId ada = make_members(server.db(), code, {"Ada"})[0];
    first.tap(admin_close);
    first.gone<gui_admin_page>();
    first.wait(1s);
    // The page is closed and opened again so that the panel asks the server for the members anew.
    open_admin_page(first);
    // Kim is still an outsider, but new members are shown first.
    EXPECT_EQ(shown_state(), gui_device_group::State::has_new_members);
    // Mia and Ben are on the device already and are not offered again.
    EXPECT_EQ(the<gui_device_group>().data_list, std::vector<UserId>{ada});
    first.shot("device_group_new_members.png");
    press(first, gui_device_group::import_to_device);
    wait_for_the_loop(first);
    EXPECT_THAT(stored_mayors(), ElementsAre("Kim", "Mia", "Ben", "Ada"));
    // Two downloads for linking and one for Ada: members already here are not fetched a second
    // time.
    EXPECT_EQ(requests_to("getDownloadUserData.php"), 3);

    press(first, gui_device_group::unlink);
    // Unlinking asks for a confirmation first.
    first.until<btn_gui_yes>();
    first.wait(0.9s);
    first.tap<btn_gui_yes>();
    first.wait(1s);
    EXPECT_EQ(shown_state(), gui_device_group::State::not_linked);
    EXPECT_THAT(stored_mayors(), ElementsAre("Kim"));
    EXPECT_EQ(DeviceGroupLink::stored().name, "");
    // Unlinking takes the members off the list of accounts but leaves their save files on the
    // device.
    for (const UserId member : {members[0], members[1], ada})
        EXPECT_TRUE(files().exists(account_file("player_save", member))) << member;
}

TEST_F(DeviceGroup, ADownloadThatComesTooLateIsGivenUpAndTheLinkKeepsWhatCame)
{
    make_members(server.db(), code, {"Mia", "Ben"});
    // Longer than the device waits for a reply, so the download is given up before the answer is
    // there.
    server.misbehave("getDownloadUserData.php", {.delay = 11s});
    reach_front_door(first);
    open_admin_page(first);
    ask_to_link(first, code);
    // The limit of 15 seconds leaves room for the device's own time-out to pass.
    first.until_text("The server has a problem", 15s);
    first.shot("device_group_time_out.png");
    first.wait(3s); // The late reply comes, and changes nothing.
    // A late reply that was still handled would add an account here, after the player was told
    // that it failed.
    EXPECT_EQ(scp_get_number_of_accounts(), 0);
    // The group's name is stored although no member arrived, so the link itself survives the
    // failure.
    EXPECT_EQ(DeviceGroupLink::stored().name, code);
    EXPECT_EQ(DeviceGroupLink::stored().member, "");
    dismiss(first, "The server has a problem");
    // The loop ends only after the dialog has been answered.
    wait_for_the_loop(first);
    EXPECT_EQ(shown_state(), gui_device_group::State::linked);
}

TEST_F(DeviceGroup, WhatIsTypedWrongOrAskedOfflineIsExplained)
{
    reach_front_door(first);
    open_admin_page(first);
    // Nothing has been typed yet, so the panel has to answer without a code to look up.
    press(first, gui_device_group::link);
    dismiss(first, "Please enter the device group code.");
    ask_to_link(first, "NOSUCH1");
    dismiss(first, "Device Group doesn't exists");
    wait_for_the_loop(first);
    EXPECT_EQ(shown_state(), gui_device_group::State::not_linked);
    // A refused code must not be left behind as a link.
    EXPECT_EQ(DeviceGroupLink::stored().name, "");

    // The code is a real one this time, so the missing connection is the one reason to refuse it.
    first.set_online(false);
    ask_to_link(first, code);
    dismiss(first, "You need the internet");
    EXPECT_EQ(DeviceGroupLink::stored().name, "");
}

/// The reply of a download, as the server sends it.
Json download_of(std::string_view game_data)
{
    // The first two QR_Data entries belong to the same module and mix real values with null and
    // the word "undefined", which both have to end up empty. The last two lack a plain module
    // number: one has a path in its place, the other has no fields. They must not keep the good
    // entries from being stored.
    Json reply = parse_json(R"({"bFound": true, "Minigame_Data": [{"Minigames_No": "4", "Time": "9-12", "Count": "3"}],
        "Eval_Data": [{"Data": "1-2-0.5"}],
        "QR_Data": [
            {"module_id": "1", "minigame_id": "4", "difficulty_level": "1.2", "qr_current_categories": "animals",
             "qr_learned_categories": null, "shared_words_data": "cat-1", "qr_learned_shared_category": "colours"},
            {"module_id": "1", "minigame_id": "7", "difficulty_level": "2.1", "qr_current_categories": "food",
             "qr_learned_categories": "toys", "shared_words_data": "dog-2", "qr_learned_shared_category": "undefined"},
            {"module_id": "../1", "minigame_id": "7"}, {}]})");
    // Added separately, so that a test can supply its own account data.
    reply["Game_Data"] = parse_json(game_data);
    return reply;
}

TEST_F(DeviceGroup, AnImportedMemberIsAWholeAccountOfTheDevice)
{
    reach_front_door(first);
    // Each entry holds an achievement's number, its value and its time. The third gives the last
    // two as text, which must be read just like numbers.
    const Json achievements = Json::array(
        {Json::array({2, 40, 1700000000}), Json::array({5, 1, 1700000100}), Json::array({9, "3", "1700000200"})});
    Json reply =
        download_of(R"({"User_Name": "Oak Town", "User_Password": "device-key", "User_Email": "zoe@example.com",
        "User_Service_ID": null, "User_Google_ID": null, "Phone_Number": null, "Phone_Key": null, "Chat_Name": "Zoe",
        "Local_Icon_Index": "4", "Player_Level": "7", "Player_Cash": "1234", "Player_Special": "12",
        "Player_Special_2": "3", "Player_Town": "t", "Player_Town_Colors": "c", "Player_Town_Plots": "p"})");
    // Sent as text within the reply, so the import has to parse it a second time.
    reply["Game_Data"]["Ach_Data"] = json_text(achievements);
    scp_import_device_group_account(reply, 2001);

    const int index = scp_get_account_index_by_uid(2001);
    // Accounts count from 1 and a new one goes last, so its index equals the number of accounts.
    // The rest depends on this index, hence the assertion that stops the test.
    ASSERT_EQ(index, scp_get_number_of_accounts());
    const AccountRecord record = account_record(index);
    EXPECT_EQ(record.profile.chat, "Zoe");
    EXPECT_EQ(record.profile.city, "Oak Town");
    EXPECT_EQ(record.profile.avatar, 4);
    EXPECT_EQ(record.identity.pass, "device-key");
    // Null in the reply has to become an empty text in the record.
    for (const std::string& cleared :
         {record.identity.fbid, record.identity.gaid, record.identity.phone_number, record.identity.permanent_key})
        EXPECT_EQ(cleared, "");
    EXPECT_TRUE(record.standing.is_online);

    const Xml save = xmlFromFile(account_file("player_save", 2001));
    // The blank save supplies what the reply leaves out. The experience points are not in it, so
    // they have to keep the value of the blank.
    const Xml blank = xmlFromFile("player_save.xml");
    // Most values come from Game_Data; dEval comes from Eval_Data.
    for (const auto& [element, value] : {std::pair{"iLevel", "7"},
                                         {"iCash", "1234"},
                                         {"iSpecial1", "12"},
                                         {"iSpecial2", "3"},
                                         {"dTown", "t"},
                                         {"dColors", "c"},
                                         {"dPlot", "p"},
                                         {"dEval", "1-2-0.5"}})
        EXPECT_EQ(xmlGetData(save, std::string("root.player.") + element), value) << element;
    EXPECT_EQ(xmlGetData(save, "root.player.iXp"), xmlGetData(blank, "root.player.iXp"));

    const Xml reached = xmlFromFile(account_file("local_ach_data", 2001));
    int set = 0;
    // Counts the achievements that are not "0". Exactly three were sent, so the other 37 must
    // still be zero.
    for (int number = 1; number <= 40; ++number)
        set += xmlGetData(reached, fmt::format("root.achievements.ACH_{}", number)) != "0";
    EXPECT_EQ(set, 3);
    EXPECT_EQ(xmlGetData(reached, "root.achievements.ACH_2"), "40");
    EXPECT_EQ(xmlGetData(reached, "root.achievements.ACH_9time"), "1700000200");

    const Xml records = xmlFromFile(account_file("player_module_1", 2001));
    EXPECT_EQ(xmlGetData(records, "root.mg_specific_data.mg4.qr_current_categories"), "animals");
    EXPECT_EQ(xmlGetData(records, "root.mg_specific_data.mg4.qr_learned_categories"), "");
    EXPECT_EQ(xmlGetData(records, "root.mg_specific_data.mg7.categories_difficulty"), "2.1");
    // Both games belong to module 1 and share this one place, so the later entry wins: "dog-2"
    // replaces "cat-1".
    EXPECT_EQ(xmlGetData(records, "root.shared_data.words_data"), "dog-2");
    // The later entry says "undefined", which clears the field instead of leaving "colours" from
    // the earlier one.
    EXPECT_EQ(xmlGetData(records, "root.shared_data.qr_learned_categories"), "");
    // The count of 3 sent for game 4 ends up in that game's own record.
    EXPECT_EQ(
        xmlGetData(xmlFromFile(account_file("mg_analytics_cache", 2001)), "root.data.mg_4.times_played_data_string"),
        "3");
}

TEST(DeviceGroupReplies, OnlyWholePositiveNumbersNameAMember)
{
    // A number and a text of digits both count. Refused are a path, a trailing blank, a negative
    // number, zero, null, an entry without User_ID and an entry that is no object; none of them
    // may stop the reading of the list.
    const Json reply = parse_json(R"({"bDone": 1, "data": [{"User_ID": 1001}, {"User_ID": "1002"}, {"User_ID": "../7"},
        {"User_ID": "12 "}, {"User_ID": -3}, {"User_ID": "0"}, {"User_ID": null}, {"name": "x"}, 5]})");
    EXPECT_THAT(group_member_uids(reply), ElementsAre(1001, 1002));
}

} // namespace
} // namespace wb
