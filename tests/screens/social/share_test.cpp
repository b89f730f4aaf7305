#include "screens/social/profile/gui_share.hpp"

#include "drive/virtual_device.hpp"
#include "player/_player.hpp"
#include "screens/social/profile/gui_player_profile.hpp"
#include "screens/social/profile/gui_score_card.hpp"
#include "support/learner.hpp"
#include "town/interaction/hud/gui_playername.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/buttons/close_buttons.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"

#include <optional>

namespace wb {
namespace {

TEST(ShareLevel, NamesTheLevelWithItsArticleInEnglishOnly)
{
    EXPECT_EQ(level_for_sharing("Adventurer", "en"), "an Adventurer");
    EXPECT_EQ(level_for_sharing("Explorer", "en"), "an Explorer");
    EXPECT_EQ(level_for_sharing("Beginner", "en"), "a Beginner");
    EXPECT_EQ(level_for_sharing("S", "en"), "an S");
    EXPECT_EQ(level_for_sharing("Star", "en"), "a Star");
    EXPECT_EQ(level_for_sharing("Adventurer", "es"), "Adventurer");
}

class ShareScoreCard : public OnlineTownTest {
protected:
    void tap_button(const Object& target, int event, int action = -4)
    {
        for (btn_parent* button : all<btn_parent>())
            if (button->_target.first() == &target && button->_target_event == event &&
                (action == -4 || button->action_id == action))
                return drive.tap(Ref<>(button->id));
        FAIL() << "no button for event " << event;
    }

    void open_share();
};

void ShareScoreCard::open_share()
{
    the<_player>().cur_cefr_level = 3;
    drive.wait(1s);
    drive.tap<gui_playername>();
    drive.until<gui_player_profile>();
    drive.wait(1s);
    // A tap switches the view and takes these buttons away, so the one is found before it is tapped.
    std::optional<Ref<>> score_card;
    for (btn_parent* button : all<btn_parent>())
        if (button->_target.first() == first<gui_player_profile>().get() &&
            button->_target_event == gui_player_profile::switch_view && button->action_id == profile_view::score_card)
            score_card = Ref<>(button->id);
    ASSERT_TRUE(score_card) << "the score card's button";
    drive.tap(*score_card);
    drive.until<gui_score_card>();
    drive.wait(1s);
    tap_button(the<gui_score_card>(), gui_score_card::share_level);
    drive.until([] { return exists<gui_share>() && !the<gui_share>().closed; }, "the share dialog");
    drive.wait(1s);
}

TEST_F(ShareScoreCard, TellsOfTheLearnersLevelByAWebPageOrACopiedMessage)
{
    open_share();
    drive.shot("share_score_card.png");
    const std::string text = the<gui_share>().shared_text();
    EXPECT_EQ(text, "I am an Adventurer in Wordborough! Come and learn English with me: "
                    "https://wordborough.example/download");

    tap_button(the<gui_share>(), gui_share::share, gui_share::twitter);
    drive.wait(0.5s);
    ASSERT_EQ(drive.device().opened_urls.size(), 1u);
    tap_button(the<gui_share>(), gui_share::share, gui_share::email);
    drive.until<p_gui_user_confirm>();
    EXPECT_EQ(drive.device().clipboard(), text);
    drive.until([] { return bool(the<p_gui_user_confirm>().btn_yes); }, "its button");
    drive.wait(1s);
    drive.tap(Ref<>(the<p_gui_user_confirm>().btn_yes));
    drive.gone<p_gui_user_confirm>();
    EXPECT_TRUE(exists<gui_share>()) << "it stays open until its close button";
}

// A game that opened over the window and left takes every game close button with it.
TEST_F(ShareScoreCard, KeepsItsCloseButtonWhenAGameTakesTheCloseButtonsAway)
{
    open_share();
    destroy_all<btn_game_gui_close>();
    drive.wait(0.5s);
    tap_button(the<gui_share>(), gui_share::open_or_close);
    drive.gone<gui_share>();
}

} // namespace
} // namespace wb
