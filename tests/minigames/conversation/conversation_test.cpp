/*
 * Plays conversation games through a simulated learner who replies in three ways: by picking a
 * reply, by building it from word tiles or by saying it aloud. TalkTest holds the shared steps and
 * is laid over two fixtures, one of them with a server. A typical test opens a game, waits in
 * reach_square, holds its talks and moves on through reach_results. The helpers look up the
 * current balloon again through reply_balloon, because chat screens come and go during a game.
 * Results are read from the game, the results screen, the saved levels and the kept scores.
 */
#include "accounts/account_record.hpp"
#include "accounts/registry.hpp"
#include "core/globals.hpp"
#include "drive/virtual_speech.hpp"
#include "local_server/database.hpp"
#include "minigames/conversation/answer_chips.hpp"
#include "minigames/conversation/conversation_buttons.hpp"
#include "minigames/conversation/conversation_game.hpp"
#include "minigames/conversation/mg_11_chat_screen.hpp"
#include "minigames/conversation/mg_11_convo_baloon.hpp"
#include "minigames/conversation/mg_11_results_screen.hpp"
#include "minigames/conversation/townspeople.hpp"
#include "minigames/framework/selection/gui_mg_icon.hpp"
#include "rewards/fwd.hpp"
#include "support/online.hpp"
#include "support/word_game.hpp"

namespace wb {

namespace {

/// The ways of a learner through the talks, on any kind of town.
template <class Town>
class TalkTest : public Town {
protected:
    // The base depends on the template parameter, so its members are not found by their bare name
    // here. This reference lets the helpers below write drive without naming Town each time.
    Driver& drive = Town::drive;

    /// The first game tells that the townspeople cannot be heard while labels are not read aloud; ticked, that
    /// is said once only. A learner reads them aloud until she switches it off, as these have.
    void dismiss_voice_notice()
    {
        const auto dialog = drive.until<p_gui_user_confirm>(3s);
        drive.wait(1.4s);
        drive.tap(dialog->btn_yes);
        drive.gone<p_gui_user_confirm>();
    }

    /// Waits until everyone has arrived on the square and can be tapped.
    void reach_square(const p_conversation_game& game)
    {
        drive.until(
            [&] {
                // People are added over time, so the count is compared before their state is
                // looked at. Someone already befriended or failed counts as ready, which lets this
                // be called with talks behind it.
                if (std::ssize(game.people_obj_array) < game.people) return false;
                return std::ranges::all_of(game.people_obj_array, [](const auto& person) {
                    return person && (person->clickable || person->already_clicked || person->failed);
                });
            },
            "the townspeople", 20s);
        drive.wait(0.5s);
    }

    Ref<mg_11_convo_baloon> reply_balloon() const
    {
        // Gives an empty Ref when no chat screen is open or when the screen has no balloon yet.
        // Code that polls during a talk has to test for that before using the result.
        const auto chat = first<mg_11_chat_screen>();
        return chat ? chat->player_baloon : Ref<mg_11_convo_baloon>();
    }

    Ref<clickable_text> option(int index) const
    {
        // Looks through the chips on screen for one that belongs to the current balloon, has this
        // index and takes taps. Chips with another owner are passed over, and an empty result
        // means not ready yet, which is what reach_options polls for.
        const auto balloon = reply_balloon();
        for (clickable_text* chip : all<clickable_text>())
            if (balloon && chip->owner == Ref<>(balloon) && chip->choice_index == index && chip->clickable &&
                chip->can_click)
                return chip->self();
        return {};
    }

    /// Waits for the four replies of the turn, ready to be tapped, and tells the right one.
    int reach_options()
    {
        drive.until(
            [&] {
                const auto balloon = reply_balloon();
                if (!balloon) return false;
                for (int i = 0; i < 4; ++i)
                    if (!option(i)) return false;
                return true;
            },
            "the replies", 10s);
        drive.wait(0.3s);
        // Read after the wait, when the balloon is known to exist with its four replies ready. The
        // index refers to this turn, so it must be fetched again for the next one.
        return reply_balloon()->exchange.correct;
    }

    /// Taps the person and answers every turn: first `wrong_taps` wrong replies, then the right one. With three wrong
    /// ones the talk ends there.
    void talk(const Ref<mg_11_character>& person, int wrong_taps = 0, bool shoot = false)
    {
        drive.tap(person);
        drive.until<mg_11_chat_screen>(2s);
        // The limit of five keeps a talk that fails to close from looping on. In that case the
        // wait for the chat screen to go, after the loop, reports it.
        for (int turn = 0; turn < 5 && exists<mg_11_chat_screen>(); ++turn) {
            const int right = reach_options();
            if (shoot && turn == 1) drive.shot("mg11_middle.png");
            for (int miss = 0; miss < wrong_taps && exists<mg_11_chat_screen>(); ++miss) {
                // Steps round the four replies starting after the right one. With right at 2, the
                // misses tap 3, 0 and 1, so up to three misses never hit the right reply.
                drive.tap(option((right + 1 + miss) % 4));
                drive.wait(0.8s);
                // A miss that leaves the talk open needs the replies to be ready again before the
                // next tap. After the third miss the screen is gone, and waiting for replies would
                // run into the time limit.
                if (exists<mg_11_chat_screen>()) reach_options();
            }
            if (!exists<mg_11_chat_screen>()) break;
            drive.tap(option(right));
            drive.wait(1.4s);
        }
        drive.gone<mg_11_chat_screen>(3s);
        drive.wait(1.2s); // The outcome comes a moment later.
        drive.gone<mg_11_made_new_friend>(6s);
    }

    /// The tiles of the reply, once they are all in the pool.
    std::vector<Ref<clickable_text>> reach_tiles()
    {
        drive.until(
            [&] {
                const auto balloon = reply_balloon();
                // The test for more than zero words matters before the reply is built: no tiles
                // and no words would otherwise count as complete.
                return balloon && balloon->nr_of_words > 0 && std::ssize(balloon->tiles) == balloon->nr_of_words &&
                       std::ranges::all_of(balloon->tiles, [](const auto& tile) { return tile && tile->clickable; });
            },
            "the tiles", 10s);
        drive.wait(0.4s);
        return reply_balloon()->tiles;
    }

    /// A tile of the pool with the slot's word.
    Ref<clickable_text> tile_for(int slot)
    {
        const auto balloon = reply_balloon();
        // Goes by the text the slot expects, not by a fixed tile, so when a word occurs twice
        // either free copy will do. Tiles already in a slot are passed over. The result is empty
        // if no free tile fits.
        for (const auto& tile : balloon->tiles)
            if (tile && !tile->is_in_place_holder && tile->text == balloon->top_place_holders[slot]->correct_word)
                return tile;
        return {};
    }

    /// Builds each turn's reply, tapping or dragging the tiles, until the talk is over.
    void build_talk(const Ref<mg_11_character>& person, bool drag)
    {
        drive.tap(person);
        drive.until<mg_11_chat_screen>(2s);
        for (int turn = 0; turn < 5 && exists<mg_11_chat_screen>(); ++turn) {
            reach_tiles();
            // Read after reach_tiles, when the word count of this turn is settled. The number
            // differs from reply to reply.
            const int words = reply_balloon()->nr_of_words;
            for (int slot = 0; slot < words; ++slot) {
                const auto tile = tile_for(slot);
                // A failed ASSERT returns from this helper only, and the calling test goes on.
                // That is also why the helper has to return void.
                ASSERT_TRUE(tile) << "slot " << slot;
                // A drag names its slot, a tap does not: a tapped tile lands in the first free
                // slot. The loop therefore goes through the slots from left to right, so that both
                // ways give the same sentence.
                if (drag)
                    drive.drag(tile->position(), reply_balloon()->top_place_holders[slot]->centre());
                else
                    drive.tap(tile);
                drive.wait(0.3s);
            }
            drive.wait(1.4s);
        }
        drive.gone<mg_11_chat_screen>(3s);
        drive.wait(1.2s); // The outcome comes a moment later.
        drive.gone<mg_11_made_new_friend>(6s);
    }

    /// The square's first townsperson's talk, with the first turn's right reply picked.
    void pick_first_reply(p_conversation_game& game)
    {
        reach_square(game);
        drive.tap(game.people_obj_array[0]);
        drive.until<mg_11_chat_screen>(2s);
        // The inner call waits until the replies can be tapped and gives the right index; only
        // then does option look for the chip.
        drive.tap(option(reach_options()));
    }

    /// Says each turn's reply, or something else three times.
    void say_talk(const Ref<mg_11_character>& person, bool right)
    {
        drive.tap(person);
        drive.until<mg_11_chat_screen>(2s);
        // There is no turn limit here. A right reply moves the talk on and wrong ones use up its
        // attempts, so either way the chat screen closes in the end.
        while (exists<mg_11_chat_screen>()) {
            // After a reply that was not heard right, the picked one stays for another try.
            if (!reply_balloon()->speak_button || !reply_balloon()->speak_button->enabled) {
                drive.tap(option(reach_options()));
                drive.wait(0.6s);
            }
            // This refers into the balloon, so it is used only up to the tap and bound afresh on
            // each pass. The phrase has to be set before the speaker is tapped.
            const Exchange& turn = reply_balloon()->exchange;
            drive.speech().say(right ? turn.options[turn.correct] : "a yellow submarine");
            drive.tap(reply_balloon()->speak_button);
            drive.wait(2s);
        }
        drive.wait(1.2s);
        drive.gone<mg_11_made_new_friend>(6s);
    }

    /// Turns the reward cards, if there are any, and waits for the results screen's buttons.
    void reach_results()
    {
        drive.until<mg_11_results_screen>(10s);
        drive.wait(3s);
        // The number of cards is not known here, so the centre is tapped while one exists, at most
        // 20 times. If cards remain after that, the wait below fails.
        for (int tap = 0; tap < 20 && exists<gui_card_reward>(); ++tap) {
            drive.tap(screen_centre);
            drive.wait(0.5s);
        }
        drive.gone<gui_card_reward>(10s);
        // The results screen exists before its buttons do; until then the pointer to the finish
        // button is null.
        drive.until([] { return the<mg_11_results_screen>()._btn_finish.get() != nullptr; }, "the buttons");
        drive.wait(1s);
    }

    void finish_minigame_from_results()
    {
        drive.tap(the<mg_11_results_screen>()._btn_finish);
        drive.until<gui_mg_icon>();
        drive.wait(0.5s);
    }

    /// Befriends the first `friends` people and fails the others.
    void play(p_conversation_game& game, int friends)
    {
        reach_square(game);
        const auto people = game.people_obj_array;
        // With friends at 4, people 0 to 3 get no wrong replies and people 4 and 5 get three,
        // which ends their talk. A picture is taken during the first talk only.
        for (int i = 0; i < std::ssize(people); ++i) talk(people[i], i < friends ? 0 : 3, i == 0);
    }
};

using Conversation = TalkTest<WordGameTest>;

TEST_F(Conversation, SixFriendsMakeFiveStarsAndTheGameIsPlayedAgainAndQuit)
{
    global().button_speak = false;
    gui_mg_11& game = open<gui_mg_11>(11);
    ASSERT_EQ(game.people, 6);
    // Kept for the level checks at the end, after the replay has done away with this game.
    const auto questions = game.question_list;
    dismiss_voice_notice();
    EXPECT_FALSE(the<_player>().b_show_conversation_voice_notif);
    drive.wait(2.5s);
    drive.shot("mg11_start.png");
    const mg_11_header& header = the<mg_11_header>();
    const auto labels = drive.labels();
    const auto name = std::ranges::find(labels, header.s_category_name_for_draw, &Label::text);
    ASSERT_NE(name, labels.end());
    EXPECT_GE(name->area.y, header.frame().bottom()) << "the category's name stands clear below the square's rim";
    play(game, 6);
    reach_results();
    drive.shot("mg11_result.png");
    const mg_11_results_screen& results = the<mg_11_results_screen>();
    EXPECT_EQ(results.star_won, 5);
    EXPECT_EQ(results.score_in_percentage, "100");
    // One entry is added for each finished talk, in the order they were held: 1 for a friend, 0
    // for a failure.
    EXPECT_EQ(game.people_talked_to_array, std::vector<int>(6, 1));
    EXPECT_TRUE(current_account().prompts.has_played(11));

    // This handle does not keep the game alive. It turns empty when the game is destroyed, and the
    // wait below relies on that to know that the replay has replaced it.
    const Ref<gui_mg_11> first_game = game.self();
    drive.tap(results._btn_replay);
    drive.until([&] { return !first_game; }, "the end of the first game");
    reach_minigame(drive);
    quit_minigame(drive);
    // A single entry, since the replayed game is quit before it has a result.
    EXPECT_EQ(kept(), Texts{"11-5"});
    for (const int question_id : questions) EXPECT_EQ(saved_level(11, 11, question_id), 3);
}

TEST_F(Conversation, OneFriendGivesNoStarsAndTheReviewGoesThroughAnyTalk)
{
    change_current_account([](AccountRecord& record) { record.prompts.played[11] = true; });
    the<_player>().b_show_conversation_voice_notif = false;
    gui_mg_11& game = open<gui_mg_11>(11);
    const auto questions = game.question_list;
    reach_square(game);
    const auto people = game.people_obj_array;
    // Two misses are made in each turn and the talk still succeeds, so the attempts must be filled
    // up again from turn to turn.
    talk(people[0], 2);
    EXPECT_TRUE(people[0]->already_clicked) << "two wrong replies leave one attempt";
    for (int i = 1; i < std::ssize(people); ++i) {
        talk(people[i], 3);
        EXPECT_TRUE(people[i]->failed);
        EXPECT_FALSE(people[i]->clickable && !people[i]->failed);
    }
    EXPECT_EQ(game.people_talked_to_array, (std::vector<int>{1, 0, 0, 0, 0, 0}));
    reach_results();
    mg_11_results_screen& results = the<mg_11_results_screen>();
    EXPECT_EQ(results.star_won, 0);
    // One friend of six is 16.7 percent, rounded to 17 and padded to three digits.
    EXPECT_EQ(results.score_in_percentage, "017");
    drive.shot("mg11_poor_result.png");
    EXPECT_TRUE(drive.shows("?"));

    drive.tap(results._btn_review);
    drive.until([&] { return results.elements_array.size() == 4; }, "the replies of the first turn", 3s);
    drive.wait(1s);
    drive.shot("mg11_review.png");
    const auto right = [&] {
        return std::ranges::count_if(results.elements_array, [](const auto& chip) { return chip && chip->blinking; });
    };
    // The right reply is the one that blinks, so exactly one of the four may do so.
    EXPECT_EQ(right(), 1);
    // On the first turn the back arrow changes nothing: the index stays at 0 and does not wrap
    // round or go below it.
    drive.tap(results._btn_review_previous);
    EXPECT_EQ(results.curr_sub_convo_index, 0);
    drive.tap(results._btn_review_next);
    drive.until([&] { return results.elements_array.size() == 4; }, "the replies of the second turn", 3s);
    drive.wait(1s);
    drive.shot("mg11_review_line.png");
    // The page arrows stand either side of the person's line, clear of it, of the replies and of the people.
    const Rect line = results.line_panel();
    const Rect before = drive.box(*results._btn_review_previous);
    const Rect after = drive.box(*results._btn_review_next);
    EXPECT_LT(before.right(), line.x);
    EXPECT_GT(after.x, line.right());
    for (const Rect& arrow : {before, after}) {
        EXPECT_LT(line.y, arrow.centre().y);
        EXPECT_GT(line.bottom(), arrow.centre().y);
        EXPECT_FALSE(arrow.overlaps(results.review_panel()));
        EXPECT_FALSE(arrow.overlaps(results.figure_box()));
        for (const auto& tile : results.characters) EXPECT_FALSE(arrow.overlaps(drive.box(*tile)));
    }
    // The review stands at index 1 here, so three more steps bring it to 4, the last of five
    // turns.
    for (int turn = 2; turn < 5; ++turn) {
        drive.tap(results._btn_review_next);
        drive.wait(0.2s);
    }
    EXPECT_EQ(results.curr_sub_convo_index, 4);
    drive.tap(results._btn_review_next);
    EXPECT_EQ(results.curr_sub_convo_index, 4) << "the last turn stays";
    // One the review has not picked already, at random: a tap on the picked one does nothing.
    const auto unmet =
        std::ranges::find_if(results.characters, [](const auto& tile) { return tile->disabled && !tile->selected; });
    drive.tap(*unmet);
    EXPECT_EQ(results.rw_selected_char, *unmet);
    // Choosing another person starts their talk from its first turn, wherever the last one was
    // left.
    EXPECT_EQ(results.curr_sub_convo_index, 0);
    // Short on purpose: the replies of the new person are still being added when the back button
    // is tapped, which is the case checked below.
    drive.wait(0.4s);
    drive.tap(results._btn_review_back);
    drive.wait(1s);
    EXPECT_TRUE(results.elements_array.empty()) << "replies still to come are cancelled";
    EXPECT_FALSE(results.viewing_details);

    drive.until([&] { return results._btn_finish.get() != nullptr; }, "the finish button");
    drive.wait(1s);
    drive.tap(results._btn_finish);
    drive.until<gui_mg_icon>();
    drive.wait(0.5s);
    EXPECT_EQ(kept(), Texts{}) << "no stars, nothing to post";
    EXPECT_EQ(saved_level(11, 11, questions[0]), 3);
    // Failed talks bring their questions down to 1 and the befriended one stands at 3. A question
    // that was not finished stays at 2, as the test of leaving a talk shows.
    for (std::size_t i = 1; i < questions.size(); ++i) EXPECT_EQ(saved_level(11, 11, questions[i]), 1);
}

TEST_F(Conversation, BackLeavesATalkUncountedAndEscapeLeavesTheGame)
{
    the<_player>().b_show_conversation_voice_notif = false;
    gui_mg_11& game = open<gui_mg_11>(11);
    const auto questions = game.question_list;
    reach_square(game);
    const auto person = game.people_obj_array[2];
    drive.tap(person);
    drive.until<mg_11_chat_screen>(2s);
    // Person 2 is talking, so this tap on person 3 must not open a second chat screen.
    drive.tap(game.people_obj_array[3]);
    EXPECT_EQ(count<mg_11_chat_screen>(), 1) << "the square takes no taps during a talk";
    drive.tap(option(reach_options()));
    drive.wait(1.5s);
    EXPECT_EQ(the<mg_11_chat_screen>().round_index, 1);

    drive.tap(the<mg_11_chat_screen>().b_convo_back);
    // The question is answered twice: No has to leave the talk as it was, and Yes has to close it
    // without counting it.
    auto dialog = drive.until<p_gui_user_confirm>(2s);
    drive.wait(1.4s);
    drive.tap(dialog->btn_no);
    drive.gone<p_gui_user_confirm>();
    EXPECT_TRUE(exists<mg_11_chat_screen>());
    drive.tap(the<mg_11_chat_screen>().b_convo_back);
    dialog = drive.until<p_gui_user_confirm>(2s);
    drive.wait(1.4s);
    drive.tap(dialog->btn_yes);
    drive.gone<mg_11_chat_screen>(2s);
    drive.wait(1s);
    EXPECT_FALSE(person->already_clicked || person->failed);
    // An abandoned talk adds neither a 1 nor a 0, so the person can be talked to again.
    EXPECT_TRUE(game.people_talked_to_array.empty());

    drive.tap(person);
    drive.until<mg_11_chat_screen>(2s);
    EXPECT_EQ(the<mg_11_chat_screen>().round_index, 0) << "the talk starts again";
    reach_options();
    leave_by_escape();
    EXPECT_EQ(kept(), Texts{});
    for (const int question_id : questions) EXPECT_EQ(saved_level(11, 11, question_id), 2);
}

TEST_F(Conversation, RepliesMadeWhileTheLeaveQuestionIsOpenCanBeTappedOnceItGoes)
{
    the<_player>().b_show_conversation_voice_notif = false;
    pick_first_reply(open<gui_mg_11>(11));
    drive.wait(0.1s);
    drive.tap(the<mg_11_chat_screen>().b_convo_back); // Before the next turn's replies are made.
    const auto dialog = drive.until<p_gui_user_confirm>(2s);
    drive.wait(1.4s);
    drive.until(
        [&] {
            // Counts the chips directly instead of through option, which also asks that a chip can
            // be tapped. That is the very thing the open question prevents, so option would find
            // none of the four.
            return std::ranges::count_if(all<clickable_text>(), [&](const clickable_text* chip) {
                       return chip->owner == Ref<>(reply_balloon()) && chip->choice_index >= 0;
                   }) == 4;
        },
        "the replies made under the question", 4s);
    EXPECT_FALSE(option(0) || option(1) || option(2) || option(3)) << "nothing is tapped through the question";
    drive.tap(dialog->btn_no);
    drive.gone<p_gui_user_confirm>();
    drive.tap(option(reach_options()));
    drive.wait(1.5s);
    // One reply was picked before the question and one after it, so the talk stands at its third
    // turn.
    EXPECT_EQ(the<mg_11_chat_screen>().round_index, 2);
    quit_minigame(drive);
}

TEST_F(Conversation, ATalkWhoseRecordIsMissingCanOnlyBeLeft)
{
    the<_player>().b_show_conversation_voice_notif = false;
    gui_mg_11& game = open<gui_mg_11>(11);
    reach_square(game);
    const auto person = game.people_obj_array[0];
    // Changed before the tap, because the chat screen looks up its talk by this id and must find
    // nothing.
    person->convo_id = 999999;
    drive.tap(person);
    drive.until<mg_11_chat_screen>(2s);
    drive.wait(2s);
    // Without a record no balloon is made, so helpers such as reach_options, which wait for one,
    // cannot be used in this test.
    EXPECT_FALSE(the<mg_11_chat_screen>().player_baloon);
    EXPECT_FALSE(exists<clickable_text>());
    drive.tap(the<mg_11_chat_screen>().b_convo_back);
    const auto dialog = drive.until<p_gui_user_confirm>(2s);
    drive.wait(1.4s);
    drive.tap(dialog->btn_yes);
    drive.gone<mg_11_chat_screen>(2s);
    drive.wait(1s);
    EXPECT_TRUE(person->clickable);
    quit_minigame(drive);
}

TEST_F(Conversation, RepliesAreBuiltFromTilesByTappingAndByDragging)
{
    the<_player>().b_show_conversation_voice_notif = false;
    gui_mg_14& game = open<gui_mg_14>(14);
    reach_square(game);
    const auto people = game.people_obj_array;
    drive.tap(people[0]);
    drive.until<mg_11_chat_screen>(2s);
    reach_tiles();
    drive.shot("mg14_start.png");
    EXPECT_EQ(reply_balloon()->hint_buttons.size(), 3u);

    // Two tiles swapped: both are marked at once, and go home when the last slot is filled.
    const int words = reply_balloon()->nr_of_words;
    // The steps below need two words to swap and at least one more that is placed right.
    ASSERT_GE(words, 3);
    // The second word is tapped first and lands in slot 0, so it is marked at once. The first word
    // then goes to slot 1, which leaves both in the wrong place.
    drive.tap(tile_for(1));
    drive.wait(0.3s);
    const auto misplaced = reply_balloon()->top_place_holders[0]->picked_clickable_text;
    EXPECT_TRUE(misplaced->misplaced);
    drive.tap(tile_for(0));
    drive.wait(0.3s);
    // The remaining words go to their own slots. Filling the last one has the whole reply judged,
    // which costs one attempt, from 3 down to 2, although two tiles were wrong.
    for (int slot = 2; slot < words; ++slot) {
        drive.tap(tile_for(slot));
        drive.wait(0.3s);
    }
    drive.wait(0.5s);
    EXPECT_EQ(the<mg_11_chat_screen>().attemps, 2);
    EXPECT_FALSE(reply_balloon()->top_place_holders[0]->picked_clickable_text);
    EXPECT_TRUE(reply_balloon()->top_place_holders[2]->picked_clickable_text) << "a tile in its place stays";
    // The hint points a hand at the tile for the first empty slot, which is slot 0 now that the
    // swapped tiles have gone home.
    drive.tap(reply_balloon()->hint_buttons[0]);
    drive.wait(0.3s);
    EXPECT_TRUE(tile_for(0)->draw_hand);
    drive.shot("mg14_middle.png");
    // Only slots 0 and 1 are empty, so these two taps complete the reply. The next turn then
    // starts with its attempts back at 3.
    drive.tap(tile_for(0));
    drive.wait(0.3s);
    drive.tap(tile_for(1));
    drive.wait(1.6s);
    EXPECT_EQ(the<mg_11_chat_screen>().round_index, 1);
    EXPECT_EQ(the<mg_11_chat_screen>().attemps, 3);

    // A tile dragged over no slot goes home; the reset button sends all home.
    reach_tiles();
    const auto tile = tile_for(0);
    // Remembered before the drag, since the tile has to come back to exactly this spot.
    const Vec2 home = tile->position();
    drive.drag(home, {640, 120});
    drive.wait(0.4s);
    EXPECT_EQ(tile->position(), home);
    drive.tap(tile_for(0));
    drive.wait(0.3s);
    // The tile sits in slot 0 after the tap, so this checks that the button takes out even a tile
    // that is in its right place.
    drive.tap(reply_balloon()->reset_sentence_button);
    drive.wait(0.5s);
    EXPECT_FALSE(tile->is_in_place_holder);
    quit_minigame(drive);
}

TEST_F(Conversation, AGameOfBuiltRepliesByDraggingAndTapping)
{
    the<_player>().b_show_conversation_voice_notif = false;
    gui_mg_14& game = open<gui_mg_14>(14);
    reach_square(game);
    build_talk(game.people_obj_array[0], true);
    EXPECT_TRUE(game.people_obj_array[0]->already_clicked);
    build_talk(game.people_obj_array[1], false);
    EXPECT_TRUE(game.people_obj_array[1]->already_clicked);
    // The first two talks cover dragging and tapping one at a time; the others alternate, with
    // even indices dragged and odd ones tapped.
    for (int i = 2; i < game.people; ++i) build_talk(game.people_obj_array[i], i % 2 == 0);
    reach_results();
    drive.shot("mg14_result.png");
    EXPECT_EQ(the<mg_11_results_screen>().star_won, 5);
    drive.tap(the<mg_11_results_screen>()._btn_review);
    // The words arrive one after another, so the wait asks for more than one and not for a fixed
    // number.
    drive.until([] { return the<mg_11_results_screen>().elements_array.size() > 1; }, "the words of the reply", 3s);
    drive.wait(0.5s);
    drive.shot("mg14_review.png");
    EXPECT_TRUE(std::ranges::all_of(the<mg_11_results_screen>().elements_array,
                                    [](const auto& tile) { return tile->for_word_tile; }));
    drive.tap(the<mg_11_results_screen>()._btn_review_back);
    drive.until([] { return the<mg_11_results_screen>()._btn_finish.get() != nullptr; }, "the finish button");
    drive.wait(1s);
    finish_minigame_from_results();
}

TEST_F(Conversation, RepliesAreSaidAfterTheRightOneIsPicked)
{
    the<_player>().b_show_conversation_voice_notif = false;
    gui_mg_13& game = open<gui_mg_13>(13);
    reach_square(game);
    drive.tap(game.people_obj_array[0]);
    drive.until<mg_11_chat_screen>(2s);
    mg_11_chat_screen& chat = the<mg_11_chat_screen>();
    const int right = reach_options();
    drive.shot("mg13_start.png");
    // Held on to through the turn, because the same button has to go from disabled to enabled once
    // the right reply is picked.
    const auto speaker = reply_balloon()->speak_button;
    EXPECT_FALSE(speaker->enabled);
    drive.tap(option((right + 1) % 4));
    drive.wait(0.8s);
    EXPECT_EQ(chat.attemps, 3) << "a wrong pick costs nothing";
    drive.tap(option(right));
    // Two frames are enough for the other replies to begin to go while they still exist. Buttons
    // that are imploding are left out of the count, so only the one that stays is found.
    drive.wait(Frames{2});
    const auto staying = [] {
        return std::ranges::count_if(all<mg_11_pronounce_button>(),
                                     [](const mg_11_pronounce_button* button) { return !button->is_imploding; });
    };
    EXPECT_EQ(staying(), 1) << "the speakers of the replies that go, go with them";
    drive.wait(0.6s);
    EXPECT_TRUE(speaker->enabled);
    // The picked reply is the one chip that remains, to be read aloud.
    EXPECT_EQ(reply_balloon()->elements_array.size(), 1u);

    drive.speech().say("I like green bananas");
    drive.tap(speaker);
    drive.until([&] { return chat.attemps == 2; }, "the wrong reply", 10s);
    drive.wait(0.6s);
    drive.shot("mg13_middle.png");
    EXPECT_EQ(chat.round_index, 0);
    // The same reply is said again without a new pick: a wrong reading costs an attempt but leaves
    // the turn and the picked reply in place.
    const std::string reply = reply_balloon()->exchange.options[right];
    drive.speech().say(reply);
    drive.tap(speaker);
    drive.until([&] { return chat.round_index == 1; }, "the next turn", 10s);
    EXPECT_EQ(chat.attemps, 3);

    // The rest of the talk, said right.
    while (exists<mg_11_chat_screen>()) {
        const int next = reach_options();
        drive.tap(option(next));
        drive.wait(0.6s);
        drive.speech().say(reply_balloon()->exchange.options[next]);
        drive.tap(reply_balloon()->speak_button);
        drive.wait(2s);
    }
    drive.wait(1.2s);
    drive.gone<mg_11_made_new_friend>(6s);
    EXPECT_TRUE(game.people_obj_array[0]->already_clicked);
    quit_minigame(drive);
}

// Only her voice moves a said reply on: without a microphone a tap of the speaker says how to go on, and its Finish
// leaves for the selection.
TEST_F(Conversation, WithoutAMicrophoneTheSpeakerSaysHowToGoOnAndItsFinishLeaves)
{
    the<_player>().b_show_conversation_voice_notif = false;
    drive.speech().has_microphone = false;
    pick_first_reply(open<gui_mg_13>(13));
    drive.wait(0.6s);
    drive.tap(reply_balloon()->speak_button);
    auto notice = drive.until<p_gui_user_confirm>(3s);
    drive.until_text("This game needs one to hear you.");
    drive.wait(1.4s);
    drive.shot("mg13_no_microphone.png");
    // In this notice Yes is the button that stays in the talk and No is the one that leaves the
    // game, so the two taps below have opposite effects.
    drive.tap(notice->btn_yes);
    drive.gone<p_gui_user_confirm>();
    EXPECT_TRUE(exists<mg_11_chat_screen>()) << "OK leaves her in the talk";
    drive.tap(reply_balloon()->speak_button);
    notice = drive.until<p_gui_user_confirm>(3s);
    drive.wait(1.4s);
    drive.tap(notice->btn_no);
    drive.until<gui_mg_icon>(30s);
    drive.wait(0.5s);
}

TEST_F(Conversation, TheSameWordInTwoCasesCountsOnlyInItsOwnPlace)
{
    the<_player>().b_show_conversation_voice_notif = false;
    gui_mg_14& game = open<gui_mg_14>(14);
    reach_square(game);
    drive.tap(game.people_obj_array[0]);
    drive.until<mg_11_chat_screen>(2s);
    reach_tiles();
    const auto balloon = reply_balloon();
    // Puts in a reply whose first and fourth words differ only in case. The tiles on screen belong
    // to the old text, so the balloon is told to build again and the new tiles are waited for.
    balloon->exchange.options[balloon->exchange.correct] = "The cat saw the dog.";
    balloon->user_event(mg_11_convo_baloon::build);
    reach_tiles();
    // Finds a free tile by its exact text, unlike tile_for, which goes by what a slot expects. The
    // test needs to put a tile in the wrong slot on purpose.
    const auto pool_tile = [&](std::string_view word) {
        for (const auto& tile : balloon->tiles)
            if (tile->text == word && !tile->is_in_place_holder) return tile;
        return Ref<clickable_text>();
    };
    const auto swapped = pool_tile("the");
    // Taps fill the slots in order, so "the" lands in slot 0 and "The" in slot 3, each in the
    // other's place. The other three words are right.
    for (const std::string_view word : {"the", "cat", "saw", "The", "dog."}) {
        drive.tap(pool_tile(word));
        drive.wait(0.3s);
        if (word == "the") {
            EXPECT_TRUE(swapped->misplaced) << "marked before the reply is complete";
        }
    }
    drive.wait(0.5s);
    EXPECT_EQ(the<mg_11_chat_screen>().attemps, 2);
    EXPECT_FALSE(swapped->is_in_place_holder) << "a tile in the wrong case goes home with the attempt";
    // Slots 0 and 3 are emptied again while slot 1 keeps its word, so only the wrong tiles are
    // sent back.
    EXPECT_FALSE(balloon->top_place_holders[3]->picked_clickable_text);
    EXPECT_TRUE(balloon->top_place_holders[1]->picked_clickable_text);
    // The first empty slot is 0 and the next is 3, so tapping "The" before "the" puts both right
    // and completes the reply.
    drive.tap(pool_tile("The"));
    drive.wait(0.3s);
    drive.tap(pool_tile("the"));
    drive.wait(1.5s);
    EXPECT_EQ(the<mg_11_chat_screen>().round_index, 1);
    quit_minigame(drive);
}

TEST_F(Conversation, ATalkIsSaidAloudToTheRealRecogniser)
{
    the<_player>().b_show_conversation_voice_notif = false;
    gui_mg_13& game = open<gui_mg_13>(13);
    reach_square(game);
    drive.tap(game.people_obj_array[0]);
    drive.until<mg_11_chat_screen>(2s);
    int tries = 0;
    while (exists<mg_11_chat_screen>()) {
        const int right = reach_options();
        drive.tap(option(right));
        drive.wait(0.6s);
        const std::string reply = reply_balloon()->exchange.options[right];
        const int turn = the<mg_11_chat_screen>().round_index;
        const auto speaker = reply_balloon()->speak_button;
        // The real recogniser may mishear, so the same reply is said again while the turn has not
        // changed. The loop ends when the reply is accepted or the talk closes.
        while (exists<mg_11_chat_screen>() && the<mg_11_chat_screen>().round_index == turn) {
            say_recorded(reply, turn % 2); // The game's own voice and another, turn by turn.
            drive.tap(speaker);
            // The button can be destroyed while the verdict is awaited, since the talk may end
            // with it. The handle is then empty and counts as done.
            drive.until([&] { return !speaker || !speaker->is_collect; }, "the verdict", 30s);
            drive.wait(1.5s);
            ++tries;
        }
    }
    drive.wait(1.2s);
    drive.gone<mg_11_made_new_friend>(6s);
    EXPECT_TRUE(game.people_obj_array[0]->already_clicked) << tries << " tries";
    quit_minigame(drive);
}

TEST_F(Conversation, HalfTheRepliesSaidRightMakeThreeFriends)
{
    the<_player>().b_show_conversation_voice_notif = false;
    gui_mg_13& game = open<gui_mg_13>(13);
    reach_square(game);
    // People 0 to 2 hear the right replies and the others something else, which makes three
    // friends: 50 percent and, one below the friends, 2 stars.
    for (int i = 0; i < game.people; ++i) say_talk(game.people_obj_array[i], i < 3);
    reach_results();
    drive.shot("mg13_result.png");
    EXPECT_EQ(the<mg_11_results_screen>().star_won, 2);
    EXPECT_EQ(the<mg_11_results_screen>().score_in_percentage, "050");
    finish_minigame_from_results();
    EXPECT_EQ(kept(), Texts{"13-2"});
}

// Fixes the base's constructor argument, so that this class can be built without any. TalkTest
// passes nothing on to its base, and a test fixture must be default constructible.
class LearnerOnline : public OnlineMinigameTest {
protected:
    LearnerOnline() : OnlineMinigameTest(3) {}
};

using ConversationOnline = TalkTest<LearnerOnline>;

TEST_F(ConversationOnline, AScoreTheServerRefusesIsKeptAndTheGameCountsAsFinished)
{
    // Set up before the game is opened, so the refusal is already in place when the score is sent
    // at the end.
    server.misbehave("setPlayerScore.php", {.kind = Mischief::refuse});
    global().button_speak = false;
    p_conversation_game& game = *open_minigame(drive, 11).as<gui_mg_11>();
    dismiss_voice_notice();
    play(game, 4);
    reach_results();
    EXPECT_EQ(the<mg_11_results_screen>().star_won, 3);
    EXPECT_EQ(the<mg_11_results_screen>().score_in_percentage, "067");
    drive.wait(3s);
    // The refused score has to stay behind for this learner as exactly one entry, holding the
    // game's number and the stars, not the percentage.
    const auto kept = kept_scores(the<_player>().iUID);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].game, 11);
    EXPECT_EQ(kept[0].score, 3);
    // The server counts finished games apart from scores, so refusing the score must not stop this
    // count from reaching 1.
    EXPECT_EQ(server.db().value("SELECT times FROM games_finished WHERE game = 11"), 1);
    finish_minigame_from_results();
}

} // namespace

} // namespace wb
