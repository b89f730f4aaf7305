/*
 * Holds whole files of a learner, namely the player's save, the accounts and one minigame's
 * record, and checks that reading and writing them changes nothing that was not meant to change.
 * Each section is read into a typed value, written back unaltered and compared with the stored
 * text byte for byte. Companion tests then change single values and look for the exact elements
 * expected. The fixture puts the files in place and loads the player before each test, and the
 * section functions work on the document the player itself saves.
 */
#include "accounts/account_record.hpp"
#include "accounts/registry.hpp"
#include "accounts/registry_document.hpp"
#include "core/_mgc.hpp"
#include "data/_meta.hpp"
#include "platform/files.hpp"
#include "player/_player.hpp"
#include "player/currencies.hpp"
#include "player/minigame_file.hpp"
#include "player/save_sections.hpp"
#include "support/stage.hpp"

namespace wb {
namespace {

// A learner's files as the game wrote them after a first day, with a few values that only later play gives.

constexpr std::string_view stored_save = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<root>
<version>1</version>
<player>
<iLevel>2</iLevel>
<iLastLevel>2</iLastLevel>
<iXp>174</iXp>
<iCash>6549.60</iCash>
<iSpecial1>11</iSpecial1>
<iSpecial2>4</iSpecial2>
<iTotalLike>0</iTotalLike>
<iVisitor>0</iVisitor>
<iVisits>0</iVisits>
<iFollowing>0</iFollowing>
<iFollower>0</iFollower>
<iFriends>2</iFriends>
<iFriendRequestsPending>0</iFriendRequestsPending>
<iActiveJobsCount>0</iActiveJobsCount>
<dActiveJobs></dActiveJobs>
<dTown>19-19-1-1,14-19-2-1,19-14-2-1,15-22-4-1,23-15-8-1,21-12-51-1,21-13-41-1,21-14-41-1,21-15-41-1,21-16-41-1,21-17-41-1,21-18-41-1,21-19-41-1,21-20-41-1,21-21-42-1,21-22-41-1,21-23-41-1,21-24-41-1,21-25-41-1,21-26-41-1,21-27-63-1,12-21-52-1,13-21-40-1,14-21-40-1,15-21-40-1,16-21-40-1,17-21-40-1,18-21-40-1,19-21-40-1,20-21-40-1,22-21-40-1,23-21-40-1,24-21-40-1,25-21-40-1,26-21-40-1,27-21-64-1,16-17-39-1,16-18-39-1,16-19-39-1,16-20-39-1,17-16-39-1,18-16-39-1,19-16-39-1,20-16-39-1,16-16-39-1,22-20-53-1,20-22-53-1,22-19-54-1,19-22-54-1,22-22-55-1,13-20-56-1,20-13-57-1,15-15-58-1,12-23-58-1,27-19-58-1,24-28-58-1,13-14-59-1,14-12-59-1,12-17-59-1,28-24-59-1,18-23-60-1,26-23-60-1,17-13-60-1,22-12-62-1,19-27-62-1,24-18-2-1</dTown>
<dColors>19-19-255-255-255,14-19-242-98-90,19-14-47-191-173,15-22-255-255-255,23-15-255-255-255,21-12-255-255-255,21-13-255-255-255,21-14-255-255-255,21-15-255-255-255,21-16-255-255-255,21-17-255-255-255,21-18-255-255-255,21-19-255-255-255,21-20-255-255-255,21-21-255-255-255,21-22-255-255-255,21-23-255-255-255,21-24-255-255-255,21-25-255-255-255,21-26-255-255-255,21-27-255-255-255,12-21-255-255-255,13-21-255-255-255,14-21-255-255-255,15-21-255-255-255,16-21-255-255-255,17-21-255-255-255,18-21-255-255-255,19-21-255-255-255,20-21-255-255-255,22-21-255-255-255,23-21-255-255-255,24-21-255-255-255,25-21-255-255-255,26-21-255-255-255,27-21-255-255-255,16-17-255-255-255,16-18-255-255-255,16-19-255-255-255,16-20-255-255-255,17-16-255-255-255,18-16-255-255-255,19-16-255-255-255,20-16-255-255-255,16-16-255-255-255,22-20-255-255-255,20-22-255-255-255,22-19-255-255-255,19-22-255-255-255,22-22-255-255-255,13-20-255-255-255,20-13-255-255-255,15-15-255-255-255,12-23-255-255-255,27-19-255-255-255,24-28-255-255-255,13-14-255-255-255,14-12-255-255-255,12-17-255-255-255,28-24-255-255-255,18-23-255-255-255,26-23-255-255-255,17-13-255-255-255,22-12-255-255-255,19-27-255-255-255,24-18-123-130-160</dColors>
<dPlot>10-10-30-1,10-14-30-1,14-10-30-1,30-10-30-1,26-10-30-1,10-30-30-1,10-26-30-1,30-30-30-1,4-4-31-1,4-12-31-1,4-20-31-1,4-28-31-1,4-36-31-1,36-4-31-1,36-12-31-1,36-20-31-1,36-28-31-1,36-36-31-1,12-4-31-1,20-4-31-1,28-4-31-1,12-36-31-1,20-36-31-1,28-36-31-1</dPlot>
<dVisitors>5-Tom%2C%20and%20%3Cb%3E</dVisitors>
<dVisited></dVisited>
<dFollowing></dFollowing>
<dFollowers></dFollowers>
<dFriends>[12,345]</dFriends>
<dReqs></dReqs>
<dEval>[1-1767607430]</dEval>
<pending_reward>5-cash-100</pending_reward>
<force_eval>0</force_eval>
<cefr_level>1</cefr_level>
<cefr_sublevel>1</cefr_sublevel>
<show_conversation_voice_notif>1</show_conversation_voice_notif>
<iLinkFacebook>0</iLinkFacebook>
<iBonusLink>0</iBonusLink>
<iGuestNotif>0</iGuestNotif>
<iLevelUpNotif>0</iLevelUpNotif>
<iNameHint>0</iNameHint>
<b_reward>
<buildTime>0.50</buildTime>
<upgradeTier>0</upgradeTier>
</b_reward>
<dReward>
<T1>2,7,4,6,10,9,2,12,1,11,3,1,12,8,5,5,2,3,4,1,6,6,2,4,1,2,3,6,7,2,1,2,3</T1>
<T2>16,18,13,14,22,21,14,23,28,13,15,14,16,15,14,13,20,15,13,16,13,17</T2>
<T3>32,24,26,24,31,25,29,24,27,27,30,25,26</T3>
</dReward>
<dBuff>
<Population>0-0-0-0</Population>
<Reward_multi>0-0-0-0</Reward_multi>
<Happines>0-0-0-0</Happines>
<Cash_multi>0-0-0-0</Cash_multi>
<Tax_multi>3-1.50-5-41</Tax_multi>
<Xp_multi>0-0-0-0</Xp_multi>
<Star_multi>0-0-0-0</Star_multi>
</dBuff>
<alliance>
<id>9</id>
<icon>3</icon>
<xp>0</xp>
<level>0</level>
<max_users>0</max_users>
<current_users>0</current_users>
<is_private>0</is_private>
<creator>
<member_id>0</member_id>
<join_timestamp>0</join_timestamp>
<level>0</level>
<user>
<id>0</id>
<avatar>0</avatar>
<level>0</level>
<name></name>
<town></town>
</user>
</creator>
<name>A &amp; B</name>
<info>Readers</info>
</alliance>
<tax>
<iMonth>0</iMonth>
<iMonthCount>2</iMonthCount>
<iYear>0</iYear>
<iStartYear>2026</iStartYear>
<iTaxCollected>0</iTaxCollected>
<iTaxCache>0</iTaxCache>
<iTaxCacheCycleCount>0</iTaxCacheCycleCount>
<iTotalTaxCollected>89.60</iTotalTaxCollected>
<stats>
<iLastHappy>77</iLastHappy>
<iLastPopulation>23</iLastPopulation>
<iLastBuildingCount>6</iLastBuildingCount>
<iLastTaxCache>89.60</iLastTaxCache>
<iLastTaxCacheCycleCount>11</iLastTaxCacheCycleCount>
</stats>
</tax>
<building_unlocked_notifications>1-0,2-0,4-0,5-0,7-0</building_unlocked_notifications>
<mg_unlock_progress>
<mg_0>3</mg_0>
<mg_4>3</mg_4>
<mg_9>3</mg_9>
</mg_unlock_progress>
<new_unlocked_mg>4-1,6-1,9-1</new_unlocked_mg>
<show_mg_unlocked>0</show_mg_unlocked>
<mgs_qr_progress>
<mg_1>
<current_sublevel_progress>7.50</current_sublevel_progress>
<current_level_progress>3.75</current_level_progress>
<mg_progress>0.62</mg_progress>
<current_level>1-1</current_level>
</mg_1>
</mgs_qr_progress>
<mgs_score>1-1-1767607889</mgs_score>
<ach_unlocked>
<ACH_3>1</ACH_3>
<ACH_7>0</ACH_7>
</ach_unlocked>
</player>
</root>
)xml";

// Record R1 belongs to user 77, the same id as in the name of the save file. The count of 0 is
// part of the stored form: the game still finds one account, so the number does not come from
// there. Spacing, the order of elements and the many decimals of RateTimerStart all matter, since
// the text is compared as a whole.
constexpr std::string_view stored_accounts = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<root>
<accounts>
<count>0</count>
<last>1</last>
<should_auto_login>1</should_auto_login>
<account_to_auto_login>77</account_to_auto_login>
<should_use_push_notification>0</should_use_push_notification>
<account_to_use_push_notification>0</account_to_use_push_notification>
<always_need_password>0</always_need_password>
<need_auto_upload>0</need_auto_upload>
<package_extracted>1</package_extracted>
<show_user_notice>1</show_user_notice>
<reset_qr>0</reset_qr>
<R1>
<email>1767607207-guest-77@guests.wordborough.example</email>
<pass>7aae7992f5fa46cc479713437569b965</pass>
<fbid></fbid>
<gaid></gaid>
<city>Town 5</city>
<chat>Mayor 10</chat>
<avatar_link></avatar_link>
<fb_friend></fb_friend>
<phone_number></phone_number>
<permanent_key></permanent_key>
<account_type>guest</account_type>
<friend_code></friend_code>
<avatar>0</avatar>
<is_local>1</is_local>
<is_online>0</is_online>
<is_gpLogin>0</is_gpLogin>
<isGuest>1</isGuest>
<login_reward>0</login_reward>
<user_id>77</user_id>
<login_streak>3</login_streak>
<played_offline>1</played_offline>
<need_upload_data>1</need_upload_data>
<is_verified>0</is_verified>
<bPlayEval>1</bPlayEval>
<b_social_open>0</b_social_open>
<bGiveStartingFunds>0</bGiveStartingFunds>
<b_ask_import>1</b_ask_import>
<b_nag_open>0</b_nag_open>
<b_visit_hide>0</b_visit_hide>
<b_mg_silent>0</b_mg_silent>
<LastResetTime>1767780754</LastResetTime>
<LastLoginReward>1767780760</LastLoginReward>
<Last_save>1767780770</Last_save>
<LastLoginTime>1767780754</LastLoginTime>
<b_rate_us>0</b_rate_us>
<rate_us_later>0</rate_us_later>
<RateTimerStart>46027.41675925926</RateTimerStart>
<hasOpenedMGselect>1</hasOpenedMGselect>
<hasPlayedMG4>0</hasPlayedMG4>
<LastLoginTime_2>0</LastLoginTime_2>
<guestOpenedProfile>0</guestOpenedProfile>
<level>2</level>
<bPlayTutorial>1</bPlayTutorial>
<b_should_rate>1</b_should_rate>
<c_lang>en</c_lang>
<parental_lock>
<locked>0</locked>
<gender></gender>
<child_birth_date></child_birth_date>
<chat_enabled>1</chat_enabled>
<fb_enabled>1</fb_enabled>
</parental_lock>
<iPrologueResume>0</iPrologueResume>
<has_unconfirmed_values>0</has_unconfirmed_values>
<hasPlayedMG1>1</hasPlayedMG1>
</R1>
</accounts>
</root>
)xml";

// A session is written as its length and its time, joined by a dash. The first difficulty lists
// two sessions but a times_played of 1, and both must come back as they are: writing a file does
// not bring its figures into line with each other. Difficulties never played keep their empty
// elements.
constexpr std::string_view stored_minigame = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<root>
<objects>
<current_difficulty>1</current_difficulty>
<total_time_mg_played>222.60</total_time_mg_played>
<list>cat,dog</list>
<diff_1>
<times_played>1</times_played>
<time_total>222.60</time_total>
<last_10_sessions>222.60-1767607209,31.50-1767610000</last_10_sessions>
</diff_1>
<diff_2>
<times_played>0</times_played>
<time_total>0</time_total>
<last_10_sessions></last_10_sessions>
</diff_2>
<diff_3>
<times_played>0</times_played>
<time_total>0</time_total>
<last_10_sessions></last_10_sessions>
</diff_3>
<diff_4>
<times_played>0</times_played>
<time_total>0</time_total>
<last_10_sessions></last_10_sessions>
</diff_4>
<diff_5>
<times_played>0</times_played>
<time_total>0</time_total>
<last_10_sessions></last_10_sessions>
</diff_5>
</objects>
</root>
)xml";

/// Loading and saving again must leave a learner's files as they were, byte for byte.
class StoredFiles : public testing::Test {
protected:
    // The order is needed. The files must be there before anything reads them, and iUID must be
    // set before the load event because it decides which save is read: 77 leads to
    // player_save_77.xml.
    StoredFiles()
    {
        drive.game();
        files().write("accounts.xml", stored_accounts);
        files().write("player_save_77.xml", stored_save);
        create<_meta>();
        create<_mgc>();
        const auto player = create<_player>();
        player->iUID = 77;
        player->user_event(_player::load);
    }

    // A missing file gives a text of its own, so a comparison fails with a readable reason instead
    // of an exception.
    static std::string on_disk(std::string_view name) { return files().read(name).value_or("(missing)"); }

    // Members are built before the constructor's body runs, so the stage exists by the time the
    // files are written.
    Driver drive{empty_stage()};
};

TEST_F(StoredFiles, APlayerSaveAndTheAccountsComeBackAsTheyWere)
{
    // These two figures show that the file was really loaded. 41 is the last part of 3-1.50-5-41.
    // The cash has to come back as 6549.60, with its closing zero, when it is saved.
    EXPECT_EQ(the<_player>().iCash, 6549.6);
    EXPECT_EQ(the<_player>().buff_detail.tax_multiplier.card, 41);
    scp_player_save();
    EXPECT_EQ(on_disk("player_save_77.xml"), stored_save);
    EXPECT_EQ(on_disk("accounts.xml"), stored_accounts);
}

TEST_F(StoredFiles, AnAccountRecordWrittenBackAsItWasReadLeavesTheFileAsItWas)
{
    // Accounts are numbered from 1, so this is the element R1.
    const AccountRecord record = account_record(1);
    EXPECT_EQ(record.identity.user_id, 77);
    EXPECT_EQ(record.profile.chat, "Mayor 10");
    EXPECT_EQ(record.logins.login_streak, 3);
    EXPECT_EQ(record.rating.RateTimerStart, 46027.41675925926);
    EXPECT_TRUE(record.parental_lock.chat_enabled);
    // The file has no music element, and that is kept apart from music being off. If the missing
    // value were read as true or false, writing the record back would add an element.
    EXPECT_FALSE(record.settings.music.has_value());
    EXPECT_EQ(device_accounts().account_to_auto_login, 77);

    // Assigning the whole record sends every field through its stored form, so a field that is
    // read in one form and written in another shows up in the comparison.
    change_account(1, [&](AccountRecord& stored) { stored = record; });
    change_device_accounts([](DeviceAccounts& device) { device = device_accounts(); });
    // Without this the comparison could be with the text the constructor wrote instead of with
    // what the registry produces.
    save_registry();
    EXPECT_EQ(on_disk("accounts.xml"), stored_accounts);
}

TEST_F(StoredFiles, AChangedAccountValueIsStoredInTheFormTheRegistryAlwaysHad)
{
    change_account(1, [](AccountRecord& record) {
        record.logins.Last_save = 1767780999;
        record.rating.RateTimerStart = 46028.25;
        record.standing.is_online = true;
        // The record has no audio section yet, so this has to create both the section and the
        // element in it.
        record.settings.music = false;
        record.prompts.update_answered[3] = false;
        record.prompts.played[13] = true;
    });
    // The id is above 4,294,967,295 and so does not fit in 32 bits. It must be stored in full,
    // with no rounding or exponent.
    change_device_accounts([](DeviceAccounts& device) { device.account_to_use_push_notification = 12345678901; });
    // No save is called before this, so the changes must have reached the file by themselves.
    const std::string text = on_disk("accounts.xml");
    for (const std::string_view element :
         {"<Last_save>1767780999</Last_save>", "<RateTimerStart>46028.25</RateTimerStart>", "<is_online>1</is_online>",
          "<audio>\n<music>0</music>\n</audio>", "<mg3_update_answered>0</mg3_update_answered>",
          "<hasPlayedMG13>1</hasPlayedMG13>",
          "<account_to_use_push_notification>12345678901</account_to_use_push_notification>"})
        EXPECT_TRUE(text.find(element) != std::string::npos) << element;

    const AccountRecord record = account_record(1);
    EXPECT_FALSE(record.prompts.has_answered_update(3));
    // Game 4 has no such element, and a missing one counts as answered. Only a stored 0, as for
    // game 3, means that the answer is still due.
    EXPECT_TRUE(record.prompts.has_answered_update(4));
    // Three cases in one: game 1 was stored as played, game 13 has just been added, and game 4 has
    // an element that says 0.
    EXPECT_TRUE(record.prompts.has_played(1) && record.prompts.has_played(13) && !record.prompts.has_played(4));
    // Compares the optional itself, so a missing value would fail here just as true would.
    EXPECT_EQ(record.settings.music, false);
}

TEST_F(StoredFiles, AChangeToARecordThatIsNotThereMakesNone)
{
    // Only record 1 exists. A change to number 2 or to no_account must be dropped, without making
    // a record, raising the count or altering the file.
    change_account(2, [](AccountRecord& record) { record.identity.email = "nobody@example.com"; });
    change_account(no_account, [](AccountRecord& record) { record.identity.email = "nobody@example.com"; });
    EXPECT_EQ(scp_get_number_of_accounts(), 1);
    EXPECT_EQ(on_disk("accounts.xml"), stored_accounts);
}

TEST_F(StoredFiles, TheGamesUnlocksWrittenBackAsTheyWereReadLeaveTheSaveAsItWas)
{
    // The copy refers to the same document as the player's own, so what is changed through it is
    // what scp_player_save writes.
    const Xml save = the<_player>().player_data_xml;
    const UnlockProgress progress = unlock_progress(save);
    EXPECT_EQ(progress.plays, (std::map<int, int>{{0, 3}, {4, 3}, {9, 3}}));
    // The save has no mg_medals element. Writing the empty map back must not create one, or the
    // comparison below would fail.
    EXPECT_TRUE(progress.medals.empty());
    EXPECT_EQ(progress.news, (std::map<int, bool>{{4, true}, {6, true}, {9, true}}));
    EXPECT_FALSE(progress.show_mg_unlocked);
    change_unlock_progress(save, [&](UnlockProgress& stored) { stored = progress; });
    scp_player_save();
    EXPECT_EQ(on_disk("player_save_77.xml"), stored_save);

    change_unlock_progress(save, [](UnlockProgress& stored) {
        stored.plays[4] = 2;
        stored.medals[4] = 1;
        // A piece of news that is no longer new stays in the list as 6-0. It is not taken out, so
        // the entries keep their places.
        stored.news[6] = false;
        stored.show_mg_unlocked = true;
    });
    // Taken from the document in memory, because these changes are not saved.
    const std::string text = xml_to_text(save);
    for (const std::string_view element :
         {"<mg_4>2</mg_4>", "<mg_medals>\n<mg_4>1</mg_4>\n</mg_medals>",
          "<new_unlocked_mg>4-1,6-0,9-1</new_unlocked_mg>", "<show_mg_unlocked>1</show_mg_unlocked>"})
        EXPECT_TRUE(text.find(element) != std::string::npos) << element;
}

TEST_F(StoredFiles, TheOtherSectionsWrittenBackAsTheyWereReadLeaveTheSaveAsItWas)
{
    const Xml save = the<_player>().player_data_xml;
    const CardDecks decks = card_decks(save);
    // Tiers count from 0 here and from 1 in the file, so index 2 is T3 with its 13 cards. The
    // cards are kept as text.
    EXPECT_EQ(decks.tiers[2].size(), 13U);
    EXPECT_EQ(decks.tiers[0].front(), "2");
    const PendingRewards rewards = pending_rewards(save);
    // The entry 5-cash-100 is split at the first dash only: the id becomes the key, and the kind
    // and amount stay together.
    EXPECT_EQ(rewards, (PendingRewards{{"5", "cash-100"}}));
    const BuildingNotices notices = building_notices(save);
    EXPECT_EQ(notices.told, (std::vector<std::string>{"1-0", "2-0", "4-0", "5-0", "7-0"}));
    EXPECT_FALSE(notices.has_old_record);
    const AchievementNotices achievements = achievement_notices(save);
    EXPECT_TRUE(achievements.is_waiting(3));
    // Achievement 7 is stored as 0 and 4 is not stored at all. Neither is waiting.
    EXPECT_FALSE(achievements.is_waiting(7) || achievements.is_waiting(4));
    const std::vector<StoredScore> scores = stored_scores(save);
    EXPECT_EQ(scores, (std::vector<StoredScore>{{.game = 1, .score = 1, .time = 1767607889}}));
    const SaveFigures figures = save_figures(save);
    // Figures are kept as text, so 6549.60 does not lose its last zero on the way through. The
    // taxes are those of iTaxCollected and not the total of 89.60, and the friends are the list of
    // ids and not their number.
    EXPECT_EQ(figures.cash, "6549.60");
    EXPECT_EQ(figures.taxes_collected, "0");
    EXPECT_EQ(figures.friends, "[12,345]");

    // Every section read above is written back before the one save, so a difference in any of them
    // shows in the file.
    set_card_decks(save, decks);
    set_pending_rewards(save, rewards);
    change_building_notices(save, [&](BuildingNotices& stored) { stored = notices; });
    change_achievement_notices(save, [&](AchievementNotices& stored) { stored = achievements; });
    set_stored_scores(save, scores);
    set_save_figures(save, figures);
    scp_player_save();
    EXPECT_EQ(on_disk("player_save_77.xml"), stored_save);
}

TEST_F(StoredFiles, TheOtherSectionsAreStoredInTheFormTheSaveAlwaysHad)
{
    const Xml save = the<_player>().player_data_xml;
    CardDecks decks = card_decks(save);
    decks.tiers[2] = {"24", "31"};
    set_card_decks(save, decks);
    set_pending_rewards(save, {{"5", "cash-100"}, {"9", "star-3"}});
    change_building_notices(save, [](BuildingNotices& notices) { notices.told.push_back("9-1"); });
    change_achievement_notices(save, [](AchievementNotices& notices) {
        // A notice that is done stays in the save as 0, and a new one goes after those already
        // there, so the expected text holds 3, 7 and 12 in that order.
        notices.waiting[3] = false;
        notices.waiting[12] = true;
    });
    set_stored_scores(save,
                      {{.game = 1, .score = 1, .time = 1767607889}, {.game = 11, .score = 3, .time = 1767700000}});
    // Only cash and evaluations are given. Figures left out must keep what the save has, which is
    // why the unchanged start of dTown is among the texts looked for.
    set_save_figures(save, {.cash = "12.50", .evaluations = "[]"});
    const std::string text = xml_to_text(save);
    for (const std::string_view element :
         {"<T3>24,31</T3>", "<pending_reward>5-cash-100,9-star-3</pending_reward>",
          "<building_unlocked_notifications>1-0,2-0,4-0,5-0,7-0,9-1</building_unlocked_notifications>",
          "<ACH_3>0</ACH_3>\n<ACH_7>0</ACH_7>\n<ACH_12>1</ACH_12>",
          "<mgs_score>1-1-1767607889,11-3-1767700000</mgs_score>", "<iCash>12.50</iCash>", "<dEval>[]</dEval>",
          "<dTown>19-19-1-1,"})
        EXPECT_TRUE(text.find(element) != std::string::npos) << element;
    // Of the three entries one is left. The sign inside the first kind is dropped, giving cash-5,
    // while an entry without any dash and one without an amount are skipped.
    EXPECT_EQ(pending_rewards_from_text("7-ca$sh-5,broken,8-xp"), (PendingRewards{{"7", "cash-5"}}));
}

TEST_F(StoredFiles, AnOldRecordOfToldBuildingsIsDroppedOnce)
{
    const Xml save = the<_player>().player_data_xml;
    // The old record is a section of its own, whose name is also the beginning of
    // building_unlocked_notifications. Removing it must leave the newer list alone, so the five
    // notices are counted afterwards.
    xmlSetData(save, "root.player.building_unlocked.default", "1");
    EXPECT_TRUE(building_notices(save).has_old_record);
    // Clearing the flag is what removes the old section from the document.
    change_building_notices(save, [](BuildingNotices& notices) { notices.has_old_record = false; });
    EXPECT_FALSE(xml_has(save, "root.player.building_unlocked"));
    EXPECT_EQ(building_notices(save).told.size(), 5U);
}

TEST_F(StoredFiles, AMinigameFileComesBackAsItWas)
{
    files().write("player_mg0_77.xml", stored_minigame);
    // Game 0 and player 77 together name the file, so these numbers must match the name it was
    // written under.
    const MinigameFile file = MinigameFile::read(0, 77);
    EXPECT_EQ(file.progress_list(), "cat,dog");
    EXPECT_EQ(file.difficulty(1).last_10_sessions.size(), 2U);
    // Difficulties count from 1 to the last one inclusive, as diff_1 to diff_5 do. Those without
    // sessions are written back too and must keep their empty elements.
    for (int level = 1; level <= MinigameFile::difficulties; ++level)
        file.set_difficulty(level, file.difficulty(level));
    file.set_total_time(file.total_time());
    file.set_progress_list(*file.progress_list());
    // Must stop the test on failure. The original text is still in the file at that point, so the
    // comparison after a failed save would pass and prove nothing.
    ASSERT_TRUE(file.save());
    EXPECT_EQ(on_disk("player_mg0_77.xml"), stored_minigame);
}

} // namespace
} // namespace wb
