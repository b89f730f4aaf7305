#include "core/text.hpp"
#include "data/localisation/localisation.hpp"
#include "drive/virtual_speech.hpp"
#include "minigames/speaking/topic_talk/gui_mg_3.hpp"
#include "minigames/speaking/topic_talk/gui_mg_3_questions.hpp"
#include "minigames/speaking/topic_talk/gui_mg_3_userinput.hpp"
#include "minigames/speaking/topic_talk/topic_rules.hpp"
#include "rewards/cards/gui_card_reward.hpp"
#include "screens/tutorial/guides/_girls.hpp"
#include "screens/tutorial/guides/chatter_buttons.hpp"
#include "server/telemetry/analytics.hpp"
#include "support/word_game.hpp"

namespace wb {

namespace {

TEST(TopicRules, MarksAgreeOnlyWhereTheyAreGivenAndAlike)
{
    EXPECT_EQ(count_right_marks("1-0-1-0-0", "1-0-1-0-0"), 5);
    EXPECT_EQ(count_right_marks("1-0-1-0-0", "0-0-0-0-0"), 3);
    EXPECT_EQ(count_right_marks("1-0-1-0-0", "1-0-1"), 3);
    EXPECT_EQ(count_right_marks("1-0-1-0-0-1", "1-0-1-0-0"), 5) << "a sixth mark is missing";
}

TEST(TopicRules, WordsAreCountedNotBlanks)
{
    std::string seventy_five;
    for (int i = 0; i < 75; ++i) seventy_five += "word ";
    EXPECT_EQ(count_words(seventy_five), 75);
    EXPECT_EQ(count_words(""), 0);
    EXPECT_EQ(count_words("  "), 0) << "two empty pieces joined";
    EXPECT_EQ(count_words("i like  cats "), 3);
    EXPECT_EQ(count_words("well - yes"), 2);
}

TEST(TopicRules, WordsAndPausesGiveTheirPointsAndStars)
{
    struct Case {
        int words, pauses, goal, level;
        int correct, wrong, stars;
        bool feedback, about_pauses;
    };
    for (const Case& c : std::vector<Case>{
             {75, 0, 75, 3, 5, 0, 5, false, false},
             {80, 2, 75, 3, 5, 0, 5, false, false},
             {75, 3, 75, 3, 5, 1, 4, true, true},
             {74, 0, 75, 3, 4, 0, 4, true, false},
             {60, 0, 75, 3, 3, 0, 4, true, false},
             {15, 0, 75, 3, 0, 0, 0, true, false},
             {75, 15, 75, 3, 5, 5, 2, true, true},
             {40, 9, 75, 4, 2, 3, 2, true, false},
             {0, 20, 75, 2, 5, 0, 5, false, false},
         }) {
        const PartTwoGrade grade = grade_speech(c.words, c.pauses, c.goal, c.level);
        const std::string what = fmt::format("{} words, {} pauses, level {}", c.words, c.pauses, c.level);
        EXPECT_EQ(grade.correct, c.correct) << what;
        EXPECT_EQ(grade.wrong, c.wrong) << what;
        EXPECT_EQ(grade.stars, c.stars) << what;
        EXPECT_EQ(grade.has_feedback, c.feedback) << what;
        EXPECT_EQ(grade.about_pauses, c.about_pauses) << what;
    }
}

/// A learner at level 3, whose topics want 25 words in 40 s.
class TopicTalk : public WordGameTest {
protected:
    gui_mg_3& start()
    {
        gui_mg_3& game = open<gui_mg_3>(3);
        return game;
    }

    template <class Button>
    void tap_when_shown(std::string_view what, Seconds limit = 30s)
    {
        const auto typed = [] { return std::ranges::none_of(all<p_girl>(), &p_girl::isTypewriterWriting); };
        const auto ready = [] {
            for (Button* button : all<Button>())
                if (button->can_click && !button->is_imploding) return Ref<Button>(button->id);
            return Ref<Button>();
        };
        drive.until([&] { return ready() && typed(); }, what, limit);
        const Ref<Button> button = ready();
        drive.wait(0.3s);
        drive.tap(button);
    }

    /// Through both guides' introductions to Zar's reply, which the learner cuts short.
    void reach_statements(gui_mg_3& game)
    {
        tap_when_shown<btn_chatter_next>("Zavu's next");
        tap_when_shown<btn_chatter_play>("Zavu's play");
        drive.until([&] { return game.gameplay_state == gui_mg_3::intro_zar; }, "Zar's turn", 20s);
        tap_when_shown<btn_chatter_ready>("Zar's ready");
        drive.until([&] { return game.gameplay_state == gui_mg_3::reply; }, "the reply", 40s);
        tap_when_shown<btn_chatter_force_next>("the reply's next", 40s);
        drive.until([&] { return game.questions_panel && game.questions_panel->b_yes; }, "the statements", 10s);
        drive.wait(0.5s);
    }

    void mark(gui_mg_3& game, const std::string& marks)
    {
        const auto wanted = split_fields(marks, '-');
        for (std::size_t row = 0; row < wanted.size(); ++row)
            if (wanted[row] == "1") {
                drive.tap(game.questions_panel->toggles[row]);
                drive.wait(0.4s);
            }
        drive.tap(game.questions_panel->b_yes);
    }

    void turn_cards()
    {
        drive.until([] { return exists<gui_card_reward>(); }, "the cards", 10s);
        for (int tap = 0; tap < 12 && exists<gui_card_reward>(); ++tap) {
            drive.tap(screen_centre);
            drive.wait(0.5s);
        }
        drive.gone<gui_card_reward>();
    }

    /// From part one's result to the free-speech panel's countdown, with or without the tip.
    void reach_speaking(gui_mg_3& game, bool with_tip)
    {
        turn_cards();
        tap_when_shown<btn_chatter_next>("the next after part one");
        drive.until([&] { return game.gameplay_state == gui_mg_3::part_two_intro; }, "part two", 10s);
        if (with_tip) {
            tap_when_shown<btn_chatter_help>("the help");
            drive.until([&] { return game.gameplay_state == gui_mg_3::part_two_help; }, "the tip", 10s);
        }
        tap_when_shown<btn_chatter_force_play>("play");
        drive.until([&] { return game.speech_panel && game.speech_panel->is_collecting; }, "the listening", 40s);
    }

    void end_speaking(gui_mg_3& game)
    {
        drive.until([&] { return static_cast<bool>(game.speech_panel->b_yes); }, "the done button", 90s);
        drive.wait(0.5s);
        drive.tap(game.speech_panel->b_yes);
    }
};

TEST_F(TopicTalk, APerfectPlayPassesBothPartsAndIsPlayedAgain)
{
    gui_mg_3& game = start();
    const int topic = game.current_question_id;
    EXPECT_FALSE(game.sReply.empty());
    drive.shot("mg3_start.png");
    reach_statements(game);
    drive.shot("mg3_statements.png");
    mark(game, game.sAnswerKey);
    drive.until([] { return exists<gui_mg_result>(); }, "part one's result", 10s);
    EXPECT_EQ(game.game_one_correct, 5);
    EXPECT_EQ(game.stars_game_one, 5);
    EXPECT_EQ(times_reported("MG3RoundPassed_" + game.granular), 1);
    drive.wait(1s);
    drive.shot("mg3_result_one.png");

    reach_speaking(game, true);
    std::string talk;
    for (int i = 0; i < game.iWordCountGoal; ++i) talk += "word ";
    drive.speech().say(talk);
    drive.wait(3s);
    drive.shot("mg3_speaking.png");
    end_speaking(game);
    reach_result_buttons(drive);
    drive.shot("mg3_result_two.png");
    EXPECT_EQ(game.game_two.correct, 5);
    EXPECT_EQ(game.game_two.wrong, 0);
    EXPECT_EQ(game.stars_game_two, 5);
    EXPECT_TRUE(drive.shows("100%"));

    play_again();
    quit_minigame(drive);
    EXPECT_EQ(kept(), Texts{"3-5"});
    EXPECT_EQ(saved_level(3, 3, topic), 3);
}

TEST_F(TopicTalk, APoorPlayEarnsLittleAndEscapeLeaves)
{
    gui_mg_3& game = start();
    const int topic = game.current_question_id;
    reach_statements(game);
    std::string wrong;
    for (const std::string& mark : split_fields(game.sAnswerKey, '-')) wrong += (mark == "1" ? "0-" : "1-");
    wrong.pop_back();
    mark(game, wrong);
    drive.until([] { return exists<gui_mg_result>(); }, "part one's result", 10s);
    EXPECT_EQ(game.game_one_correct, 0);
    EXPECT_EQ(times_reported("MG3RoundFailed_" + game.granular), 1);

    reach_speaking(game, false);
    drive.speech().say("i like it");
    end_speaking(game);
    reach_result_buttons(drive);
    EXPECT_EQ(count_words(game.s_user_string_game_two), 3);
    EXPECT_EQ(game.game_two.correct, 0);
    EXPECT_EQ(game.stars_game_two, 0);
    EXPECT_TRUE(drive.shows(localizedString("mg3_fail_short")));
    drive.shot("mg3_poor_result.png");
    finish_minigame(drive);
    EXPECT_EQ(kept(), Texts{"3-1"}) << "the score is part one's stars";
    EXPECT_EQ(saved_level(3, 3, topic), 1);
}

TEST_F(TopicTalk, TheExitQuestionReplaysTheQuestionBeforeTheReplyAndEscapeLeaves)
{
    gui_mg_3& game = start();
    tap_when_shown<btn_chatter_next>("Zavu's next");
    tap_when_shown<btn_chatter_play>("Zavu's play");
    tap_when_shown<btn_chatter_ready>("Zar's ready");
    drive.until([&] { return game.gameplay_state == gui_mg_3::reply; }, "the reply", 40s);
    drive.tap(game.quit_button);
    const auto dialog = drive.until<p_gui_user_confirm>(2s);
    drive.wait(1.4s);
    drive.tap(dialog->btn_no);
    drive.until([&] { return game.gameplay_state == gui_mg_3::question; }, "the question again", 3s);
    drive.until([&] { return game.gameplay_state == gui_mg_3::reply; }, "the reply again", 40s);
    leave_by_escape();
    EXPECT_EQ(kept(), Texts{});
}

} // namespace

} // namespace wb
