/*
 * Checks the spelling game's scoring and typing rules on their own, then plays the game through
 * its buttons and keyboard and reads the outcome from the open window's round, the kept scores and
 * the saved levels. A round starts with hear_word, which plays the audio and waits for the text
 * box; letters are typed after that, and Enter or the OK button hands the word in. Tests that
 * switch to a phone set isPC back before they leave.
 */
#include "core/globals.hpp"
#include "drive/virtual_device.hpp"
#include "drive/virtual_speech.hpp"
#include "minigames/speaking/spelling/gui_mg_6.hpp"
#include "minigames/speaking/spelling/spelling_buttons.hpp"
#include "runtime/keyboard.hpp"
#include "support/word_game.hpp"
#include "ui/text_input/screen_keys_face.hpp"

namespace wb {

namespace {

class Spelling : public WordGameTest {
protected:
    /// Plays the next word and waits until it can be typed.
    std::string hear_word()
    {
        // A loop may call this straight after handing a word in: the waits here span the check of
        // the last word and the start of the next.
        drive.until<btn_mg6_play_audio>();
        drive.wait(0.5s);
        drive.tap<btn_mg6_play_audio>();
        drive.until([] { return the<gui_mg_6>().round.tb_ready; }, "the text box");
        drive.wait(0.4s);
        return the<gui_mg_6>().round.typed.word;
    }
};

TEST(SpellingRules, GiveTheWorkedCases)
{
    // Letters are compared place by place without regard to case: three of four agree in FISK,
    // which gives 75, and two of three in CUT, where 66.7 is rounded up to 67. The S of CATS has
    // no partner in "cat" and costs nothing.
    EXPECT_EQ(scp_mg6_accuracy_count("FISK", "fish"), 75);
    EXPECT_EQ(scp_mg6_accuracy_count("CUT", "cat"), 67);
    EXPECT_EQ(scp_mg6_accuracy_count("CATS", "cat"), 100);
    // An empty pool still gives one star and a pool of 60 gives five, the scores that the two
    // whole games below keep as "6-1" and "6-5".
    EXPECT_EQ(spelling_star_reward(0, 0), 1);
    EXPECT_EQ(spelling_star_reward(3, 12), 3);
    EXPECT_EQ(spelling_star_reward(6, 60), 5);
}

TEST(SpellingRules, EveryBlankComesAndGoesWithTheLetterAfterIt)
{
    TypedWord typed{"hot air x"};
    // The blank typed after "o" is dropped, because a T is due there. The blanks before A and X
    // are put in together with those letters, and the z is ignored since the word is already full.
    for (const char* key : {"h", "o", " ", "t", "a", "i", "r", "x", "z"}) typed.type(key);
    EXPECT_EQ(typed.input_txt, "HOT AIR X");
    // One backspace takes the X and the blank before it, so the text never ends in a blank.
    typed.backspace();
    EXPECT_EQ(typed.input_txt, "HOT AIR");
}

TEST_F(Spelling, APerfectGameIsPlayedAgainAndQuit)
{
    // Set before the game opens, so that the check after the last round shows that typing and
    // handing in words leave the clipboard alone.
    drive.device().copied_text = "the learner's own";
    gui_mg_6& game = open<gui_mg_6>(6);
    // A copy, because the ids are compared with the saved levels after this game has been replayed
    // and quit.
    const auto words = game.words;
    EXPECT_EQ(words[0].question_id, game.scheduled_words_list.back().id);
    drive.wait(5s);
    drive.shot("mg6_start.png");
    for (int round = 0; round < 6; ++round) {
        const std::string word = hear_word();
        EXPECT_EQ(drive.speech().spoken.back().text, word);
        drive.type(word);
        drive.wait(0.4s);
        if (round == 0) drive.shot("mg6_typed.png");
        // Even rounds hand the word in with the OK button and odd rounds with Enter, so both ways
        // are covered.
        round % 2 ? drive.key(Key::enter) : drive.tap<btn_gui_yes>();
    }
    drive.until([&] { return game.round.well_done == 1; }, "the praise");
    drive.shot("mg6_right.png");
    // Six words at 10 stars each, with no hint taken and no star lost to the clock.
    EXPECT_EQ(game.star_pool, 60);
    EXPECT_EQ(drive.device().copied_text, "the learner's own");
    reach_result_buttons(drive);
    EXPECT_EQ(the<gui_mg_result>().score.cards, 5);

    play_again();
    hear_word();
    quit_minigame(drive);
    // The second game was quit after one word was heard, so the first game's score stays the only
    // one.
    EXPECT_EQ(kept(), Texts{"6-5"});
    for (const auto& entry : words) EXPECT_EQ(saved_level(4, 6, entry.question_id), 3);
}

TEST_F(Spelling, AWrongWordIsShownAndEarnsNothing)
{
    gui_mg_6& game = open<gui_mg_6>(6);
    game.words[1].picture = {};
    // The round has a word field of its own, the one that hear_word returns, so the longer word
    // has to go into both places.
    game.words[0].word = "hot air balloon";
    game.round.typed.word = game.words[0].word;
    const auto words = game.words;
    for (int round = 0; round < 6; ++round) {
        const std::string word = hear_word();
        // A single wrong letter is enough: "hot air balloon" becomes "qot air balloon", and the
        // round adds nothing to the pool.
        drive.type("q" + word.substr(1));
        drive.key(Key::enter);
        drive.until([&] { return game.round.verdict.has_value(); }, "the verdict");
        if (round == 0) drive.shot("mg6_wrong.png");
        drive.until([&] { return game.round.revealed == char_count(word); }, "the right spelling");
        if (round == 1) drive.shot("mg6_revealed.png");
    }
    reach_result_buttons(drive);
    drive.shot("mg6_result.png");
    EXPECT_EQ(game.star_pool, 0);
    finish_minigame(drive);
    EXPECT_EQ(kept(), Texts{"6-1"});
    for (const auto& entry : words) EXPECT_EQ(saved_level(4, 6, entry.question_id), 1);
}

TEST_F(Spelling, OnlyTheBackKeyAsksToLeave)
{
    // A name typed on an earlier screen leaves its keyboard closed, and a tap may put the keyboard away.
    keyboard().show();
    keyboard().hide();
    gui_mg_6& game = open<gui_mg_6>(6);
    hear_word();
    // The keyboard is hidden directly and not by the back key, so no exit question may open. After
    // the tap and the waits it must be up again and take a letter.
    keyboard().hide();
    drive.wait(1s);
    drive.tap({640, 650});
    drive.wait(1s);
    EXPECT_FALSE(dialog_is_open());
    EXPECT_TRUE(keyboard().is_visible());
    drive.type("a");
    drive.wait(0.2s);
    EXPECT_EQ(game.round.typed.input_txt, "A");
    leave_by_escape();
}

TEST_F(Spelling, HintsAndTimeCostStarsButTheQuestionHoldsTheClock)
{
    gui_mg_6& game = open<gui_mg_6>(6);
    const std::string word = to_upper(hear_word());
    // The first hint is paid for once: the second tap on it leaves the round at 9 of its 10 stars.
    drive.tap<btn_mg6_hint>(1);
    drive.tap<btn_mg6_hint>(1);
    EXPECT_EQ(game.round.potent_star, 9);
    // The second hint types the word's first letter at once and the next one about three seconds
    // later.
    drive.tap<btn_mg6_hint>(2);
    EXPECT_EQ(game.round.typed.input_txt, word.substr(0, 1));
    drive.shot("mg6_middle.png");
    drive.wait(3.1s);
    EXPECT_EQ(game.round.typed.input_txt, word.substr(0, 2));
    drive.key(Key::backspace);
    EXPECT_EQ(game.round.typed.input_txt, word.substr(0, 1));

    drive.key(Key::back);
    const auto dialog = drive.until<p_gui_user_confirm>(1s);
    const int ticks = game.round.ticks;
    drive.type("z");
    drive.wait(5s);
    EXPECT_EQ(game.round.ticks, ticks);
    drive.tap(dialog->btn_no);
    // Half a minute brings the round down to one star. The text still has one letter, so after the
    // backspace the hint types no more.
    drive.wait(30s);
    EXPECT_EQ(game.round.typed.input_txt, word.substr(0, 1));
    EXPECT_EQ(game.round.potent_star, 1);

    global().isPC = false;
    drive.key(Key::back);
    drive.wait(0.5s);
    EXPECT_FALSE(dialog_is_open()) << "on a phone the key only closes the keyboard";
    global().isPC = true;
    leave_by_escape();
    EXPECT_EQ(kept(), Texts{});
}

// A phone's keys cover the foot of the screen while she types: the word's cells and its OK button stand above them,
// where she sees what her taps on the keys type and can reach OK.
TEST_F(Spelling, OnAPhoneTheWordAndItsOkStandAboveTheKeysSheTypesOn)
{
    global().isPC = false;
    keyboard().draw_keys_with(draw_screen_keys);
    gui_mg_6& game = open<gui_mg_6>(6);
    const std::string word = hear_word();
    const ScreenKeys* keys = keyboard().drawn_keys();
    ASSERT_NE(keys, nullptr);
    const double keys_top = ScreenKeys::area().y;
    EXPECT_LE(gui_mg_6::layout().text_box.bottom(), keys_top);
    // The keys carry small letters while the typed text is kept in capitals, hence the change of
    // case here and in the check after the loop.
    for (const std::string& letter : characters(to_lower(word))) {
        const auto key = std::ranges::find(keys->keys(), letter, &ScreenKey::label);
        if (key == keys->keys().end()) continue; // A blank comes by itself.
        drive.tap(key->area.centre());
    }
    EXPECT_EQ(game.round.typed.input_txt, to_upper(word));
    const auto ok = drive.until<btn_gui_yes>(1s);
    EXPECT_LE(drive.box(*ok).bottom(), keys_top);
    drive.tap(ok);
    drive.step();
    // While the word is checked the keys stay where they were, so that the board above them does not stand over an
    // empty half, and a tap on them types nothing; they go when the next word is shown.
    ASSERT_TRUE(game.round.is_checking);
    ASSERT_NE(keyboard().drawn_keys(), nullptr);
    drive.tap(keys->keys().front().area.centre());
    drive.until([&] { return game.round.verdict.has_value(); }, "the check");
    EXPECT_TRUE(*game.round.verdict);
    EXPECT_EQ(game.round.typed.input_txt, to_upper(word));
    EXPECT_NE(keyboard().drawn_keys(), nullptr);
    drive.until([&] { return game.mg_state == gui_mg_6::State::introduction; }, "the next word", 10s);
    drive.step();
    EXPECT_EQ(keyboard().drawn_keys(), nullptr);
    // The keyboard and the phone setting are shared with the tests that follow, so both are put
    // back.
    global().isPC = true;
    keyboard().draw_keys_with({});
    leave_by_escape();
}

} // namespace

} // namespace wb
