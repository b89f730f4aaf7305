/*
 * Plays sample games through the whole life of a minigame window: opening, result, cards, review,
 * replay, quitting and the way back to the town. One fixture works without a server and looks at
 * the screen, the account's files and the reported events; the other plays against a local server
 * and compares its tables with what the account still keeps. Results are also built directly, to
 * check their figures and layout. A test ends a game by handing end_game a result, then goes
 * through the result's buttons to the selection.
 */
#include "accounts/account_files.hpp"
#include "accounts/account_record.hpp"
#include "accounts/registry.hpp"
#include "core/globals.hpp"
#include "core/text.hpp"
#include "core/timers.hpp"
#include "data/localisation/localisation.hpp"
#include "local_server/database.hpp"
#include "minigames/actions.hpp"
#include "minigames/cards/hear_and_say/hear_and_say_result.hpp"
#include "minigames/cards/pairs/pairs_result.hpp"
#include "minigames/cards/sequence/sequence_result.hpp"
#include "minigames/cards/tap_and_say/tap_and_say_result.hpp"
#include "minigames/framework/progress/analytics_cache.hpp"
#include "minigames/framework/progress/scores.hpp"
#include "minigames/framework/progress/unlocks.hpp"
#include "minigames/framework/result/gui_mg_result.hpp"
#include "minigames/framework/result/summaries.hpp"
#include "minigames/framework/sample_game.hpp"
#include "minigames/framework/selection/gui_mg_select.hpp"
#include "minigames/framework/window/review_widgets.hpp"
#include "minigames/sentences/conveyor/conveyor_result.hpp"
#include "minigames/sentences/grammar/grammar_result.hpp"
#include "minigames/sentences/three_gaps/three_gaps_result.hpp"
#include "minigames/speaking/drive/drive_result.hpp"
#include "minigames/speaking/spelling/spelling_result.hpp"
#include "minigames/speaking/topic_talk/topic_talk_result.hpp"
#include "player/_player.hpp"
#include "runtime/draw_text.hpp"
#include "server/telemetry/analytics.hpp"
#include "support/cards.hpp"
#include "support/layout.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/fwd.hpp"
#include "ui/buttons/answer_buttons.hpp"
#include "ui/dialogs/loading.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace wb {

namespace {

// For what can be seen without a server: the screen, the player's state, files and reported
// events.
class MinigameWindow : public MinigameTest {
protected:
    MinigameWindow() : MinigameTest(3) {}

    // Puts SampleGame behind the game numbers, so that the<SampleGame>() finds the window that
    // open_minigame opened.
    SampleGames games;
};

// For what must reach the server, or be kept until it does.
class MinigameOnline : public OnlineMinigameTest {
protected:
    // Plays game 4 from opening to the selection. The tables and the cache path below are read for
    // the same number, so they must change together.
    void play_once()
    {
        open_minigame(drive, 4);
        the<SampleGame>().end_game(good_play);
        reach_result_buttons(drive);
        finish_minigame(drive);
    }

    // The table's name is joined into the statement because SQL takes no placeholder for it; it
    // must come from the test itself.
    int rows_in(const std::string& table) { return server.db().value("SELECT COUNT(*) FROM " + table); }

    // Reads the account's file afresh on each call, so it shows what is on disk. It is empty once
    // the sessions of game 4 have gone up.
    std::string cached_sessions()
    {
        return scp_xml_get_node_data(xmlFromFile(account_file("mg_analytics_cache", the<_player>().iUID)),
                                     "root.data.mg_4.session_time_data_string");
    }

    SampleGames games;
};

// The baseline is taken before anything opens and compared after the selection has closed, so it
// covers both games, the result and the selection.
TEST_F(MinigameWindow, IsPlayedPaidReplayedAndQuitWithNothingLeftBehind)
{
    const TownBaseline town(drive);
    const Ref<p_gui_mg_parent> first_game = open_minigame(drive, 1);
    EXPECT_EQ(times_reported("MG1Enter_" + first_game->granular), 1);
    EXPECT_FALSE(exists<p_loading_gui>());

    the<SampleGame>().end_game(good_play);
    reach_result_buttons(drive);
    // Five right of six is 83.3 percent, shown without the fraction.
    EXPECT_TRUE(drive.shows("83%"));
    EXPECT_EQ(kept_scores(the<_player>().iUID).size(), 1);

    drive.tap(the<gui_mg_result>().b_again);
    // Waits until the first window is really gone, so that the one found next is the replay.
    drive.until([&] { return !first_game; }, "the end of the first game");
    EXPECT_EQ(reach_minigame(drive)->mg_index, 1);
    EXPECT_EQ(times_reported("MG1ResultPlayAgain"), 1);

    quit_minigame(drive);
    const Xml records = xmlFromFile(account_file("player_mg1", the<_player>().iUID));
    // The first game was finished and the second quit, and both count as played.
    EXPECT_EQ(xml_int(records, "root.objects.diff_1.times_played"), 2);
    EXPECT_GT(xml_number(records, "root.objects.total_time_mg_played"), 5);
    close_selection(drive);
    EXPECT_EQ(town.leftovers(), "");
}

// The game ends but its cards are never tapped: the restart comes straight after end_game, and the
// money must be there on return.
TEST_F(MinigameWindow, TheCardsOfAWonGameArePaidIfTheGameQuitsFirst)
{
    open_minigame(drive, 1);
    // Fills the decks of all three tiers with the same card, one that pays cash, so the outcome
    // does not hang on which tier is dealt.
    the<_player>().dTier1Deck = the<_player>().dTier2Deck = the<_player>().dTier3Deck = {"1"};
    const double cash = the<_player>().iCash;
    the<SampleGame>().end_game(good_play);
    drive.restart();
    reach_town(drive);
    EXPECT_GT(the<_player>().iCash, cash);
}

// An experience card's title and line are praise ("Bookworm", "You learn fast!"), which a game without one right answer
// has not earned: its card says something kind instead, and pays all the same.
TEST_F(MinigameWindow, ACardPraisesOnlyAGameWithSomethingRight)
{
    struct Case {
        const char* play;
        MinigameResult result;
        const char* line;
        const char* not_line;
        const char* title;
    };
    // The stars do not decide: the last three cases have one star each, yet the one with points is
    // praised. Something right may show in the points as well as in the count of answers, and a
    // total score of 0 counts as nothing right.
    const Case cases[] = {
        {"five of six", good_play, "You learn fast!", "Keep practising!", "Bookworm"},
        {"none right", {.stars_won = 1, .iWrong = 6, .iRounds = 6}, "Keep practising!", "You learn fast!", "Practice"},
        {"no pair found",
         {.stars_won = 1, .total_score = 0, .total_round = 3},
         "Keep practising!",
         "Bookworm",
         "Practice"},
        {"one point", {.stars_won = 1, .p_score = 20, .iRounds = 6}, "You learn fast!", "Keep practising!", "Bookworm"},
    };
    for (const auto& [play, result, line, not_line, title] : cases) {
        // Names the case in any failure below, as the same checks run for each.
        SCOPED_TRACE(play);
        open_minigame(drive, 1);
        // Experience cards alone, however many the round deals: which card comes first is left to chance.
        the<_player>().dTier1Deck = the<_player>().dTier2Deck = the<_player>().dTier3Deck = {"7", "7", "7", "7", "7"};
        // Taken before the game ends, so that the card's award falls between the two readings.
        const double xp = the<_player>().iXp;
        the<SampleGame>().end_game(result);
        const auto screen = await_card(drive);
        const auto card = screen->card_list.front();
        drive.tap(card->position());
        // The award comes with the turning of the card, so the texts are looked for after it.
        drive.until([card] { return card->did_award; }, "the card's face");
        drive.wait(2s);
        EXPECT_TRUE(drive.shows(line));
        EXPECT_TRUE(drive.shows(title));
        EXPECT_FALSE(drive.shows(not_line));
        EXPECT_GT(the<_player>().iXp, xp);
        reach_result_buttons(drive);
        finish_minigame(drive);
        // Each case must end in the town again, where the next one opens its game.
        close_selection(drive);
    }
}

/// The driver fails on any fault that the game reports.
TEST_F(MinigameWindow, SurvivesRandomInputFromTheResultOnwards)
{
    open_minigame(drive, 1);
    // Gives the review a word, so that the random taps have something to meet there too.
    the<SampleGame>().scp_mg_review_add_incorrect_word("cat");
    the<SampleGame>().end_game(good_play, {.has_review = true});
    drive.monkey(90s);
}

TEST_F(MinigameWindow, TheBackKeyAsksInAGameAndClosesTheSelection)
{
    // The level is read now, since the window is gone by the time the report's name is put
    // together.
    const std::string level = open_minigame(drive, 9)->granular;
    drive.key(Key::back);
    const auto question = drive.until<p_gui_user_confirm>();
    drive.wait(1.4s);
    drive.tap(question->btn_yes);
    drive.until<gui_mg_icon>();
    EXPECT_EQ(times_reported("MG9ExitEarly_" + level), 1);

    // The same key in the selection closes it at once, without a question.
    drive.key(Key::back);
    drive.gone<gui_mg_select>();
    drive.until<obj_context_edu>();
    EXPECT_FALSE(exists<p_gui_user_confirm>());
}

// Tests the tests' own tool: a baseline that overlooked leftovers would let the checks of an empty
// report pass for nothing.
TEST_F(MinigameWindow, TheBaselineNoticesWhatIsLeftBehind)
{
    const TownBaseline town(drive);
    show_minigame_background();
    EXPECT_EQ(town.leftovers(), "gui_mg_background: 1 instead of 0\n");
    // Ten minutes is far longer than the test, so the timer is still waiting when the baseline
    // looks.
    scp_register_timer(600s, {}, no_event);
    // Searches the report instead of comparing it, as the background from above is still listed in
    // it.
    EXPECT_NE(town.leftovers().find("registered timers"), std::string::npos);
}

// The game gives up straight after it was asked for, before its window has opened, and must take
// the loading screen and the background with it.
TEST_F(MinigameWindow, GivingUpBeforeOpeningLeadsToTheSelection)
{
    scp_delayed_context(context_action::minigame(6));
    the<SampleGame>().give_up();
    drive.until<gui_mg_icon>();
    // The inner brackets are needed: without them the macro would take the commas between the
    // types as separating its own arguments.
    EXPECT_FALSE((exists<SampleGame, p_loading_gui, gui_mg_background>()));
}

TEST_F(MinigameWindow, ALongReviewScrollsAndATappedWordIsPractised)
{
    global().award_cards = false;
    open_minigame(drive, 1);
    // The reference is used after end_game too, as the game lives on while its result is shown.
    SampleGame& game = the<SampleGame>();
    // Twelve entries hold ten different words: the second "cat" and the empty one are dropped, and
    // "dog" marked wrong afterwards adds no further button.
    for (const char* word :
         {"apple", "bread", "cat", "dog", "elephant", "fish", "goat", "hat", "ice cream", "jam", "cat", ""})
        game.scp_mg_review_add_word_to_review_list(word);
    game.scp_mg_review_add_incorrect_word("dog");
    game.end_game(good_play, {.has_review = true});
    reach_result_buttons(drive);
    drive.shot("result_review_button.png");

    drive.tap<btn_review>();
    drive.wait(0.6s);
    drive.shot("review.png");
    EXPECT_EQ(count<btn_word_review>(), 10);
    EXPECT_TRUE(drive.shows("fish"));
    // The buttons exist for all ten words, but the list shows no further than the sixth until it
    // is scrolled.
    EXPECT_FALSE(drive.shows("goat"));

    const Vec2 slider = the<obj_review_slide>().position();
    // Pulling the slider down moves "dog" out at the top and brings "jam", the last word, within
    // reach of a tap.
    drive.drag(slider, slider + Vec2{0, 200});
    EXPECT_FALSE(drive.shows("dog"));
    drive.tap_text("jam");
    EXPECT_EQ(game.practised, std::vector<std::string>{"jam"});

    // Going back from the review must bring the result's own figures up again.
    drive.tap(game.b_review_back);
    EXPECT_FALSE(exists<btn_word_review>());
    EXPECT_TRUE(drive.shows("83%"));
}

// Builds each result directly from made-up figures, then looks for its percentage and one detail
// of its own. Some boards fill the percentage up to three digits, as in "007%", and the zeros
// belong to the expected text.
TEST_F(MinigameWindow, EachResultShowsItsOwnFigures)
{
    // Five questions with three right answers, shared by several cases: "elefant" is misspelt and
    // the fourth answer is empty, which gives the verdicts 1, 0, 1, 0, 1.
    const std::vector<std::string> asked{"apple", "elephant", "grandmother", "fish", "ice cream"};
    const std::vector<std::string> given{"apple", "elefant", "grandmother", "", "ice cream"};
    const std::vector<int> verdicts{1, 0, 1, 0, 1};
    // Game 2 has 7 right in 6 rounds and still shows no more than 100%. In games 5, 7 and 8 the
    // points 17, 100 and 150 come out at 7, 40 and 60 percent, as they would of a full score of
    // 250.
    const struct {
        int mg;
        MinigameResult result;
        const char* percentage;
        const char* detail;
    } cases[] = {
        {2, {.iCorrect = 7, .iRounds = 6, .details = DriveResult{.iTime = 65}}, "100%", "1:05"},
        {3,
         {.iCorrect = 4,
          .iWrong = 2,
          .total_score = 40,
          .details = TopicTalkResult{.result_stage = 2,
                                     .has_feedback = true,
                                     .s_words = "Words",
                                     .s_errors = "Pauses",
                                     .s_feedback = "Try to say more."}},
         "40%",
         "Try to say more."},
        {4,
         {.stars_won = 5,
          .p_score = 300,
          .p_name = "Mia",
          .details = SequenceResult{.iRound = 2, .picked_rows = {{"cat"}, {"cat", "dog"}}}},
         "100%",
         "240"},
        {5,
         {.stars_won = 1,
          .p_score = 17,
          .details = TapAndSayResult{.users_answers = given, .users_answers_booleans = verdicts}},
         "007%",
         "elefant"},
        {6,
         {.stars_won = 3,
          .total_score = 70,
          .details = SpellingResult{.words = asked, .first_answers = given, .accuracy = {100, 50, 100, 0, 100}}},
         "70%",
         "GRANDMOTHER"},
        {7,
         {.stars_won = 3,
          .iCorrect = 3,
          .p_score = 100,
          .details = GrammarResult{.max_rnd = 2,
                                   .question_rnd = 3,
                                   .bonus_rnd = 1,
                                   .l_word = given,
                                   .q_answer = asked,
                                   .l_iscorrect = verdicts}},
         "040%",
         "PICKED"},
        {8,
         {.stars_won = 3,
          .p_score = 150,
          .details = ConveyorResult{.words = asked, .user_picked = given, .user_correct = verdicts}},
         "060%",
         "---"},
        {9,
         {.stars_won = 4,
          .total_score = 75,
          .total_round = 4,
          .details = PairsResult{.pair_match = 14, .pair_miss = 3, .round_passed = 3, .robo_alp = {1, 1, 1, 0}}},
         "75%",
         "14"},
        {10,
         {.iCorrect = 3,
          .p_score = 90,
          .total_round = 3,
          .details =
              ThreeGapsResult{
                  .n_of_blanks = 3, .answer_list = given, .c_answer_list = asked, .answer_iscorrect = verdicts}},
         "050%",
         "elephant"},
        {12,
         {.iCorrect = 3,
          .p_score = 120,
          .total_round = 5,
          .details = HearAndSayResult{.d_word = asked, .spoken_word = given}},
         "050%",
         "SPOKEN"},
    };
    show_minigame_background();
    drive.wait(0.5s);
    // Read before the first result is built, so that it holds no label of a result.
    const auto behind = drive.labels(); // The town's own, under the dim.
    const auto is_behind = [&](const Label& label) {
        return std::ranges::any_of(behind, [&](const Label& other) { return other.text == label.text; });
    };
    for (const auto& [mg, result, percentage, detail] : cases) {
        const auto screen = scp_create_gui_mg_result(mg, -120, result);
        drive.wait(2.3s);
        // Calls for the buttons by hand, so that the test need not wait for the result to reach
        // them by itself.
        screen->user_event(gui_mg_result::build_buttons);
        drive.wait(0.6s);
        drive.shot(fmt::format("result_{:02}.png", mg));
        EXPECT_TRUE(drive.shows(percentage)) << mg;
        EXPECT_TRUE(drive.shows(detail)) << mg;
        if (!has_score_board(mg)) {
            // On the panel's lower edge, where they cover none of its texts.
            const auto labels = drive.labels();
            for (const Ref<btn_parent> button : {Ref<btn_parent>(screen->b_again), Ref<btn_parent>(screen->b_finish)}) {
                // The button is dereferenced next, so the test must stop if it was not built.
                ASSERT_TRUE(button) << mg;
                const Rect box = drive.box(*button);
                EXPECT_TRUE(within(box, interface_view, 4)) << mg << " " << button->text;
                // The button's upper edge must lie below the middle of the panel.
                EXPECT_GT(box.y, gui_mg_result::standard_panel.centre().y) << mg << " " << button->text;
                for (const Label& label : labels) {
                    // A button's own caption is bound to overlap it, and the town's labels are
                    // covered by the result anyway.
                    if (label.text == button->text || is_behind(label)) continue;
                    EXPECT_FALSE(box.overlaps(label.area)) << mg << " " << button->text << " on " << label.text;
                }
            }
        }
        // The second round picked "cat" and "dog"; a tap on its place in the board shows the row
        // with its words joined.
        if (mg == 4) {
            drive.tap({970, 260});
            EXPECT_TRUE(drive.shows("cat - dog"));
        }
        // Removed before the next case, whose labels would otherwise mix with these.
        screen->destroy();
    }
}

// The lines of a result's box of counts stand at one size: in Spanish "Palabras acertadas" and "Parejas halladas"
// shrank to fit the box while "Tu tiempo" and "Rondas ganadas" beside them kept the full size.
TEST_F(MinigameWindow, TheLinesOfABoxOfCountsReadAtOneSize)
{
    scp_set_lang("es");
    show_minigame_background();
    drive.wait(0.5s);
    const struct {
        int mg;
        MinigameResult result;
        std::vector<std::string> keys;
    } cases[] = {
        {2,
         {.iCorrect = 3, .iWrong = 2, .iRounds = 5, .details = DriveResult{.iTime = 56}},
         {"wordsmatched", "wordsmissed", "completedtime"}},
        {9,
         {.total_round = 4, .details = PairsResult{.pair_match = 2, .pair_miss = 5, .round_passed = 1}},
         {"mg9_pair_match", "mg9_pair_miss", "mg9_round_pass"}},
    };
    // Both games have a box of three lines, of which each key names one.
    for (const auto& [mg, result, keys] : cases) {
        const auto screen = scp_create_gui_mg_result(mg, -120, result);
        drive.wait(2.3s);
        std::vector<double> heights;
        for (const Label& label : drive.labels())
            if (std::ranges::any_of(keys, [&](const std::string& key) { return label.text == localizedString(key); }))
                heights.push_back(label.area.height);
        // Fewer heights mean that a line is missing or reads differently. The check also keeps an
        // empty list from max and min, which need at least one element.
        ASSERT_EQ(heights.size(), keys.size()) << mg << "\n" << drive.dump();
        EXPECT_LT(std::ranges::max(heights) - std::ranges::min(heights), 0.5) << mg;
        // And at the lines' own size, which the box is wide enough for.
        const double full = measure_text(localizedString(keys[0]), {.size = summary::count_label_size}).y;
        // Lines that had all shrunk alike would pass the check above, but not this one.
        EXPECT_GT(std::ranges::min(heights), 0.95 * full) << mg;
        screen->destroy();
        drive.wait(0.5s);
    }
    scp_set_lang("en");
}

TEST_F(MinigameWindow, TheCornerButtonsReadAlikeAndTheMedalPopsInClearOfItsLabel)
{
    show_minigame_background();
    // Set in the first round of the loop, which is why English must stay first in the list.
    std::optional<double> english_size;
    for (const char* language : {"en", "es", "hi"}) {
        scp_set_lang(language);
        const std::string score_label = localizedString("your_score") + ":";
        const auto screen = scp_create_gui_mg_result(6, -120, {.stars_won = 5, .total_score = 100});
        // The frames are counted from the moment the medal is first drawn, so that its largest
        // size is among them.
        drive.until([&] { return screen->draw_medal; }, "the medal", 3s);
        // Every frame of its pop-in, from twice its size down to its own.
        for (int frame = 0; frame < 60; ++frame) {
            // The box is asked for anew in each frame, as it shrinks while the medal pops in.
            // Sixty frames of a thirtieth of a second cover two seconds.
            const Rect medal = screen->won_medal_box();
            for (const Label& label : drive.labels()) {
                if (label.text != score_label) continue;
                EXPECT_FALSE(medal.overlaps(label.area))
                    << language << " frame " << frame << ": the medal reaches " << medal.x << ", " << medal.bottom()
                    << " and the label " << label.area.right() << ", " << label.area.y;
            }
            // A third of a second in, while the medal is on its way.
            if (frame == 10) drive.shot(fmt::format("result_medal_{}.png", language));
            drive.wait(1s / 30);
        }
        screen->user_event(gui_mg_result::build_buttons);
        drive.wait(0.6s);
        drive.shot(fmt::format("result_buttons_{}.png", language));
        // Both labels on one line, at one size, with room to spare at the face's ends.
        std::vector<double> heights;
        for (const Ref<btn_parent> button : {Ref<btn_parent>(screen->b_again), Ref<btn_parent>(screen->b_finish)}) {
            ASSERT_TRUE(button) << language;
            const Rect box = drive.box(*button);
            for (const Label& label : drive.labels()) {
                if (label.text != button->text) continue;
                EXPECT_TRUE(within(label.area, box)) << language << " " << button->text;
                // The smaller of the two gaps counts: a label from 120 to 280 on a face from 100
                // to 300 has 20 on both sides and passes, while one reaching to 290 leaves 10 and
                // fails.
                EXPECT_GE(std::min(label.area.x - box.x, box.right() - label.area.right()), 16)
                    << language << " " << button->text;
                heights.push_back(label.area.height);
            }
        }
        // One label found for each button; otherwise the indices below would not be valid.
        ASSERT_EQ(heights.size(), 2u) << language;
        EXPECT_EQ(heights[0], heights[1]) << language << ": " << heights[0] << " and " << heights[1];
        // A label broken over two lines would be about two line heights tall, beyond the limit of
        // one and a half.
        EXPECT_LT(heights[0], 1.5 * line_height({.size = screen->b_again->text_size})) << language;
        // And the same size in every language, as large as the English.
        if (!english_size) english_size = screen->b_finish->text_size;
        // Sets one button against the English size of the other, so in the first round this
        // compares the two with each other.
        EXPECT_EQ(screen->b_again->text_size, *english_size) << language;
        screen->destroy();
        drive.wait(0.1s);
    }
}

// One finished game must leave its mark in four tables and in the selection's ranks, and nothing
// may stay behind in the account as unsent.
TEST_F(MinigameOnline, AGameReachesTheServer)
{
    play_once();
    EXPECT_EQ(server.db().value("SELECT score FROM scores WHERE game = 4"), 4);
    EXPECT_EQ(server.db().value("SELECT times FROM games_finished WHERE game = 4"), 1);
    EXPECT_EQ(server.db().value("SELECT played FROM play_counts WHERE game = 4 AND difficulty = 1"), 1);
    EXPECT_EQ(rows_in("play_sessions"), 1);
    EXPECT_EQ(the<gui_mg_select>().r_map[4], 1);
    EXPECT_TRUE(kept_scores(the<_player>().iUID).empty());
    drive.shot("selection_ranked.png");
}

/// A game played on another device counts on from the plays that the server holds.
TEST_F(MinigameOnline, TheServersPlaysRaiseTheWindowsCount)
{
    // The server already holds 5 plays of game 4 at difficulty 1, so one more must make 6. A
    // window that counted from its own plays would write 1.
    server.db().run("INSERT INTO play_counts VALUES (?, 4, 1, 5)", {the<_player>().iUID});
    open_minigame(drive, 4);
    // Gives the server's count time to arrive before the game ends and adds its own play.
    drive.wait(1s);
    the<SampleGame>().end_game(good_play);
    reach_result_buttons(drive);
    finish_minigame(drive);
    EXPECT_EQ(server.db().value("SELECT played FROM play_counts WHERE game = 4 AND difficulty = 1"), 6);
}

/// The window asks for its play-time figures beside the score; a refusal there is not the score's.
TEST_F(MinigameOnline, ARefusalOfAnotherRequestKeepsNoScore)
{
    server.misbehave("get_player_mg_data.php", {.reply = R"({"rtype": 139, "bDone": 0})"});
    play_once();
    drive.wait(2s);
    // Shows that the refused request was really made, and more than once; without it the test
    // could pass with nothing refused.
    EXPECT_GE(server.received("get_player_mg_data.php").size(), 2U);
    EXPECT_EQ(rows_in("scores"), 1);
    EXPECT_TRUE(kept_scores(the<_player>().iUID).empty());
}

/// The missions' reports wait a second, and a learner can be quicker than that.
TEST_F(MinigameOnline, AGameThatIsGoneAtOnceStillReportsToTheMissions)
{
    server.misbehave("setGameData.php", {.reply = R"({"rtype": 0})"}); // The missions are made up.
    // A single mission with a rule on mg_play, so that the end of a game is something to report.
    the<_player>().json_user_missions =
        R"({"missions": [{"user_mission_id": 3, "mission": {"completion_rules": [["mg_play", 1]]}}]})";
    const Ref<p_gui_mg_parent> window = open_minigame(drive, 4);
    the<SampleGame>().end_game(good_play);
    // Destroys the window in the same moment as the game ends, before the delayed report is due;
    // the wait of two seconds then outlasts the delay.
    window->destroy();
    drive.wait(2s);
    std::vector<std::string> told;
    for (const auto& request : server.received("setGameData.php")) told.push_back(request.json("message").dump());
    // Exactly one: the report is neither lost with the window nor sent twice.
    EXPECT_EQ(std::ranges::count_if(told, [](const std::string& message) { return contains_text(message, "mg_play"); }),
              1);
}

TEST_F(MinigameOnline, OfflinePlayGoesUpAtTheNextLogin)
{
    // Goes offline after the login, so the account is known but the play cannot be sent.
    drive.set_online(false);
    play_once();
    close_selection(drive);
    EXPECT_EQ(rows_in("scores"), 0);

    drive.set_online(true);
    // The restart brings a new login, which sends what was kept. The score and the session must
    // arrive once each, and both local stores must then be empty.
    drive.restart(60s);
    reach_town(drive);
    drive.wait(2s);
    EXPECT_EQ(rows_in("scores"), 1);
    EXPECT_EQ(rows_in("play_sessions"), 1);
    EXPECT_TRUE(kept_scores(the<_player>().iUID).empty());
    EXPECT_EQ(cached_sessions(), "");
    EXPECT_FALSE(current_account().standing.played_offline);
}

// Scores and play sessions are kept in separate stores and sent to separate endpoints, so both are
// refused and both are checked.
TEST_F(MinigameOnline, WhatTheServerMissesIsKeptUntilItIsConfirmed)
{
    const UserId uid = the<_player>().iUID;
    for (const char* endpoint : {"setPlayerScore.php", "set_player_mg_data.php"})
        server.misbehave(endpoint, {.kind = local::Mischief::refuse});
    play_once();
    play_once();
    drive.wait(5s);
    EXPECT_EQ(kept_scores(uid).size(), 2);
    // Two sessions are sent, but sending alone does not clear them: after the second refusal the
    // cache still holds them.
    EXPECT_EQ(scp_upload_mg_analytics_cache_data_to_server(uid), 2);
    drive.wait(5s);
    EXPECT_NE(cached_sessions(), "");

    for (const char* endpoint : {"setPlayerScore.php", "set_player_mg_data.php"}) server.behave(endpoint);
    close_selection(drive);
    // One more game, now accepted, takes the two kept ones along: three rows in each table, so
    // nothing was lost and nothing was stored twice.
    play_once();
    drive.wait(2s);
    EXPECT_EQ(rows_in("scores"), 3);
    EXPECT_EQ(rows_in("play_sessions"), 3);
    EXPECT_TRUE(kept_scores(uid).empty());
    EXPECT_EQ(cached_sessions(), "");
}

} // namespace

} // namespace wb
