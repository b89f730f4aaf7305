/*
 * Plays the tap-and-say card game through a simulated learner, who opens a card, speaks and waits
 * for the card's verdict. The fixture's helpers build on one another: start opens the game,
 * openable waits for a card, open_and_wait taps it and waits out the round, and say sets the
 * phrase before doing so. Right and wrong readings, a silent recogniser, a lacking microphone and
 * an escape in mid-card are played, then the score, answers, saved levels and kept results are
 * compared.
 */
#include "drive/virtual_speech.hpp"
#include "minigames/cards/board/btn_image_object.hpp"
#include "minigames/cards/tap_and_say/gui_mg_5.hpp"
#include "server/telemetry/analytics.hpp"
#include "speech/_STT.hpp"
#include "support/layout.hpp"
#include "support/word_game.hpp"
#include "ui/dialogs/dialog_guard.hpp"

namespace wb {

namespace {

class TapAndSay : public WordGameTest {
protected:
    gui_mg_5& start()
    {
        gui_mg_5& game = open<gui_mg_5>(5);
        drive.until([&] { return game.solo_button && game.solo_button->can_click; }, "the solo button");
        drive.tap(game.solo_button);
        return game;
    }

    /// Waits until the card can be opened.
    Ref<btn_image_object> openable(int slot)
    {
        const gui_mg_5& game = the<gui_mg_5>();
        drive.until(
            [&] {
                // The size is tested first, so the index below is valid even while the list is
                // still filling. A stopped clock or an open card means that the last round has not
                // ended yet.
                if (std::ssize(game.image_objects_list) <= slot || !game.elapse_time || game.card_opened) return false;
                const auto card = game.image_objects_list[slot];
                return card->can_click && !card->sequence_playing;
            },
            "a card to open", 20s);
        return game.image_objects_list[slot];
    }

    /// Opens the card and waits for its verdict.
    void open_and_wait(int slot)
    {
        const gui_mg_5& game = the<gui_mg_5>();
        const auto card = openable(slot);
        // Both numbers are read before the tap because the waits below look for a change from
        // them. Read after it, a quick verdict would already be included and the wait would run
        // out.
        const int attempts = card->attemps_used;
        const int round = game.iRound;
        drive.tap(card);
        EXPECT_TRUE(game.card_opened);
        EXPECT_FALSE(game.elapse_time) << "the clock waits for the recogniser";
        drive.until([&] { return card->attemps_used > attempts; }, "the verdict", 30s);
        // The last card has no next round to wait for, so leaving the playing state ends the wait
        // as well.
        drive.until([&] { return game.iRound > round || game.gameplay_state != p_card_game::playing; },
                    "the next round");
    }

    void say(int slot, const std::string& said)
    {
        drive.speech().say(said);
        open_and_wait(slot);
    }
};

TEST_F(TapAndSay, SixCardsSaidRightWithRealAudioScoreAllAndArePlayedAgain)
{
    gui_mg_5& game = start();
    drive.wait(1s);
    EXPECT_EQ(game.clock_text(), "01:30");
    drive.wait(1s);
    drive.shot("mg5_start.png");
    // Taken now because the words are still needed after play_again and quit_minigame, when the
    // first game may be gone.
    const auto words = game.words;
    // Half the cards in the game's own voice, half in another.
    for (int slot = 0; slot < 6; ++slot) {
        const auto card = openable(slot);
        say_recorded(card->word, slot < 3 ? 0 : 1);
        open_and_wait(slot);
        ASSERT_EQ(card->button_collor, btn_image_object::right) << card->word;
        if (slot == 2) drive.shot("mg5_middle.png");
    }
    drive.until<gui_mg_result>(5s);
    // Six cards right at the first try give 240, which is 40 a card; the next test gets 40 for its
    // single right card.
    EXPECT_EQ(game.p_score, 240);
    EXPECT_EQ(game.users_answers_booleans, std::vector<int>(6, 1));
    EXPECT_LT(game.iTime, gui_mg_5::clock_seconds);
    reach_result_buttons(drive);
    drive.shot("mg5_won.png");
    EXPECT_EQ(times_reported("MG5STTTrue"), 6);

    play_again();
    quit_minigame(drive);
    // An entry is the game's number, a dash and its result. The second play is quit, so it adds no
    // entry.
    EXPECT_EQ(kept(), Texts{"5-5"});
    for (const auto& word : words) EXPECT_EQ(saved_level(4, 5, word.question_id), 3) << word.word;
}

TEST_F(TapAndSay, WrongAnswersGreyACardTheClockEndsThePlayAndTheReviewOnlyColours)
{
    gui_mg_5& game = start();
    const int right_id = openable(0)->question_id;
    say(0, openable(0)->word);
    say(1, "banana split");
    const auto twice_wrong = game.image_objects_list[1];
    EXPECT_EQ(twice_wrong->button_collor, btn_image_object::wrong);
    EXPECT_EQ(twice_wrong->show_image, false) << "a wrong card closes again";
    say(1, "");
    EXPECT_TRUE(twice_wrong->is_grey());
    // Card 1 is recorded only once its second miss has used it up, so with card 0 there are two
    // answers.
    EXPECT_EQ(game.users_answers.size(), 2u);
    EXPECT_EQ(game.road_to_end, 2);
    drive.wait(2.5s);
    drive.shot("mg5_middle_wrong.png");
    drive.tap(twice_wrong);
    EXPECT_FALSE(game.card_opened) << "a card whose attempts are used refuses taps";

    // A recogniser that never answers leaves the card missed, not the round held.
    const auto silent = openable(2);
    drive.tap(silent);
    drive.until([] { return stt_is_collecting(); }, "the listening");
    the<_STT>().hear(SpeechStatus::SpeechEnd, "");
    the<_STT>().bind(the<_STT>().binding); // The recogniser drops the answer without a word.
    drive.until([&] { return silent->attemps_used == 1; }, "the missed card", 25s);

    // The clock starts at 01:30, so 100 seconds outlast whatever is left of it.
    drive.until<gui_mg_result>(100s);
    // Cards 3 to 5 were never opened, yet the end of the clock records them too, which makes six.
    EXPECT_EQ(game.users_answers.size(), 6u);
    EXPECT_EQ(game.p_score, 40);
    reach_result_buttons(drive);
    drive.shot("mg5_result.png");

    drive.tap(game.b_review);
    drive.until([&] { return game.review && game.b_close_review_word; }, "the review");
    drive.wait(1s);
    // The cards move up to make room for the back button, and the table grows up with them.
    for (const auto& card : game.image_objects_list) EXPECT_TRUE(within(drive.box(*card), game.table())) << card->word;
    EXPECT_TRUE(within(drive.box(*game.b_close_review_word), interface_view));
    const auto practised = game.image_objects_list[3];
    const int practised_id = practised->question_id;
    drive.speech().say(practised->word);
    drive.tap(practised);
    drive.until([&] { return practised->button_collor == btn_image_object::right; }, "the green button", 10s);
    drive.wait(0.5s);
    drive.speech().say("no");
    drive.tap(game.image_objects_list[4]);
    drive.until([&] { return game.image_objects_list[4]->button_collor == btn_image_object::wrong; }, "red", 10s);
    drive.shot("mg5_review.png");
    EXPECT_EQ(game.p_score, 40);
    EXPECT_EQ(game.users_answers.size(), 6u);
    drive.tap(game.b_close_review_word);
    drive.until([&] { return !game.review && game.b_review; }, "the result again");
    drive.wait(1s);
    drive.shot("mg5_after_review.png");
    finish_minigame(drive);
    EXPECT_EQ(kept(), Texts{"5-1"});
    EXPECT_EQ(saved_level(4, 5, right_id), 3);
    // Card 3 was said right in the review alone. Its level stays at 2, while card 0, right during
    // play, stands at 3.
    EXPECT_EQ(saved_level(4, 5, practised_id), 2);
}

TEST_F(TapAndSay, WithoutAMicrophoneItSaysSoOnceAndTheCloseButtonLeaves)
{
    drive.speech().has_microphone = false;
    gui_mg_5& game = start();
    const auto notice = drive.until<p_gui_user_confirm>(3s);
    drive.until_text("This game needs one to hear you.");
    drive.wait(1.5s);
    drive.shot("mg5_no_microphone.png");
    drive.tap(notice->btn_yes);
    drive.gone<p_gui_user_confirm>();
    // The cards still become ready without a microphone, but a tap then opens nothing and brings
    // no second notice.
    const auto card = openable(0);
    drive.tap(card);
    drive.wait(1s);
    EXPECT_FALSE(game.card_opened);
    EXPECT_FALSE(dialog_is_open()) << "the learner was told once";
    EXPECT_TRUE(openable(1)->can_click);
    quit_minigame(drive);
    EXPECT_EQ(kept(), Texts{});
}

TEST_F(TapAndSay, EscapeLeavesWhileACardListens)
{
    start();
    drive.tap(openable(0));
    leave_by_escape();
    EXPECT_EQ(kept(), Texts{});
}

} // namespace

} // namespace wb
