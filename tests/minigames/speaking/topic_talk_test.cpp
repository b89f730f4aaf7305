/*
 * Tests the topic game's counting and grading rules alone, then plays both of its parts: marking
 * statements about a reply, and speaking freely on the topic. TopicPlay carries the play in a
 * fixed order, reach_statements, mark, reach_speaking and end_speaking, each starting from the
 * state in which the one before stops. Between the steps the tests read the game window's counts,
 * stars and panels. The same path serves a learner offline, one whose marks go to a server, and
 * one at the top level.
 */
#include "core/text.hpp"
#include "data/localisation/localisation.hpp"
#include "drive/virtual_speech.hpp"
#include "local_server/database.hpp"
#include "minigames/framework/category_names.hpp"
#include "minigames/speaking/topic_talk/gui_mg_3.hpp"
#include "minigames/speaking/topic_talk/gui_mg_3_questions.hpp"
#include "minigames/speaking/topic_talk/gui_mg_3_userinput.hpp"
#include "minigames/speaking/topic_talk/topic_rules.hpp"
#include "rewards/cards/gui_card_reward.hpp"
#include "screens/tutorial/guides/_girls.hpp"
#include "screens/tutorial/guides/chatter_buttons.hpp"
#include "server/telemetry/analytics.hpp"
#include "support/layout.hpp"
#include "support/word_game.hpp"

namespace wb {

namespace {

TEST(TopicRules, MarksAgreeOnlyWhereTheyAreGivenAndAlike)
{
    // Two equal zeros count as agreement too, so a row of zeros still matches three places of the
    // key. Places that just one side has count for nothing, as the shorter second list and the
    // six-mark key show.
    EXPECT_EQ(count_right_marks("1-0-1-0-0", "1-0-1-0-0"), 5);
    EXPECT_EQ(count_right_marks("1-0-1-0-0", "0-0-0-0-0"), 3);
    EXPECT_EQ(count_right_marks("1-0-1-0-0", "1-0-1"), 3);
    EXPECT_EQ(count_right_marks("1-0-1-0-0-1", "1-0-1-0-0"), 5) << "a sixth mark is missing";
}

TEST(TopicRules, WordsAreCountedNotBlanks)
{
    // Ends in a blank, which must not count as a seventy-sixth word.
    std::string seventy_five;
    for (int i = 0; i < 75; ++i) seventy_five += "word ";
    EXPECT_EQ(count_words(seventy_five), 75);
    EXPECT_EQ(count_words(""), 0);
    EXPECT_EQ(count_words("  "), 0) << "two empty pieces joined";
    EXPECT_EQ(count_words("i like  cats "), 3);
    // A dash standing by itself is not a word.
    EXPECT_EQ(count_words("well - yes"), 2);
}

TEST(TopicRules, WordsAndPausesGiveTheirPointsAndStars)
{
    struct Case {
        int words, pauses, goal, level;
        // In these rows the stars are half of correct plus five minus wrong, rounded down: 75
        // words with 3 pauses give (5 + 4) / 2, so 4. With nothing correct there are no stars,
        // although the formula would give 2.
        int correct, wrong, stars;
        // The feedback is about pauses where the word goal was met and pauses alone cost marks.
        // The row with 40 words and 9 pauses falls short in both, and there the feedback is not
        // about pauses.
        bool feedback, about_pauses;
    };
    // One word short of the goal costs a point, and each further fifth of the goal that is missing
    // costs another. With a goal of 75 a fifth is 15: 74 words give 4, 60 give 3, and 40, which
    // are 35 short, give 2. Three pauses make one wrong mark, so 2 cost nothing and 9 cost three.
    // At level 2 neither words nor pauses count, and the last row gets full marks for silence.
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

/// The learner's taps through the game, for a learner at level 3, whose topics want 25 words in 40 s.
struct TopicPlay {
    // Borrowed from the fixture or the test, so it has to outlive this object.
    Driver& drive;

    // Waits until a button of this type can be clicked and no guide is still writing her line,
    // then taps it. The same type of button comes up at several points of the game, so the
    // caller's text tells a failed wait apart.
    template <class Button>
    void tap_when_shown(std::string_view what, Seconds limit = 30s)
    {
        const auto typed = [] { return std::ranges::none_of(all<p_girl>(), &p_girl::isTypewriterWriting); };
        // Skips a button that is disabled or on its way out, which may still exist beside its
        // successor. The empty Ref returned when none fits counts as not ready.
        const auto ready = [] {
            for (Button* button : all<Button>())
                if (button->can_click && !button->is_imploding) return Ref<Button>(button->id);
            return Ref<Button>();
        };
        drive.until([&] { return ready() && typed(); }, what, limit);
        // Looked up again, as the wait reports just that a button was ready and not which one.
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
        // The panel is tested first because the reference is empty until the statements come up,
        // and its button can arrive later than the panel.
        drive.until([&] { return game.questions_panel && game.questions_panel->b_yes; }, "the statements", 10s);
        drive.wait(0.5s);
    }

    // Marks such as "1-0-1-0-0" switch on the first and third rows and leave the others untouched,
    // so the toggles must still be off when this is called. There may be no more marks than rows.
    // It returns with part one's result open, where reach_speaking takes over.
    void mark(gui_mg_3& game, const std::string& marks)
    {
        const auto wanted = split_fields(marks, '-');
        for (std::size_t row = 0; row < wanted.size(); ++row)
            if (wanted[row] == "1") {
                drive.tap(game.questions_panel->toggles[row]);
                drive.wait(0.4s);
            }
        drive.tap(game.questions_panel->b_yes);
        drive.until([] { return exists<gui_mg_result>(); }, "part one's result", 10s);
    }

    // Turns "1-0-1" into "0-1-0-" and then drops the last dash, which makes a play that is wrong
    // in every row.
    static std::string opposite_of(const std::string& key)
    {
        std::string marks;
        for (const std::string& mark : split_fields(key, '-')) marks += (mark == "1" ? "0-" : "1-");
        marks.pop_back();
        return marks;
    }

    void turn_cards()
    {
        drive.until([] { return exists<gui_card_reward>(); }, "the cards", 10s);
        // Stops as soon as the reward has closed. The limit of twelve taps keeps a reward that
        // stays open from holding the test forever.
        for (int tap = 0; tap < 12 && exists<gui_card_reward>(); ++tap) {
            drive.tap(screen_centre);
            drive.wait(0.5s);
        }
        drive.gone<gui_card_reward>();
    }

    /// From part one's result to the free-speech panel's listening, with or without the tip.
    void reach_speaking(gui_mg_3& game, bool with_tip)
    {
        turn_cards();
        tap_when_shown<btn_chatter_next>("the next after part one");
        drive.until([&] { return game.gameplay_state == gui_mg_3::part_two_intro; }, "part two", 10s);
        if (with_tip) {
            tap_when_shown<btn_chatter_help>("the help");
            drive.until([&] { return game.gameplay_state == gui_mg_3::part_two_help; }, "the tip", 10s);
        }
        // The same button starts the speaking from the introduction and from the tip, so both
        // paths meet here.
        tap_when_shown<btn_chatter_force_play>("play");
        drive.until([&] { return game.speech_panel && game.speech_panel->is_collecting; }, "the listening", 40s);
    }

    /// Waits for the end of the speaking time and hands the speech over.
    void end_speaking(gui_mg_3& game)
    {
        // The button is missing until the speaking time is over. The limit is far above the 40 s
        // of a level 3 topic, because the top level's longer topics are played through here too.
        drive.until([&] { return static_cast<bool>(game.speech_panel->b_yes); }, "the done button", 90s);
        drive.wait(0.5s);
        drive.tap(game.speech_panel->b_yes);
        reach_result_buttons(drive);
    }
};

class TopicTalk : public WordGameTest {
protected:
    gui_mg_3& start() { return open<gui_mg_3>(3); }

    TopicPlay play{drive};
};

TEST_F(TopicTalk, APerfectPlayPassesBothPartsAndIsPlayedAgain)
{
    gui_mg_3& game = start();
    // Noted now, because the saved level is looked up after the game has been replayed and quit.
    const int topic = game.current_question_id;
    EXPECT_FALSE(game.sReply.empty());
    drive.shot("mg3_start.png");
    play.reach_statements(game);
    drive.shot("mg3_statements.png");
    // The panel rises from the foot of the screen and keeps its lower half below it; what is read and switched is in
    // view.
    for (const auto& toggle : game.questions_panel->toggles) EXPECT_TRUE(within(drive.box(*toggle), interface_view, 4));
    EXPECT_TRUE(within(drive.box(*game.questions_panel->b_yes), interface_view, 4));
    // The button stood out of the panel's right edge, over the sky behind it.
    EXPECT_TRUE(within(drive.box(*game.questions_panel->b_yes), game.questions_panel->body(), 12));
    // In Indonesian "Berikutnya" shrank to half the size of the headings above the rows.
    btn_parent& next = *game.questions_panel->b_yes;
    // Each text is put on the same button in turn. The fitted size equals the wanted size just
    // when the text did not have to shrink.
    for (const char* language : {"en", "es", "pt", "my", "bn", "te", "vi", "id", "ne", "hi"}) {
        scp_set_lang(language);
        next.text = localizedString("next");
        EXPECT_EQ(next.fitted_text_size(), next.text_size) << language << " " << next.text;
    }
    // The language belongs to the whole program, so it and the button's text are put back before
    // the play goes on.
    scp_set_lang("en");
    next.text = localizedString("next");
    int statements_seen = 0;
    for (const Label& label : drive.labels()) {
        if (std::ranges::find(game.sQuestText, label.text) == game.sQuestText.end()) continue;
        ++statements_seen;
        EXPECT_TRUE(within(label.area, interface_view, 4)) << label.text;
    }
    // Without this count the loop would also pass if no statement were found among the labels.
    EXPECT_EQ(statements_seen, 5);
    play.mark(game, game.sAnswerKey);
    EXPECT_EQ(game.game_one_correct, 5);
    EXPECT_EQ(game.stars_game_one, 5);
    EXPECT_EQ(times_reported("MG3RoundPassed_" + game.granular), 1);
    drive.wait(1s);
    drive.shot("mg3_result_one.png");

    play.reach_speaking(game, true);
    std::string talk;
    // Exactly the goal, spoken as one piece, so that neither a missing word nor a pause costs a
    // mark.
    for (int i = 0; i < game.iWordCountGoal; ++i) talk += "word ";
    drive.speech().say(talk);
    drive.wait(3s);
    drive.shot("mg3_speaking.png");
    play.end_speaking(game);
    drive.shot("mg3_result_two.png");
    EXPECT_EQ(game.game_two.correct, 5);
    EXPECT_EQ(game.game_two.wrong, 0);
    EXPECT_EQ(game.stars_game_two, 5);
    EXPECT_TRUE(drive.shows("100%"));

    play_again();
    quit_minigame(drive);
    // The second game was quit before a result, so it adds no score to the first one's.
    EXPECT_EQ(kept(), Texts{"3-5"});
    EXPECT_EQ(saved_level(3, 3, topic), 3);
}

TEST_F(TopicTalk, TheStatementsAreLeftOnlyByTheirOwnButton)
{
    gui_mg_3& game = start();
    play.reach_statements(game);
    // A late advance of the reply, whose button she tapped as its time ran out.
    game.user_event(gui_mg_3::advance);
    // The game is already marking, so the late event must change nothing: the panel stays open and
    // the marks still count.
    drive.wait(1s);
    EXPECT_EQ(game.gameplay_state, gui_mg_3::marking);
    ASSERT_TRUE(game.questions_panel);
    EXPECT_FALSE(game.questions_panel->closed);
    play.mark(game, game.sAnswerKey);
    EXPECT_EQ(game.game_one_correct, 5);
    // The panel may have been destroyed or may merely be marked as closed; the empty reference is
    // tested first so that it is not followed.
    drive.until([&] { return !game.questions_panel || game.questions_panel->closed; }, "the statements gone", 5s);
    play.turn_cards();
    leave_by_escape();
}

TEST_F(TopicTalk, BothPartsArePlayedWithRecordedSpeechWhoseWordsAreCounted)
{
    gui_mg_3& game = start();
    play.reach_statements(game);
    play.mark(game, game.sAnswerKey);
    EXPECT_EQ(game.stars_game_one, 5);
    play.reach_speaking(game, false);
    say_recorded("I like to play football with my friends after school", 0);
    // The silence splits the speech into two pieces, and the gap between them is the one pause
    // expected below.
    drive.wait(8s);
    say_recorded("my sister likes to read books about animals", 1);
    play.end_speaking(game);
    // Nineteen words in two pieces, in the game's own voice and in another; the open vocabulary may miss a few.
    EXPECT_NEAR(count_words(game.s_user_string_game_two), 19, 4) << game.s_user_string_game_two;
    EXPECT_EQ(game.i_user_pauses_game_two, 1);
    finish_minigame(drive);
}

TEST_F(TopicTalk, APoorPlayInSpanishEarnsLittleAndEscapeLeaves)
{
    scp_set_lang("es");
    gui_mg_3& game = start();
    const int topic = game.current_question_id;
    play.reach_statements(game);
    const std::string title = topic_in_language(game.sTopic);
    EXPECT_NE(title, game.sTopic) << "the topic has a Spanish title";
    EXPECT_TRUE(drive.shows(title)) << "over the guide's line that asks to mark the statements";
    // The translated title must replace the English one, not stand beside it.
    EXPECT_FALSE(drive.shows(game.sTopic));
    play.mark(game, TopicPlay::opposite_of(game.sAnswerKey));
    EXPECT_EQ(game.game_one_correct, 0);
    EXPECT_EQ(times_reported("MG3RoundFailed_" + game.granular), 1);

    play.reach_speaking(game, false);
    // Three words against a goal of 25 are 22 short, which is more than four fifths of the goal,
    // so no point is left and the stars fall to zero.
    drive.speech().say("i like it");
    play.end_speaking(game);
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
    play.tap_when_shown<btn_chatter_next>("Zavu's next");
    play.tap_when_shown<btn_chatter_play>("Zavu's play");
    play.tap_when_shown<btn_chatter_ready>("Zar's ready");
    drive.until([&] { return game.gameplay_state == gui_mg_3::reply; }, "the reply", 40s);
    drive.tap(game.quit_button);
    const auto dialog = drive.until<p_gui_user_confirm>(2s);
    drive.wait(1.4s);
    drive.tap(dialog->btn_no);
    // Answering no does not resume the reply where it stopped: the game goes back to the question
    // and comes to the reply again from there.
    drive.until([&] { return game.gameplay_state == gui_mg_3::question; }, "the question again", 3s);
    drive.until([&] { return game.gameplay_state == gui_mg_3::reply; }, "the reply again", 40s);
    leave_by_escape();
    // Leaving before part one's result keeps no score.
    EXPECT_EQ(kept(), Texts{});
}

using TopicTalkOnline = OnlineMinigameTest;

TEST_F(TopicTalkOnline, TheMarksAreKeptByTheServerAndTheScoreIsPartOnesStars)
{
    place_learner(drive, 3);
    TopicPlay play{drive};
    gui_mg_3& game = *open_minigame(drive, 3).as<gui_mg_3>();
    play.reach_statements(game);
    const std::string marks = TopicPlay::opposite_of(game.sAnswerKey);
    play.mark(game, marks);
    // The marks travel to the server while the game goes on, so the test waits for the row before
    // it reads it.
    drive.until([&] { return server.db().value("SELECT COUNT(*) FROM topic_marks") == 1; }, "the marks", 5s);
    EXPECT_EQ(server.db().value("SELECT marks FROM topic_marks"), marks);

    play.reach_speaking(game, false);
    // Nothing is said in part two, which shows that the score on the server comes from part one
    // alone.
    play.end_speaking(game);
    EXPECT_EQ(server.db().value("SELECT score FROM scores WHERE game = 3"), game.stars_game_one);
    // The server took the score, so none is left waiting on the device.
    EXPECT_TRUE(kept_scores(the<_player>().iUID).empty());
    finish_minigame(drive);
}

/// At the top level the talk is graded, and its topics are the longest.
class TopicTalkAtTheTop : public MinigameTest {
protected:
    TopicTalkAtTheTop() : MinigameTest(6) {}

    // Set up before the game opens, so that leftovers can tell what the game has left behind in
    // the town.
    TownBaseline town{drive};
};

TEST_F(TopicTalkAtTheTop, EveryPieceAfterASilenceCountsAPause)
{
    TopicPlay play{drive};
    gui_mg_3& game = *open_minigame(drive, 3).as<gui_mg_3>();
    EXPECT_EQ(game.iWordCountGoal, 65);
    play.reach_statements(game);
    play.mark(game, game.sAnswerKey);
    play.reach_speaking(game, true);
    drive.speech().say("well i think that is a good question because");
    // Three seconds of silence end a piece. Three pieces make two pauses, one fewer than it takes
    // to cost a mark.
    drive.wait(3s);
    drive.shot("mg3_top_speaking.png");
    drive.speech().say("people are happy with their friends");
    drive.wait(3s);
    drive.speech().say("and their families");
    play.end_speaking(game);
    drive.shot("mg3_top_result.png");
    EXPECT_EQ(game.i_user_pauses_game_two, 2);
    EXPECT_EQ(count_words(game.s_user_string_game_two), 18);
    EXPECT_EQ(game.game_two.correct, 1) << "18 words are three steps of 13 short of 65";
    EXPECT_EQ(game.game_two.wrong, 0);
    // One point for the words and no wrong mark give (1 + 5) / 2, so 3 stars.
    EXPECT_EQ(game.stars_game_two, 3);
    finish_minigame(drive);
    // The selection is a window too, so it has to close before the town is compared with its
    // earlier state.
    close_selection(drive);
    EXPECT_EQ(town.leftovers(), "");
}

} // namespace

} // namespace wb
