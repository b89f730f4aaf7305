/*
 * Hands push messages straight to the receiver and checks what the town makes of them. A reward
 * message opens a popup, and confirming it grants the reward; other messages only change state or
 * do nothing. The last test holds the popups back by marking the town as not loaded, then runs the
 * event that shows them.
 */
#include "accounts/registry.hpp"
#include "core/_mgc.hpp"
#include "player/_player.hpp"
#include "rewards/cards/gui_card_reward.hpp"
#include "rewards/push/_push_notific.hpp"
#include "rewards/push/gui_push_rewards.hpp"
#include "rewards/push/push_state.hpp"
#include "support/learner.hpp"
#include "town/town.hpp"
#include "ui/buttons/answer_buttons.hpp"

namespace wb {
namespace {

class Push : public TownTest {
protected:
    Push() { scp_save_use_PN(the<_player>().i_curent_acc_uid); }

    static void arrives(std::string_view payload)
    {
        // Status 1 with a payload and no type is how a delivered message looks here; registrations
        // set a type, and failures have status 0.
        the<_push_notific>().take({.status = 1, .data = std::string(payload)});
    }

    // Waits for the button itself, so it can be called right after a message arrives. It returns
    // only once the popup is gone, which lets the next message open its own.
    void confirm()
    {
        drive.until<btn_gui_yes>(3s);
        drive.wait(0.5s);
        drive.tap<btn_gui_yes>();
        drive.gone<gui_push_rewards>(3s);
    }
};

TEST_F(Push, AMessageInTheTownOpensItsPopupWhichGrantsWhatTheConfigurationSays)
{
    arrives(R"({"payload_type": "double_xp"})");
    drive.until<gui_push_rewards>(1s);
    drive.until<btn_gui_yes>(3s);
    drive.wait(0.5s);
    EXPECT_TRUE(drive.shows("Congratulation you got reward for double_xp"));
    drive.shot("push_reward.png");
    confirm();
    EXPECT_EQ(the<_player>().buff_detail.xp_multiplier.value, 2);
    EXPECT_EQ(the<_player>().buff_detail.xp_multiplier.duration, 24);

    arrives(R"({"payload_type": "come_back"})");
    confirm();
    // Existence is tested first, since the condition is also polled before there is a card window
    // to read.
    const auto three = [] { return exists<gui_card_reward>() && the<gui_card_reward>().card_list.size() == 3; };
    drive.until(three, "three cards", 5s);
}

TEST_F(Push, RegistrationsFailuresAndTheDailyRewardOpenNoPopup)
{
    the<_push_notific>().take({.status = 1, .type = "register", .reg_id = "device-7"});
    EXPECT_EQ(state<PushRegistration>().reg_id, "device-7");
    the<_push_notific>().take({.status = 0, .error = "no service"});
    arrives(R"({"payload_type": "daily_reward"})");
    arrives("not json");
    // As long as the first test allows a popup to appear.
    drive.wait(1s);
    EXPECT_FALSE(exists<gui_push_rewards>());
    EXPECT_TRUE(the<_mgc>().iDoReturnUserAward);
}

TEST_F(Push, TwoOfAKindWaitForTheTownAsOnePopupWithTheLaterDetails)
{
    drive.wait(2s); // past the town's own call for the popups
    the<_town>().town_loaded = false;
    arrives(R"({"payload_type": "friend_accept", "payload_data": {"other_id": 12}})");
    arrives(R"({"payload_type": "friend_accept", "payload_data": {"other_id": 34}})");
    drive.wait(1s);
    EXPECT_FALSE(exists<gui_push_rewards>());
    // Stands in for the town's own call, which the first wait let go by. The second message has
    // replaced the first one's details, and they are compared as JSON written out again, without
    // the spaces sent.
    perform_event<_push_notific>(_push_notific::show_rewards);
    drive.step(2);
    EXPECT_EQ(count<gui_push_rewards>(), 1);
    EXPECT_EQ(the<gui_push_rewards>().payload_data, R"({"other_id":34})");
}

} // namespace
} // namespace wb
