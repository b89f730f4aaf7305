/*
 * Checks what the player's save keeps, repairs and refuses, and the rules that rest on it: rewards
 * waiting to be paid, the newest placement, and when a placement is offered again. The tests set
 * the player's fields or write elements straight into the save, reload, and compare the player
 * with the file of user 77.
 */
#include "accounts/account_record.hpp"
#include "core/globals.hpp"
#include "player/currencies.hpp"
#include "player/evaluation_history.hpp"
#include "player/pending_rewards.hpp"
#include "player/player_save.hpp"
#include "support/lone_player.hpp"

namespace wb {
namespace {

class PlayerSave : public LonePlayerTest {
protected:
    // Reads the file anew at each call, so it sees only what has really been saved.
    static std::string stored(const std::string& key)
    {
        return xmlGetData(xmlFromFile("player_save_77.xml", true), "root.player." + key);
    }

    // Changes the document and the file but not the player's fields, which follow only at the next
    // reload.
    static void store(const std::string& key, std::string_view value)
    {
        xmlSetData(player().player_data_xml, "root.player." + key, value);
        xmlToFile(player().player_data_xml, "player_save_77.xml");
    }
};

TEST_F(PlayerSave, KeepsEveryKindOfValueAndLeavesTheTemplateAlone)
{
    player().iCash = 12450.5;
    player().iFriends = -2;
    player().dVisitors = "5-Tom, and <b>";
    player().alliance.alliance_id = 9;
    player().alliance.alliance_creator.user = {.User_ID = 4617362847361234, .Chat_Name = "A & B"};
    player().iMonth = 11;
    player().b_show_conversation_voice_notif = false;
    player().buff_detail.tax_multiplier = {.value = 1.5, .duration = 3, .duration_max = 5, .card = 41};
    scp_player_save();
    // The order in the file is duration, value, longest duration, card, which differs from the
    // order of the fields.
    EXPECT_EQ(stored("dBuff.Tax_multi"), "3-1.50-5-41");

    // Emptied in memory only, so the figures found after the reload must come from the file.
    player().buff_detail.tax_multiplier = {};
    reload();
    EXPECT_EQ(player().iCash, 12450.5);
    EXPECT_EQ(player().iFriends, 0);
    EXPECT_EQ(player().dVisitors, "5-Tom, and <b>");
    EXPECT_EQ(player().alliance.alliance_creator.user.User_ID, 4617362847361234);
    EXPECT_EQ(player().alliance.alliance_creator.user.Chat_Name, "A & B");
    EXPECT_EQ(player().iMonth, 11);
    EXPECT_FALSE(player().b_show_conversation_voice_notif);
    const Buff& tax = player().buff_detail.tax_multiplier;
    EXPECT_EQ(std::tuple(tax.value, tax.duration, tax.duration_max, tax.card), std::tuple(1.5, 3, 5, 41));
    // The fallback of -1 tells a missing element from a template that still holds 0.
    EXPECT_EQ(xml_number(xmlFromFile("player_save.xml"), "root.player.iCash", -1), 0);
}

TEST_F(PlayerSave, AnOldSaveGetsSoundValuesAndTheTemplatesElements)
{
    // The buff has only duration 3 and value 2, as older saves did, and most other elements are
    // absent. They must get usable defaults, and the 99 must be cut to the maximum.
    xmlToFile(xml_from_text("<root><version>0</version><player><iLevel>2</iLevel><iSpecial2>99</iSpecial2>"
                            "<dBuff><Xp_multi>3-2</Xp_multi></dBuff></player></root>"),
              "player_save_77.xml");
    reload();
    EXPECT_EQ(player().iSpecial2, the<_meta>().max_special2);
    EXPECT_EQ(player().iMonthCount, 1);
    EXPECT_EQ(player().cur_cefr_sub_level, 1);
    EXPECT_TRUE(player().b_show_conversation_voice_notif);
    EXPECT_EQ(player().buff_detail.xp_multiplier.value, 2);

    upgrade_save_format(player());
    EXPECT_TRUE(xml_has(player().player_data_xml, "root.player.dReward.T1"));
    EXPECT_EQ(stored("iLevel"), "2");
}

TEST_F(PlayerSave, ServerRewardsWaitAndArePaidOnce)
{
    store("pending_reward", "5-cash-100");
    // Loading twice must neither pay the reward nor list it a second time.
    reload();
    reload();
    for (const char* arrival : {"7-instantpower-1", "8-special-2", "9-card-3", "11-balloon-1"})
        player().pending_reward = scp_process_reward_crm(arrival);
    EXPECT_TRUE(scp_process_reward_crm("nonsense").empty());
    reload();
    ASSERT_EQ(player().pending_reward.size(), 5U);
    EXPECT_EQ(reward_notification_key("8", player().pending_reward["8"]), "instantpowerreward8");

    EXPECT_EQ(pay_pending_reward("9"), 3);
    // Asking again for 5 or 9 pays nothing more, so cash ends at 100 and the boosts at 1 + 2 = 3.
    // A kind the game cannot pay, such as the balloon, stays in the list.
    for (const char* id : {"5", "5", "7", "8", "9", "11"}) EXPECT_EQ(pay_pending_reward(id), 0);
    EXPECT_EQ(stored("iCash"), "100");
    EXPECT_EQ(stored("iSpecial2"), "3");
    EXPECT_EQ(stored("pending_reward"), "11-balloon-1");
}

TEST_F(PlayerSave, TheNewestPlacementCounts)
{
    // The second number is the time, and the latest wins wherever it stands; at equal times the
    // later entry does. If the newest entry starts with 0 there is no result, even with an older
    // one present, and an entry without a time is passed over.
    const std::pair<const char*, const char*> cases[] = {{"[3-100,2-200]", "2-200"}, {"[2-200,3-100]", "2-200"},
                                                         {"[1-50,4-50]", "4-50"},    {"[0-200,3-100]", ""},
                                                         {"[5,2-0]", "2-0"},         {"[]", ""}};
    for (const auto& [history, newest] : cases) {
        player().dEval = history;
        EXPECT_EQ(scp_get_last_eval_data(), newest) << history;
    }
}

TEST_F(PlayerSave, ThePlacementIsOfferedAgainAfterALongBreak)
{
    const auto last_login_hours_ago = [](int hours) {
        change_current_account(
            [&](AccountRecord& record) { record.logins.LastLoginTime = unix_time() - hours * 3600; });
        return scp_is_bonus_game_ready();
    };
    const int limit = the<_meta>().bonus_game_replay_hours;
    EXPECT_FALSE(last_login_hours_ago(limit + 1)) << "never placed";
    player().dEval = "[2-100]";
    EXPECT_FALSE(last_login_hours_ago(limit));
    EXPECT_TRUE(last_login_hours_ago(limit + 1));
    // A last login that lies in the future counts by its distance too, so a clock that was set
    // back does not block the offer.
    EXPECT_TRUE(last_login_hours_ago(-limit - 1));
}

} // namespace
} // namespace wb
