/*
 * Checks the saved accounts by writing through one function and reading through another, with a
 * driven game at the front door behind every test but the password length one. Records are found
 * by an index counting from 1, while user ids tell accounts apart and name their files.
 * Device-wide values, such as the group member list, stand beside the records and have to follow
 * when an account is deleted or its id changes.
 */
#include "accounts/account_files.hpp"
#include "accounts/account_mirror.hpp"
#include "accounts/account_record.hpp"
#include "accounts/account_removal.hpp"
#include "accounts/credentials.hpp"
#include "accounts/registry_document.hpp"
#include "accounts/session.hpp"
#include "data/packages/archive.hpp"
#include "platform/files.hpp"
#include "player/_player.hpp"
#include "screens/login/fwd.hpp"
#include "support/accounts.hpp"
#include "support/front_door.hpp"
#include "support/learner.hpp"

#include <gmock/gmock.h>

namespace wb {
namespace {

using testing::ElementsAre;

class Registry : public testing::Test {
protected:
    Registry() { reach_front_door(drive); }

    Driver drive;
};

TEST_F(Registry, ReadsGiveTheDefaultOnlyForAbsentKeysAndAGapHidesWhatFollows)
{
    EXPECT_EQ(scp_get_number_of_accounts(), 0);
    EXPECT_EQ(scp_get_guest_account_id(), no_account);
    store_account(4'602'741'666'666'667, "Ana");
    // Writes record 3 past the helpers while record 2 is absent. The count ends at the gap, so it
    // stays 1, and the search by user id does not find 9 although the key is in the document.
    xmlSetData(registry_document(), record_path(3) + ".user_id", "9");
    change_account(2, [](AccountRecord& record) { record.identity.user_id = 10; }); // Makes no record.

    EXPECT_EQ(scp_get_number_of_accounts(), 1);
    EXPECT_EQ(scp_get_account_index_by_uid(4'602'741'666'666'667), 1);
    EXPECT_EQ(scp_get_account_index_by_uid(9), no_account);
    EXPECT_EQ(scp_get_account_index_by_uid(10), no_account);
    const AccountRecord record = account_record(1);
    EXPECT_EQ(record.identity.email, "");
    EXPECT_FALSE(record.settings.music.has_value());
    EXPECT_FALSE(record.settings.easy_mode.has_value());
    EXPECT_EQ(scp_get_account_UID_by_facebook_id(""), 0);

    change_current_account([](AccountRecord& stored) { stored.profile.level = 9; }); // Nobody is playing.
    EXPECT_EQ(account_record(0).profile.level, 1);
    EXPECT_EQ(account_record(1).profile.level, 1);

    AccountMirror mirror;
    // Set beforehand so that reading the absent record 8 has to put it back to false; a reading
    // that skipped absent fields would leave it true.
    mirror.force_eval_game = true;
    mirror.read_xml_account_data(8);
    EXPECT_TRUE(mirror.b_chat_enabled && mirror.b_fb_enabled && !mirror.force_eval_game);
    EXPECT_EQ(mirror.i_parental_control_pin, AccountMirror::no_pin);
}

TEST_F(Registry, AMirrorIsASnapshotThatFieldsChangeAndACopyKeepsApart)
{
    store_account(5, "Ana");
    store_account(12, "Bo");
    AccountMirror mirror;
    mirror.read_xml_account_data(1);
    mirror.s_curent_acc_chat = "Anita";
    mirror.i_curent_acc_online = false;
    EXPECT_EQ(account_record(1).profile.chat, "Ana"); // Setting a field writes nothing.

    AccountMirror copy = mirror;
    mirror.read_xml_account_data(2);
    EXPECT_EQ(mirror.s_curent_acc_chat, "Bo");
    EXPECT_TRUE(mirror.i_curent_acc_online);
    EXPECT_EQ(copy.s_curent_acc_chat, "Anita");
    EXPECT_FALSE(copy.i_curent_acc_online);
    EXPECT_EQ(copy.i_curent_acc_uid, 5);

    // Assignment over a filled copy replaces its contents: the user id goes from 5 to 12, while
    // the city set next stays out of the mirror.
    copy = mirror;
    copy.s_curent_acc_city = "Elsewhere";
    EXPECT_EQ(copy.i_curent_acc_uid, 12);
    EXPECT_EQ(mirror.s_curent_acc_city, "Bo Town");
    EXPECT_EQ(copy.i_acc_count, 2);
}

TEST_F(Registry, DigestsAreSaltedAndLocalIdsAreNeverShared)
{
    EXPECT_EQ(scp_hash_password("tulipbox"), md5_hex("tulipbox70314605827"));
    const UserId first_uid = scp_generate_UID();
    store_account(first_uid, "Ana");
    EXPECT_NE(scp_generate_UID(), first_uid);
    // Sixteen digits do not fit a 32-bit integer, so ids need a 64-bit type wherever they are
    // kept.
    EXPECT_EQ(std::to_string(first_uid).size(), 16U);
}

TEST(Credentials, APasswordIsLongEnoughBySixCharactersNotBytes)
{
    // In UTF-8 "ñandú" has five characters but seven bytes, so a count of bytes would wrongly let
    // it pass the minimum of six.
    for (const auto& [password, long_enough] :
         {std::pair{"", false}, {"tulip", false}, {"tulips", true}, {"ñandú", false}, {"ñandús", true}}) {
        EXPECT_EQ(password_long_enough(password), long_enough) << password;
    }
}

TEST_F(Registry, DeletingKeepsTheOtherRecordsWholeAndLeavesTheDeviceGroup)
{
    for (const auto& [uid, name] : {std::pair{5, "Ana"}, {12, "Bo"}, {2, "Cy"}, {7, "Di"}}) store_account(uid, name);
    change_account(4, [](AccountRecord& record) { record.settings.music = false; });
    change_device_accounts([](DeviceAccounts& device) {
        // Cy's id 2 is not in the list but is a digit of 12. Her deletion must compare whole ids,
        // or 12 would be cut to 1.
        device.device_group_member = "5,12,7";
        device.parental_control_pin = "4242";
    });

    scp_delete_account_by_index(3);
    EXPECT_EQ(device_accounts().device_group_member, "5,12,7");
    // Indexes close up after each deletion: Di goes from 4 to 3 when Cy leaves and to 2 when Bo
    // does, taking her music setting along. Index 9 is past the end and changes nothing.
    scp_delete_account_by_index(2);
    scp_delete_account_by_index(9);
    drive.restart();
    reach_front_door(drive);

    EXPECT_THAT(stored_mayors(), ElementsAre("Ana", "Di"));
    EXPECT_EQ(account_record(2).settings.music, false);
    EXPECT_EQ(device_accounts().device_group_member, "5,7");
    EXPECT_EQ(device_accounts().parental_control_pin, "4242");
    EXPECT_EQ(device_accounts().last, 2);
}

TEST_F(Registry, ANewUserIdTakesEveryFileAndKeyAlong)
{
    change_account(store_account(77, "Ana"), [](AccountRecord& record) { record.identity.email = "ana@example.org"; });
    scp_set_autologin(true, 77);
    // The id 177 ends in 77, so a plain text replacement would turn it into 11001; ids have to be
    // matched whole.
    change_device_accounts([](DeviceAccounts& device) { device.device_group_member = "177,77"; });
    const char* const stems[] = {"player_save", "player_mg13", "player_module_10", "mg_analytics_cache",
                                 "local_ach_data"};
    for (const char* stem : stems) files().write(account_file(stem, 77), "<root><a>1</a></root>");
    files().write("player_save_177.xml", "<root><a>2</a></root>");

    scp_update_user_id_by_email("ana@example.org", 1001);

    for (const char* stem : stems) {
        EXPECT_FALSE(files().exists(account_file(stem, 77))) << stem;
        EXPECT_EQ(xmlGetData(xmlFromFile(account_file(stem, 1001)), "root.a"), "1") << stem;
    }
    EXPECT_TRUE(files().exists("player_save_177.xml"));
    EXPECT_EQ(account_uid(1), 1001);
    EXPECT_EQ(device_accounts().account_to_auto_login, 1001);
    EXPECT_EQ(device_accounts().device_group_member, "177,1001");
    EXPECT_FALSE(scp_rename_xml_file("missing.xml", "other.xml", true));
}

TEST_F(Registry, OnlyAGuestWhoNeverPlayedIsCleanedUp)
{
    // The front door's panel clears away untouched guests as it comes.
    drive.until<gui_add_profile>();
    scp_create_default_guest_account();
    drive.wait(0.7s);
    const UserId uid = the<_player>().iUID;

    for (const char* sign : {"iCash", "iXp", "tax.iTaxCollected", "dEval", "dTown"}) {
        const std::string before = scp_get_value_from_player_save_xml(uid, sign);
        scp_set_value_from_player_save_xml(uid, sign, "3");
        scp_delete_empty_guest_account(true);
        ASSERT_EQ(scp_get_number_of_accounts(), 1) << sign;
        // Putting the old value back leaves one sign per round. Without it the 3 in iCash would
        // protect the guest in each later round and hide a sign that no longer counts.
        scp_set_value_from_player_save_xml(uid, sign, before);
    }
    scp_delete_empty_guest_account(true);
    EXPECT_EQ(scp_get_number_of_accounts(), 0);
    EXPECT_EQ(the<_player>().iUID, -99);
}

} // namespace
} // namespace wb
