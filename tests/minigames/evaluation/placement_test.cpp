/*
 * Plays the placement test through the driver and checks what the learner gets from it: the level,
 * the saved record, the stars and cards, and the message to the server. begin() sets the learn
 * context and opens the test, play_placement answers rounds from a string of r for right and w for
 * wrong, and shown_level() waits for the result overlay. The expectations then read the player,
 * the running gui_mg_0 or the overlay.
 */
#include "support/placement.hpp"

#include "core/globals.hpp"
#include "drive/virtual_speech.hpp"
#include "minigames/actions.hpp"
#include "minigames/evaluation/gui_mg_0.hpp"
#include "minigames/evaluation/gui_progress_overlay.hpp"
#include "minigames/evaluation/o_marshman.hpp"
#include "minigames/evaluation/placement.hpp"
#include "minigames/framework/catalogue.hpp"
#include "minigames/framework/stars.hpp"
#include "player/_player.hpp"
#include "player/evaluation_history.hpp"
#include "rewards/cards/gui_card_reward.hpp"
#include "runtime/state.hpp"
#include "support/learner.hpp"
#include "town/interaction/context_actions.hpp"
#include "ui/buttons/answer_buttons.hpp"
#include "ui/buttons/icon_buttons.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"

namespace wb {
namespace {

const std::string up_to_sentence(10, 'r');
const std::string all_right(test_total_round, 'r');

class PlacementGame : public TownTest {
protected:
    void begin()
    {
        scp_delayed_context(context_action::learn);
        begin_placement(drive);
    }

    // The overlay counts levels from zero, so level 6 is lvalue 5; the call waits until the
    // overlay exists.
    int shown_level() { return drive.until<gui_progress_overlay>()->lvalue + 1; }
};

TEST_F(PlacementGame, IsPassedToLevelSixWhichSurvivesARestart)
{
    begin();
    // Kept from before the answers, so that only the difference counts and the learner's earlier
    // stars do not matter.
    const double stars = the<_player>().iSpecial1;
    play_placement(drive, all_right);
    EXPECT_EQ(shown_level(), 6);
    // Saved and paid once, though both modes of the last stage were passed.
    EXPECT_EQ(std::ranges::count(the<_player>().dEval, ','), 0) << the<_player>().dEval;
    EXPECT_TRUE(the<_player>().dEval.starts_with("[6-")) << the<_player>().dEval;
    EXPECT_EQ(the<_player>().iSpecial1 - stars, scp_mg_reward_star(placement_game, 5));
    drive.wait(2s);
    drive.shot("placement_result.png");
    drive.tap<gui_yes_text_top>();
    drive.until<gui_card_reward>();
    drive.gone<gui_mg_0>();
    EXPECT_FALSE((exists<gui_progress_overlay, o_marshman>()));

    drive.restart();
    reach_town(drive);
    // Asked of the player anew after the restart, so these values come from what was saved, not
    // from the finished test.
    EXPECT_EQ(the<_player>().b_current_play_eval, 6);
    EXPECT_EQ(the<_player>().cur_cefr_level, 6);
}

struct Failure {
    const char* answers;
    int level;
};

class PlacementFailure : public PlacementGame, public testing::WithParamInterface<Failure> {};

TEST_P(PlacementFailure, GivesTheLevelOfItsStage)
{
    begin();
    play_placement(drive, GetParam().answers);
    EXPECT_EQ(shown_level(), GetParam().level);
    EXPECT_EQ(scp_get_last_eval_score(), GetParam().level);
    drive.wait(3s);
    EXPECT_FALSE(exists<btn_PlayAudio>());
}

// Each row stops at its third wrong answer, which need not follow the others directly: in "wrww" a
// right one lies between. The right answers decide the level: none or one gives 1, two or four
// give 2, five gives 3, nine or ten give 4, twelve gives 5.
INSTANTIATE_TEST_SUITE_P(Stages, PlacementFailure,
                         testing::Values(Failure{"www", 1}, Failure{"wrww", 1}, Failure{"rrwww", 2},
                                         Failure{"rrrrwww", 2}, Failure{"rrrrrwww", 3}, Failure{"rrrrrrrrrwww", 4},
                                         Failure{"rrrrrrrrrrwww", 4}, Failure{"rrrrrrrrrrrrwww", 5}));

TEST_F(PlacementGame, ASlotGivesBackItsWordAndTheLaterOnes)
{
    begin();
    play_placement(drive, up_to_sentence);
    open_placement_round(drive);
    const Words words = the<gui_mg_0>().task.marshmen_answers;
    // After the first word two are placed out of order; the slot tapped next must give both back,
    // since the loop then places every word from index 1 again.
    for (const int index : {0, 3, 2}) tap_placement_token(drive, words[index]);
    drive.tap<o_marshman>(static_cast<int>(words.size()) + 2);
    for (std::size_t index = 1; index < words.size(); ++index) tap_placement_token(drive, words[index]);
    // Ten right answers led to round 11, so 12 means that the rebuilt sentence closed that round.
    EXPECT_EQ(the<gui_mg_0>().test_cur_round, 12);
}

TEST_F(PlacementGame, TheWordIsRepeatedThreeTimesAndALateAnswerIsWrong)
{
    begin();
    open_placement_round(drive);
    const std::size_t spoken = drive.speech().spoken.size();
    const auto speaker = all<btn_icon_center>().back()->self();
    for (int repeat = 0; repeat < 3; ++repeat) {
        drive.tap(speaker);
        drive.wait(5s);
    }
    EXPECT_FALSE(speaker);
    EXPECT_EQ(drive.speech().spoken.size(), spoken + 3);
    // The right word is tapped, so only the time spent on the three repeats can make it count as a
    // wrong answer.
    tap_placement_token(drive, the<gui_mg_0>().task.marshmen_answers.front());
    EXPECT_EQ(the<gui_mg_0>().player_retrys, 1);
}

TEST_F(PlacementGame, TheClockEndsTheTestInARoundOrAfterAPause)
{
    begin();
    play_placement(drive, "rrr");
    // The clock runs out while the play button waits for a tap. The result is held back until that
    // tap, and three right answers then give level 2.
    the<gui_mg_0>().test_timer_time = 0.2s;
    drive.until<btn_PlayAudio>();
    drive.wait(1s);
    EXPECT_FALSE(exists<gui_progress_overlay>());
    drive.tap<btn_PlayAudio>();
    EXPECT_EQ(shown_level(), 2);
}

TEST_F(PlacementGame, GoesOnAfterADialog)
{
    begin();
    const auto dialog = scpGetUserConfirm({.title = "alert", .body = "no_net", .isAcknowledge = true});
    drive.wait(3s);
    EXPECT_FALSE(exists<btn_PlayAudio>());
    drive.tap<btn_gui_yes>();
    play_placement(drive, "r");
    EXPECT_FALSE(dialog);
    EXPECT_EQ(the<gui_mg_0>().test_cur_round, 2);
}

TEST_F(PlacementGame, InTheProloguePaysItsCardsWithoutATap)
{
    begin();
    global().prologue_mode = true;
    play_placement(drive, "www");
    EXPECT_FALSE(the<gui_mg_0>().visible);
    drive.until<gui_card_reward>();
}

TEST_F(PlacementGame, ContentThatCannotBePlayedEndsInAMessage)
{
    drive.wait(6s);
    EXPECT_TRUE(state<PlacementPreload>().eval_data_preloaded);
    // Drops the content already loaded, so that the next start reads the altered document instead.
    state<PlacementPreload>() = {};
    const Xml file = xmlFromFile("extracted/MG0/DB_MG0.xml");
    xmlSetData(file, "root.C.N2", 11); // One category of the second kind.
    scp_delayed_context(context_action::evaluation);
    drive.until<p_gui_user_confirm>();
    drive.gone<gui_mg_0>();
    EXPECT_EQ(the<_player>().b_current_play_eval, 0);
}

TEST_F(PlacementGame, EveryShippedItemIsPlayableAndTwoTestsDiffer)
{
    scp_preload_mg0_data(false);
    const PlacementContent& content = state<PlacementPreload>().content;
    const Xml file = xmlFromFile("extracted/MG0/DB_MG0.xml");
    EXPECT_EQ(std::ssize(content.game2[0]) + std::ssize(content.game2[1]), xml_int(file, "root.C.N2"));
    EXPECT_EQ(std::ssize(content.game3), xml_int(file, "root.C.N3"));
    EXPECT_EQ(std::ssize(content.game4), xml_int(file, "root.C.N4"));
    EXPECT_EQ(std::ssize(content.game5), xml_int(file, "root.C.N5"));

    const auto deal_test = [&] {
        TaskDealer dealer;
        dealer.content = content;
        std::vector<Words> answers;
        // The lookup of a name before :: ignores variables, so the loop variable does not hide the
        // stage constants.
        for (int stage = stage::listening; stage <= stage::reading; ++stage)
            answers.push_back(dealer.deal(stage, 1).marshmen_answers);
        return answers;
    };
    EXPECT_NE(deal_test(), deal_test());
}

class OnlinePlacement : public OnlineTownTest, public testing::WithParamInterface<const char*> {};

TEST_P(OnlinePlacement, TheServerHearsOfTheResultOnce)
{
    scp_delayed_context(context_action::evaluation);
    begin_placement(drive);
    play_placement(drive, GetParam());
    drive.wait(2s);
    EXPECT_EQ(server.received("set_player_eval_data.php").size(), 1u);
    EXPECT_EQ(server.received("setPlayerScore.php").size(), 1u);
}

// The pointer stays good because all_right is a constant that lives as long as the program.
INSTANTIATE_TEST_SUITE_P(Results, OnlinePlacement, testing::Values("rrwww", all_right.c_str()));

} // namespace
} // namespace wb
