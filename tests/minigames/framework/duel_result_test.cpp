/*
 * Checks the screen that ends a duel: its scores, answers, badges, medal, rematch and reward
 * cards. A test fills a DuelResult and either puts the result screen up directly or ends a
 * SampleGame with it, then lets the screen's timed stages pass and reads labels, boxes, fields or,
 * in the DuelResultSeen tests, pixels. The order of the waits matters, since the badges first
 * cover the answers and the medal comes after them. Objects are looked up by type across the whole
 * scene, so a test that shows several results destroys one and lets two frames pass before the
 * next.
 */
#include "art/duels.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/cards/hear_and_say/hear_and_say_result.hpp"
#include "minigames/cards/sequence/sequence_result.hpp"
#include "minigames/framework/result/duel_badges.hpp"
#include "minigames/framework/result/duel_result.hpp"
#include "minigames/framework/result/gui_mg_multi_result.hpp"
#include "minigames/framework/result/summaries.hpp"
#include "minigames/framework/sample_game.hpp"
#include "multiplayer/pieces/duel_emotes.hpp"
#include "player/_player.hpp"
#include "rewards/cards/gui_card_reward.hpp"
#include "rewards/fwd.hpp"
#include "runtime/listeners.hpp"
#include "support/seen.hpp"
#include "town/town.hpp"
#include "ui/buttons/answer_buttons.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace wb {

namespace {

// In each duel result the learner's column is left of the screen's centre and the opponent's right
// of it; the tests tell the two sides apart by x.
class DuelResultScreen : public MinigameTest {
protected:
    DuelResultScreen() : MinigameTest(3) {}

    /// Shows the duel's result over the background, as the game's end does, and waits for the buttons.
    gui_mg_multi_result& show(int mg, const DuelResult& duel)
    {
        const auto screen = scp_create_gui_mg_result(mg, -120, {.p_score = duel.player.score, .details = duel}, true);
        EXPECT_TRUE(screen->is<gui_mg_multi_result>());
        // The buttons' event is sent by hand rather than by a running game. With both waits about
        // 1.8 s of the screen's life are over when show() returns, so a caller's 7.1 s end near
        // 8.9 s, after the badges.
        drive.wait(1.2s);
        screen->user_event(gui_mg_result::build_buttons);
        drive.wait(0.6s);
        return *screen.as<gui_mg_multi_result>();
    }

    // The answers and verdicts run in parallel, 1 for right and 0 for wrong. Tests of the memory
    // sequence leave the answers empty and fill rounds instead, with one verdict a round.
    static DuelSide side(const std::string& name, double score, int stars, std::vector<std::string> answers = {},
                         std::vector<int> verdicts = {})
    {
        return {.name = name,
                .icon = 3,
                .score = score,
                .stars = stars,
                .answers = std::move(answers),
                .answers_correct = std::move(verdicts)};
    }

    SampleGames games;
};

TEST(CardDuelStars, RunFromNoneToFiveWhateverTheScore)
{
    // The rule gives -1 for a duel without a point and 6 for a win with the finish bonus; neither is a card count.
    const struct {
        double score;
        int stars;
    } cases[] = {{0, 0}, {20, 0}, {40, 0}, {80, 1}, {200, 4}, {240, 5}, {280, 5}};
    // The rows fit one star for each 40 points, less one, held between 0 and 5: 80 points give 2 -
    // 1 = 1, 200 give 4, and 280 would give 6 but stay at 5.
    for (const auto [score, stars] : cases) EXPECT_EQ(card_duel_stars(score), stars) << score;
}

TEST_F(DuelResultScreen, EachDuelGameShowsBothColumnsAndTheWinnersBadges)
{
    const std::vector<std::string> mine{"cat", "dog", "fish"};
    const std::vector<std::string> theirs{"cat", "bird"};
    const struct {
        int mg;
        DuelSide player;
        DuelSide opponent;
        // A side's score over the game's full score, in three digits: game 5 fits 280 points, so
        // 120 gives 43 and 40 gives 14; games 7 and 8 fit 250, and game 10 fits 180, where 60
        // gives 33.
        const char* percentages[2];
        const char* shown;
    } cases[] = {
        {5, side("Mia", 120, 2, mine, {1, 1, 1}), side("Robo", 40, 0, theirs, {1, 0}), {"043%", "014%"}, "bird"},
        {7, side("Mia", 100, 3, mine, {1, 0, 1}), side("Robo", 175, 4, theirs, {1, 1}), {"040%", "070%"}, "dog"},
        {8, side("Mia", 50, 1, {"cat", " "}, {1, 0}), side("Robo", 100, 0, theirs, {1, 1}), {"020%", "040%"}, "---"},
        {10, side("Mia", 60, 0, mine, {1, 0, 0}), side("Robo", 60, 0, theirs, {1, 0}), {"033%", "033%"}, "fish"},
    };
    show_minigame_background();
    for (const auto& [mg, player, opponent, percentages, shown] : cases) {
        gui_mg_multi_result& screen = show(mg, {.player = player, .opponent = opponent});
        EXPECT_TRUE(drive.shows(percentages[0])) << mg;
        EXPECT_TRUE(drive.shows(percentages[1])) << mg;
        EXPECT_TRUE(drive.shows("MIA")) << mg;
        // These results carry neither opponent_UID nor old_session_id, as after a duel with a bot;
        // the tests that give both get the button.
        EXPECT_FALSE(screen.btn_rematch) << "no rematch after a bot";
        drive.wait(1s);
        EXPECT_FALSE(drive.shows(shown)) << mg << ": the badges stand over the answers";
        drive.shot(fmt::format("duel_result_{:02}_badges.png", mg));
        const auto winner = first<obj_reward_screen_winner>();
        if (player.score == opponent.score) {
            EXPECT_EQ(count<obj_reward_screen_drawer>(), 2) << mg;
        } else {
            ASSERT_TRUE(winner) << mg;
            // Two comparisons are passed here: whether the winner's badge is left of the centre
            // and whether the learner scored more. They must agree, so in game 7, with 100 against
            // 175, the badge has to stand on the right.
            EXPECT_EQ(winner->x<screen_centre.x, player.score> opponent.score) << mg;
            EXPECT_EQ(count<obj_reward_screen_looser>(), 1) << mg;
        }
        drive.wait(6.1s);
        EXPECT_EQ(exists<obj_winner_popup>(), player.score != opponent.score) << "a draw has no medal";
        EXPECT_FALSE(exists<obj_reward_screen_winner>() || exists<obj_reward_screen_drawer>()) << "badges go by six s";
        EXPECT_TRUE(drive.shows(shown)) << mg << ": the answers come out as the badges go";
        drive.shot(fmt::format("duel_result_{:02}.png", mg));
        screen.destroy();
        // Lets the screen's own objects go as well, so the next case does not count this one's
        // badges or medal.
        drive.wait(Frames{2});
        EXPECT_FALSE(exists<obj_winner_popup>());
    }
}

TEST_F(DuelResultScreen, AFullColumnOfAnswersKeepsItsLinesApart)
{
    // The grammar game lists eight answers and the three gaps nine, closer together than the other games' lines;
    // tap-and-say six, farther apart. Each list stands in the middle of its box, clear of the box's edges, and no
    // line's letters reach into the next, not even the marks in Hindi, whose vowel signs stand above and below.
    const std::vector<std::string> words{"likes",      "Too slow!", "is",   "Not picked", "Them",
                                         "Timed out!", "am",        "have", "Her"};
    const Rect box = Rect::centred(screen_centre.x - 300, screen_centre.y - 100, 380, 280);
    show_minigame_background();
    for (const char* language : {"en", "es", "hi"}) {
        scp_set_lang(language);
        for (const auto& [mg, count] : {std::pair{7, 8}, std::pair{10, 9}, std::pair{5, 6}}) {
            const std::vector<std::string> answers(words.begin(), words.begin() + count);
            const std::vector<int> verdicts(answers.size(), 1);
            gui_mg_multi_result& screen = show(mg, {.player = side("Mia", 90, 2, answers, verdicts),
                                                    .opponent = side("Robo", 40, 1, answers, verdicts)});
            drive.wait(7.1s);
            drive.shot(fmt::format("duel_result_{:02}_full_{}.png", mg, language));
            std::vector<std::string> shown;
            // Marks such as "Timed out!" appear in the chosen language, so the expected texts are
            // made with shown_answer, and only after scp_set_lang.
            for (const std::string& answer : answers) shown.push_back(summary::shown_answer(answer));
            std::vector<Rect> lines;
            // Both columns got the same answers, so the search keeps to the left half; otherwise
            // each line would be found twice.
            for (const Label& label : drive.labels())
                if (std::ranges::find(shown, label.text) != shown.end() && label.area.x < screen_centre.x)
                    lines.push_back(label.area);
            ASSERT_EQ(lines.size(), answers.size()) << mg << " " << language;
            for (std::size_t line = 1; line < lines.size(); ++line)
                EXPECT_GE(lines[line].y, lines[line - 1].bottom() - 0.5) << mg << " " << language << ": line " << line;
            EXPECT_GE(lines.front().y, box.y + 8) << mg << ": the first line keeps off the box's top";
            EXPECT_LE(lines.back().bottom(), box.bottom() - 8) << mg << ": the last line keeps off its foot";
            EXPECT_NEAR((lines.front().y + lines.back().bottom()) / 2, box.centre().y, 6) << mg;
            screen.destroy();
            drive.wait(Frames{2});
        }
    }
}

TEST_F(DuelResultScreen, MemorySequencePagesEachSideOnItsOwn)
{
    show_minigame_background();
    DuelSide player = side("Mia", 80, 1);
    // One word more is due in each round. The learner gave one of three in the last, so its page
    // holds just "cat"; her 80 points read 33% and the opponent's 120 read 50%, both of 240.
    player.rounds = {{"cat"}, {"cat", "dog"}, {"cat"}};
    player.answers_correct = {1, 1, 0};
    DuelSide opponent = side("Robo", 120, 2);
    opponent.rounds = {{"cat"}, {"cat", "dog"}, {"cat", "dog", "fish"}};
    opponent.answers_correct = {1, 1, 1};
    gui_mg_multi_result& screen = show(4, {.player = player, .opponent = opponent, .iRound = 3});
    EXPECT_EQ(screen.choices[1], "cat - dog");
    EXPECT_EQ(screen.choices[2], "cat") << "the words never given leave no dashes behind";
    EXPECT_TRUE(drive.shows("033%"));
    EXPECT_TRUE(drive.shows("050%"));
    // The opponent's next arrow: the column's middle lies 300 right of the centre and its arrows
    // 155 to either side, so next is at 455 and back at 145. The learner's next arrow is at -300 +
    // 155 = -145.
    drive.tap({screen_centre.x + 455, screen_centre.y - 100});
    drive.wait(0.4s);
    drive.tap({screen_centre.x + 455, screen_centre.y - 100});
    drive.wait(0.4s);
    EXPECT_EQ(screen.e_curr_page, 2);
    EXPECT_EQ(screen.curr_page, 0);
    // Counts buttons of any kind whose position is within a pixel of the point, so an arrow still
    // shrinking would be counted too.
    const auto arrows_at = [](double x) {
        return std::ranges::count_if(all<btn_parent>(), [x](const btn_parent* button) {
            return std::abs(button->x - x) < 1 && std::abs(button->y - (screen_centre.y - 100)) < 1;
        });
    };
    EXPECT_EQ(arrows_at(screen_centre.x + 455), 0) << "the last page has no next arrow, not even one shrinking away";
    EXPECT_EQ(arrows_at(screen_centre.x + 145), 1);
    EXPECT_EQ(arrows_at(screen_centre.x - 145), 1) << "the learner's own arrow stays";
    drive.wait(7s);
    // Only the opponent's third page has these words, so seeing them proves that the page turned
    // on the screen, too.
    EXPECT_TRUE(drive.shows("cat - dog - fish"));
    drive.shot("duel_result_04.png");
    const auto medal = first<obj_winner_popup>();
    ASSERT_TRUE(medal);
    EXPECT_GT(medal->x, screen_centre.x) << "the opponent won";
    screen.destroy();
}

TEST_F(DuelResultScreen, TheMarksOfASlowAnswerAreInTheLearnersLanguage)
{
    // The two games send each other the marks as they stand; only the screen puts them in words.
    scp_set_lang("es");
    show_minigame_background();
    const DuelSide slow = side("Robo", 40, 1, {"cat", "Too slow!"}, {1, 0});
    gui_mg_multi_result& cards = show(5, {.player = side("Mia", 80, 2, {"cat", "dog"}, {1, 1}), .opponent = slow});
    drive.wait(7.1s);
    EXPECT_TRUE(drive.shows(localizedString("mg_too_slow")));
    EXPECT_FALSE(drive.shows("Too slow!"));
    cards.destroy();
    drive.wait(Frames{2});

    // The conveyor's bot, wrong first, and the learner, who then let her time run out.
    const DuelSide bot = side("Robo", 0, 0, {"Wrong!"}, {0});
    gui_mg_multi_result& belt = show(8, {.player = side("Mia", 0, 0, {"Timed out!"}, {0}), .opponent = bot});
    drive.wait(7.1s);
    EXPECT_TRUE(drive.shows(localizedString("mg_wrong")));
    EXPECT_TRUE(drive.shows(localizedString("mg_timed_out")));
    EXPECT_FALSE(drive.shows("Wrong!"));
    belt.destroy();
    drive.wait(Frames{2});

    DuelSide player = side("Mia", 40, 1);
    player.rounds = {{"cat"}, {"cat", "Timed out!"}, {"Too slow!"}};
    player.answers_correct = {1, 0, 0};
    // choices holds one text a page, ready as soon as show() returns; a # in it is a line break.
    const gui_mg_multi_result& rounds = show(4, {.player = player, .opponent = player, .iRound = 3});
    // Too long for one line beside "cat" in Spanish, the mark stands on a line of its own.
    EXPECT_EQ(rounds.choices[1], "cat#" + localizedString("mg_timed_out"));
    EXPECT_EQ(rounds.choices[2], localizedString("mg_too_slow")) << "no dash for the two words never given";
    EXPECT_EQ(rounds.choices[3], "") << "a round never played";
    // Guards the checks above: were the Spanish text the same as the mark, they would hold without
    // a translation.
    EXPECT_NE(localizedString("mg_timed_out"), "Timed out!");
}

TEST_F(DuelResultScreen, ALongRoundOfTheMemorySequenceStaysBetweenItsPageArrows)
{
    show_minigame_background();
    DuelSide player = side("Mia", 80, 1);
    player.rounds = {{"orange"}, {"orange", "grapes"}, {"orange", "grapes", "lemon"}};
    player.answers_correct = {1, 1, 1};
    gui_mg_multi_result& three = show(4, {.player = player, .opponent = player, .iRound = 3});
    for (int page = 0; page < 2; ++page) {
        drive.tap({screen_centre.x - 145, screen_centre.y - 100});
        drive.wait(0.4s);
    }
    drive.wait(7s);
    drive.shot("duel_result_04_long_round.png");
    // Kept in a variable because line points into it; a temporary list would be gone after the
    // loop.
    const std::vector<Label> labels = drive.labels();
    const Label* line = nullptr;
    for (const Label& label : labels)
        if (label.text.starts_with("orange - grapes") && label.area.x < screen_centre.x) line = &label;
    ASSERT_TRUE(line);
    // The arrows, 0.7 of a round button each, stand 155 either side of the column's middle.
    const double column = screen_centre.x - 300;
    // An arrow's middle is 155 px from the column's middle, so a limit of 124 leaves 31 px for
    // half the arrow.
    EXPECT_GE(line->area.x, column - 124);
    EXPECT_LE(line->area.right(), column + 124);

    three.destroy();
    drive.wait(Frames{2});

    // The last page's six words take four lines, all inside the box above the score. The lines break between two
    // words, where the dash gives way to the break: none ends with a dash ("orange -", "grapes -"), none begins with
    // one, and each word stands once, in its order.
    const std::vector<std::string> six{"orange", "grapes", "lemon", "mango", "pear", "watermelon"};
    // Every round gets the same six words and a right verdict, so the page looked at, index 5, is
    // full.
    player.rounds.assign(6, six);
    player.answers_correct.assign(6, 1);
    const gui_mg_multi_result& six_pages = show(4, {.player = player, .opponent = player, .iRound = 6});
    const std::vector<std::string> lines = text_lines(six_pages.choices[5], gui_mg_multi_result::page_style);
    EXPECT_GE(lines.size(), 3U);
    std::string read;
    for (const std::string& shown : lines) {
        EXPECT_FALSE(shown.ends_with("-") || shown.starts_with("-")) << shown;
        // Puts back the dash that each line break replaced. If the breaks fell after "grapes" and
        // "mango", the parts "orange - grapes", "lemon - mango" and "pear - watermelon" would join
        // to the full list; a lost, doubled or moved word would show.
        read += (read.empty() ? "" : " - ") + shown;
    }
    EXPECT_EQ(read, "orange - grapes - lemon - mango - pear - watermelon");
    for (int page = 0; page < 5; ++page) {
        drive.tap({screen_centre.x - 145, screen_centre.y - 100});
        drive.wait(0.4s);
    }
    drive.wait(7s);
    drive.shot("duel_result_04_six_words.png");
    // Cleared first, as it still points at a label of the earlier result, and a search that finds
    // nothing must not pass on that one.
    line = nullptr;
    const std::vector<Label> six_words = drive.labels();
    for (const Label& label : six_words)
        if (label.text.ends_with("watermelon") && label.area.x < screen_centre.x) line = &label;
    ASSERT_TRUE(line);
    EXPECT_LE(line->area.bottom(), screen_centre.y + 38) << "the box's lower edge";
}

// Edges may touch: an inner box that shares a side with the outer one still counts as held.
bool holds(const Rect& outer, const Rect& inner)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() &&
           inner.bottom() <= outer.bottom();
}

TEST_F(DuelResultScreen, EachControlAndTheMedalKeepToTheirPlaces)
{
    show_minigame_background();
    for (const bool learner_wins : {true, false}) {
        SCOPED_TRACE(learner_wins ? "the learner won" : "the opponent won");
        gui_mg_multi_result& screen = show(7, {.player = side("Mia", learner_wins ? 120 : 40, 2, {"cat"}, {1}),
                                               .opponent = side("Sam", learner_wins ? 40 : 120, 1, {"dog"}, {0}),
                                               .opponent_UID = 42,
                                               .old_session_id = 7});
        drive.wait(7.1s);
        drive.shot(learner_wins ? "duel_result_won.png" : "duel_result_lost.png");
        ASSERT_TRUE(screen.btn_rematch);
        EXPECT_TRUE(holds(gui_mg_multi_result::vs_area, drive.box(*screen.btn_rematch))) << "in the VS column";
        for (const Label& label : drive.labels()) {
            if (label.text != "VS") continue;
            EXPECT_FALSE(drive.box(*screen.btn_rematch).overlaps(label.area)) << "VS stays in sight";
        }
        // The panels are 190 high round a middle 145 below the screen's, so they end 240 below it,
        // and the buttons must start there or lower.
        const Rect score_panels = Rect::centred(screen_centre.x, screen_centre.y + 145, 980, 190);
        for (const Ref<btn_parent> button : {Ref<btn_parent>(screen.b_again), Ref<btn_parent>(screen.b_finish)}) {
            ASSERT_TRUE(button);
            const Rect box = drive.box(*button);
            EXPECT_TRUE(holds(gui_mg_multi_result::frame_area, box)) << "on the panel, not astride its edge";
            EXPECT_GE(box.y, score_panels.bottom()) << "below the score panels";
        }
        const auto medal = first<obj_winner_popup>();
        ASSERT_TRUE(medal);
        // The medal's size at full_scale, whatever scale it has at this moment; the name has to
        // end at least half that size left of the medal's middle.
        const double size = spr::duel_medal.width * obj_winner_popup::full_scale;
        const Rect plate = gui_mg_multi_result::name_plate(learner_wins);
        EXPECT_TRUE(holds(plate, Rect::centred(medal->x, medal->y, size, size))) << "on the winner's name plate";
        for (const Label& label : drive.labels()) {
            if (label.text != (learner_wins ? "MIA" : "SAM")) continue;
            EXPECT_LE(label.area.right(), medal->x - size / 2) << "the name keeps clear of the medal";
        }
        screen.destroy();
        drive.wait(Frames{2});
    }
}

// A duel whose opponent's link gave up was played on against the bot: the result says who left, above both plates.
TEST_F(DuelResultScreen, SaysThatTheOpponentLeftWhenTheBotPlayedOn)
{
    show_minigame_background();
    // The name in the note comes from opponent_left, not from the opponent's side, which holds the
    // bot that took over as "Ava".
    gui_mg_multi_result& screen = show(8, {.player = side("Leo", 75, 1, {"cat"}, {1}),
                                           .opponent = side("Ava", 0, 0, {"dog"}, {0}),
                                           .opponent_left = "Mia"});
    drive.wait(7.1s);
    drive.shot("duel_result_opponent_left.png");
    const std::vector<Label> labels = drive.labels();
    const auto note = std::ranges::find(labels, "Mia left the duel, so a bot played on.", &Label::text);
    ASSERT_NE(note, labels.end());
    EXPECT_TRUE(holds(gui_mg_multi_result::frame_area, note->area));
    EXPECT_LE(note->area.bottom(), gui_mg_multi_result::name_plate(false).y) << "above the name plates";
    screen.destroy();
}

TEST_F(DuelResultScreen, ARematchIsAskedForWaitedOnAndGivenUp)
{
    show_minigame_background();
    gui_mg_multi_result& screen = show(
        5, {.player = side("Mia", 80, 1), .opponent = side("Sam", 80, 1), .opponent_UID = 42, .old_session_id = 7});
    ASSERT_TRUE(screen.btn_rematch);
    drive.tap(screen.btn_rematch);
    drive.until([&] { return screen.rematch_requested; }, "the rematch panel");
    EXPECT_FALSE(screen.b_again->visible);
    drive.wait(1.5s);
    drive.shot("duel_rematch_wait.png");
    // The wait lasts 90 s. After 1.5 s there are 88.5 left, shown as 88.
    EXPECT_TRUE(drive.shows("88" + localizedString("time_unit_s"))) << "the seconds left, with their unit";
    EXPECT_TRUE(drive.shows(localizedString("cards_waiting_for_opponent")));
    screen.async_rematch_responder({.kind = RematchAnswer::request, .session_id = 9});
    EXPECT_TRUE(screen.rematch_requested) << "an offer while the learner's own waits does not end the wait";
    // Runs past the end of the wait, since 1.5 s of the 90 are gone already.
    drive.wait(90s);
    EXPECT_FALSE(screen.rematch_requested);
    EXPECT_TRUE(screen.b_again->visible);
    EXPECT_FALSE(screen.btn_rematch) << "no second offer";
    EXPECT_FALSE(the<_town>().rematch());
    screen.destroy();
}

// The session link that gives up while a rematch is waited on ends the wait at once and says why: the buttons come
// back, and no second offer.
TEST_F(DuelResultScreen, ARematchWaitEndsWithTheLinkAndSaysWhy)
{
    show_minigame_background();
    gui_mg_multi_result& screen = show(
        5, {.player = side("Mia", 80, 1), .opponent = side("Sam", 80, 1), .opponent_UID = 42, .old_session_id = 7});
    drive.tap(screen.btn_rematch);
    drive.until([&] { return screen.rematch_requested; }, "the rematch panel");
    // Tells the registered listeners, as the link would, instead of calling the screen; the screen
    // has to be listening by itself.
    tell_listeners<SessionLinkListener>([](SessionLinkListener& listener) { listener.on_session_link_lost(); });
    // Half a second is far short of the 90 s wait, so the buttons can only be back because of the
    // lost link.
    drive.wait(0.5s);
    EXPECT_FALSE(screen.rematch_requested);
    EXPECT_TRUE(screen.b_again->visible);
    EXPECT_FALSE(screen.btn_rematch);
    ASSERT_TRUE(exists<p_gui_user_confirm>());
    EXPECT_EQ(the<p_gui_user_confirm>().body, localizedString("async_connection_broke"));
    drive.wait(1.5s);
    drive.shot("duel_rematch_link_lost.png");
    screen.destroy();
}

TEST_F(DuelResultScreen, AnOfferIsAcceptedAndTheGameRestartsIntoTheRematch)
{
    // A running game is needed here, not just its result, because the acceptance has to end that
    // game and start the next.
    open_minigame(drive, 5);
    const Ref<SampleGame> game = first<SampleGame>();
    game->end_game({.stars_won = 2,
                    .p_score = 80,
                    .details = DuelResult{.player = side("Mia", 80, 2),
                                          .opponent = side("Sam", 40, 1),
                                          .opponent_UID = 42,
                                          .old_session_id = 7}},
                   {.duel = true});
    reach_result_buttons(drive);
    gui_mg_multi_result& screen = the<gui_mg_multi_result>();
    // An offer that comes while the learner has not asked turns her rematch button into the accept
    // button.
    screen.async_rematch_responder({.kind = RematchAnswer::request, .session_id = 11});
    EXPECT_EQ(screen.btn_rematch->action_id, gui_mg_multi_result::accept_rematch);
    drive.tap(screen.btn_rematch);
    drive.until([&] { return screen.rematch_accepted; }, "the acceptance");
    drive.wait(0.5s);
    drive.shot("duel_rematch_accepted.png");
    EXPECT_FALSE(drive.shows("90" + localizedString("time_unit_s"))) << "no countdown once accepted";
    EXPECT_TRUE(drive.shows(localizedString("cards_waiting_for_opponent")));
    // Host 42 is the opponent, so the hand-over must say the learner is not the host, and it
    // carries the offer's session 11 rather than the old 7.
    screen.async_rematch_responder({.kind = RematchAnswer::accept, .session_id = 11, .host_user_id = 42});
    drive.until([&] { return !game; }, "the end of the first duel");
    // Read from the town, since the first game is gone by now and the next one has yet to start.
    const RematchHandOver* rematch = the<_town>().rematch();
    ASSERT_TRUE(rematch);
    EXPECT_EQ(rematch->session_id, 11);
    EXPECT_EQ(rematch->opponent_id, 42) << "the duel's opponent";
    EXPECT_EQ(rematch->opponent_name, "Sam");
    EXPECT_FALSE(rematch->is_host);
    reach_minigame(drive);
    EXPECT_FALSE(exists<gui_mg_multi_result>());
    the<_town>().end_rematch();
    quit_minigame(drive);
}

TEST_F(DuelResultScreen, ADuelWithoutAPointStillDealsOneCard)
{
    open_minigame(drive, 4);
    the<SampleGame>().end_game(
        {.stars_won = 0, .details = DuelResult{.player = side("Mia", 0, 0), .opponent = side("Sam", 240, 5)}},
        {.duel = true});
    const auto cards = drive.until<gui_card_reward>(15s);
    drive.wait(3s);
    EXPECT_EQ(cards->card_list.size(), 1U) << "a round is one card at the least";
    EXPECT_FALSE(the<gui_mg_result>().b_finish) << "the buttons wait for the card";
    reach_result_buttons(drive);
    finish_minigame(drive);
}

TEST_F(DuelResultScreen, TheRewardCardsTakeTheEmotesOutOfSightUntilTheyHaveGone)
{
    open_minigame(drive, 4);
    // Made before the game ends, so the emotes are already there when the result and the cards
    // come over them.
    create<obj_emoji_container>(58, 420, -100);
    the<SampleGame>().end_game(
        {.stars_won = 2, .details = DuelResult{.player = side("Mia", 120, 2), .opponent = side("Sam", 80, 1)}},
        {.duel = true});
    drive.until<gui_card_reward>(15s);
    drive.wait(2s);
    EXPECT_FALSE(drive.shows("SAM")) << "the result's name plates peeked out above the cards' panel";
    // The cards' panel reaches over the column's tray, and a tap there is meant for the cards.
    EXPECT_TRUE(obj_emoji_container::out_of_sight());
    // The same tap is made twice: under the cards it must show nothing, and after they have gone
    // it must bring an effect.
    drive.tap(first<obj_emoji>());
    drive.wait(0.2s);
    EXPECT_FALSE(exists<obj_emoji_effect>()) << "an emote under the cards";

    reach_result_buttons(drive);
    EXPECT_TRUE(drive.shows("SAM")) << "the result comes back with the cards gone";
    EXPECT_FALSE(obj_emoji_container::out_of_sight());
    drive.tap(first<obj_emoji>());
    drive.until<obj_emoji_effect>(1s);
    finish_minigame(drive);
}

using DuelResultSeen = SeenTest;

// The DuelResultSeen tests read the picture from shoot() pixel by pixel. They have no show(), so
// they create the screens themselves and never send the event that builds the buttons.
TEST_F(DuelResultSeen, TheRoomIsHiddenRoundTheFrameAndTheEmotesStayAtHandInTheirTray)
{
    show_minigame_background();
    // The sentence duels keep their emotes at the left edge, behind the result as the game made them.
    create<obj_emoji_container>(58, 540, -100);
    drive.wait(Frames{2});
    const auto screen = scp_create_gui_mg_result(
        7, -120,
        {.p_score = 60,
         .details = DuelResult{.player = {.name = "Mia", .score = 60}, .opponent = {.name = "Sam", .score = 30}}},
        true);
    drive.wait(1.5s);

    const Rect tray = the<obj_emoji_container>().tray();
    EXPECT_FALSE(tray.overlaps(gui_mg_multi_result::frame_area)) << "the tray keeps clear of the frame";
    EXPECT_TRUE(holds(screen_area, tray));
    EXPECT_EQ(count<obj_emoji>(), 4);
    for (const obj_emoji* emote : all<obj_emoji>()) {
        EXPECT_LT(emote->depth, screen->depth) << "in front of the result";
        EXPECT_TRUE(holds(tray, drive.box(*emote))) << "in the tray";
    }
    // Over the result, a tap on an emote still shows it.
    drive.tap(first<obj_emoji>());
    drive.until<obj_emoji_effect>(1s);

    // Nothing of the room shows in the margins round the frame: above it, right of it, and left of it over the tray.
    const Bitmap seen = shoot("duel_result_margins.png");
    const Rect frame = gui_mg_multi_result::frame_area;
    const Colour backdrop = gui_mg_multi_result::backdrop_colour;
    // A point every 4 px along three lines: a row halfway up the space above the frame, a column
    // midway between the frame and the right edge, and a column over the tray that stops 10 px
    // short of it.
    std::vector<Vec2> margin;
    for (int x = 0; x < seen.width; x += 4) margin.push_back({double(x), frame.y / 2});
    for (int y = 0; y < seen.height; y += 4) margin.push_back({(frame.right() + seen.width) / 2, double(y)});
    for (int y = 0; y < tray.y - 10; y += 4) margin.push_back({tray.centre().x, double(y)});
    int room = 0;
    for (const Vec2 at : margin) {
        const Pixel pixel = seen.at(int(at.x), int(at.y));
        // The comparison is done before +=, so each point adds 1 or 0. A point counts when its
        // three channels together differ from the backdrop by more than 12: 4 in each channel
        // still passes, 5 in each does not.
        room += std::abs(pixel.red - backdrop.red) + std::abs(pixel.green - backdrop.green) +
                    std::abs(pixel.blue - backdrop.blue) >
                12;
    }
    EXPECT_EQ(room, 0) << "of " << margin.size() << " points in the margins show something behind the backdrop";
    screen->destroy();
}

TEST_F(DuelResultSeen, AScoreOfATenthStillShowsABar)
{
    show_minigame_background();
    // 25 of the grammar game's 250 points: a tenth of the bar, which has an 8-px fill 10 px inside its 25-px trough,
    // never shorter than 25 px. Drawn as tall as the trough, so short a fill was a round dot.
    const auto screen = scp_create_gui_mg_result(
        7, -120,
        {.p_score = 25,
         .details = DuelResult{.player = {.name = "Mia", .score = 25}, .opponent = {.name = "Sam", .score = 250}}},
        true);
    drive.wait(3s);
    Bitmap seen = shoot("duel_result_tenth_bar.png");
    // The learner's trough, under her column: 250 by 25, its middle 40 px left of the column's.
    Rect trough = Rect::centred(gui_mg_multi_result::column_x(true) - 40, 570, 250, 25);
    // Captures seen and trough by reference, so after both are assigned anew for the next board
    // the same check works on the new picture. The pixel 30 px from the trough's right end serves
    // as the empty one, which needs a score low enough to leave that end unfilled.
    const auto differs = [&](double x, double y) {
        // From the empty part of the trough on the same row, its rim included.
        const Pixel pixel = seen.at(int(x), int(y));
        const Pixel empty = seen.at(int(trough.right() - 30), int(y));
        return std::abs(pixel.red - empty.red) + std::abs(pixel.green - empty.green) +
                   std::abs(pixel.blue - empty.blue) >
               40;
    };
    double middle = trough.centre().y;
    // The fill starts 10 px into the trough and is at least 25 long, so it covers 14, 22 and 30
    // and ends near 35, well before the 45 tested next.
    for (const double x : {trough.x + 14, trough.x + 22, trough.x + 30})
        EXPECT_TRUE(differs(x, middle)) << "the fill runs along the trough's middle at " << x - trough.x;
    EXPECT_FALSE(differs(trough.x + 45, middle)) << "and stops at about a tenth";
    // An 8-px fill reaches 4 px above and below the middle, so 8 px away is trough, which itself
    // reaches 12.5.
    for (const double off : {-8.0, 8.0})
        EXPECT_FALSE(differs(trough.x + 22, middle + off)) << "above and below it lies the trough: a bar, not a dot";
    screen->destroy();
    drive.wait(Frames{2});

    // The memory sequence's board alone: 24 of 240 points, a 20-px fill in the 32-px trough.
    const auto board = scp_create_gui_mg_result(
        4, -120, {.p_score = 24, .details = SequenceResult{.iRound = 1, .picked_rows = {{"cat"}}}});
    drive.wait(3s);
    seen = shoot("sequence_result_tenth_bar.png");
    // From here differs looks at this trough. Its fill reaches 10 px from the middle and the
    // trough 16, so the points 13 px away lie between the two.
    trough = {290, 540, 410, 32};
    middle = trough.centre().y;
    for (const double x : {trough.x + 14, trough.x + 30})
        EXPECT_TRUE(differs(x, middle)) << "the board's fill at " << x - trough.x;
    for (const double off : {-13.0, 13.0})
        EXPECT_FALSE(differs(trough.x + 16, middle + off)) << "the board's bar, not a dot";
    board->destroy();
    drive.wait(Frames{2});

    // Hear-and-say's board has its points and cards, and no bar: where the bar's trough would be, the board is bare.
    const auto bare = scp_create_gui_mg_result(
        12, -120, {.p_score = 24, .details = HearAndSayResult{.d_word = {"cat"}, .spoken_word = {"cat"}}});
    drive.wait(3s);
    seen = shoot("hear_and_say_result.png");
    // Taken 12 px left of where the trough began, on the same row; trough and middle still hold
    // the memory sequence's values.
    const Pixel board_colour = seen.at(int(trough.x) - 12, int(middle));
    // Two of the points lie 2 px inside the trough's ends, so an empty trough would be noticed as
    // well as a filled one.
    for (const double x : {trough.x + 2, trough.x + 14, trough.centre().x, trough.right() - 2}) {
        const Pixel pixel = seen.at(int(x), int(middle));
        EXPECT_LT(std::abs(pixel.red - board_colour.red) + std::abs(pixel.green - board_colour.green) +
                      std::abs(pixel.blue - board_colour.blue),
                  40)
            << "no trough at " << x - trough.x;
    }
    bare->destroy();
}

// Hear-and-say writes a word that was never said as a white "---"; on the light board it is ringed in ink to be
// seen, it is not the red of a word said wrong, and its dashes stand apart as blanks rather than ringed as one chain.
TEST_F(DuelResultSeen, AWordNeverSaidIsARowOfSolidFadedDashes)
{
    show_minigame_background();
    // The first word has an empty spoken_word, so it was never said; the second was said as "dig"
    // for "dog" and is the wrong word the dashes are compared with.
    const auto screen = scp_create_gui_mg_result(
        12, -120, {.p_score = 48, .details = HearAndSayResult{.d_word = {"cat", "dog"}, .spoken_word = {"", "dig"}}});
    drive.wait(3s);
    const Bitmap seen = shoot("hear_and_say_unsaid.png");
    std::vector<Rect> dashes, wrong;
    for (const Label& label : drive.labels()) {
        // Each dash is a label of its own, so one unsaid word gives three.
        if (label.text == "-") dashes.push_back(label.area);
        if (label.text == "dig") wrong.push_back(label.area);
    }
    ASSERT_EQ(dashes.size(), 3u) << drive.dump();
    // In order from left to right, whatever order the labels came in, so that neighbours are
    // compared below.
    std::ranges::sort(dashes, {}, &Rect::x);
    for (std::size_t dash = 1; dash < dashes.size(); ++dash)
        EXPECT_GE(dashes[dash].x - dashes[dash - 1].right(), 4) << "a gap between the rings of dashes " << dash;
    ASSERT_EQ(wrong.size(), 1u) << drive.dump();
    // Counts the pixels of an area by colour; each comparison adds 1 or 0. The faded ink adds up
    // to 119 + 117 + 154 = 390, above the 300 that ends dark ink, so a faded pixel is not taken
    // for ink as well.
    const auto tally = [&](Rect area) {
        struct {
            int red = 0, ink = 0, faded = 0;
        } counts;
        for (int y = int(area.y); y < int(area.bottom()); ++y)
            for (int x = int(area.x); x < int(area.right()); ++x) {
                const Pixel pixel = seen.at(x, y);
                counts.red += pixel.red > 190 && pixel.green < 140 && pixel.blue < 140;
                counts.ink += pixel.red + pixel.green + pixel.blue < 300;
                // The faded ink, 77 75 9A, give or take the smoothing of its edges.
                counts.faded += std::abs(pixel.red - 0x77) < 12 && std::abs(pixel.green - 0x75) < 12 &&
                                std::abs(pixel.blue - 0x9A) < 12;
            }
        return counts;
    };
    for (const Rect& area : dashes) {
        const auto dash = tally(area);
        EXPECT_EQ(dash.red, 0) << "not in the colour of a wrong word";
        EXPECT_EQ(dash.ink, 0) << "no ring of dark ink round a hollow";
        EXPECT_GT(dash.faded, 10) << "a solid dash";
    }
    // Also shows that tally can find red at all, without which the zero for the dashes would prove
    // nothing.
    EXPECT_GT(tally(wrong.front()).red, 20) << "a word said wrong stays red";
    screen->destroy();
}

} // namespace

} // namespace wb
