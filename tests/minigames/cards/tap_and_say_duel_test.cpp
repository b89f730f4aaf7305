/*
 * Plays the game of opening a card and saying its word as a duel, with a virtual voice in place of
 * the learner's. Against the bot both sides work through the same six cards at their own pace, and
 * the first to finish cuts the other's clock short. Against a live opponent the tests hand in
 * pairs of session records: the deal, the readies, the answers so far and the ends. The duel
 * closes when both ends have met, and a lost link puts the bot in the opponent's place.
 */
#include "drive/virtual_speech.hpp"
#include "minigames/cards/board/btn_image_object.hpp"
#include "minigames/cards/tap_and_say/gui_mg_5.hpp"
#include "minigames/framework/result/gui_mg_multi_result.hpp"
#include "multiplayer/enemy_player.hpp"
#include "multiplayer/pieces/duel_pieces.hpp"
#include "server/telemetry/analytics.hpp"
#include "support/word_game.hpp"

namespace wb {

namespace {

class TapAndSayDuel : public WordGameTest {
protected:
    /// Chooses the duel and waits for the bot to be dealt in.
    gui_mg_5& start(const std::string& shot = {})
    {
        gui_mg_5& game = open<gui_mg_5>(5);
        drive.until([&] { return game.duel_button && game.duel_button->can_click; }, "the duel button");
        if (!shot.empty()) drive.shot(shot);
        drive.tap(game.duel_button);
        drive.until([&] { return bool(game.btn_cancel); }, "the search");
        drive.until([&] { return game.gameplay_state == p_card_game::playing; }, "the bot", 15s);
        EXPECT_EQ(game.e_leaderboard_score, "Offline");
        EXPECT_FALSE(game.e_name.empty());
        // Six cards at 40 points are 240, and the bonus for finishing adds 40.
        EXPECT_EQ(game.max_score, 280);
        return game;
    }

    // Waits until the clock runs and no card is open, then picks a card that can be clicked, has
    // no answer yet and is not in a playback. The loop does not stop at the first match, so the
    // last such card in the list is returned.
    Ref<btn_image_object> openable(const gui_mg_5& game)
    {
        Ref<btn_image_object> found;
        drive.until(
            [&] {
                if (!game.elapse_time || game.card_opened) return false;
                for (const auto card : game.image_objects_list)
                    if (card->can_click && !card->has_answer && !card->sequence_playing) found = card;
                return bool(found);
            },
            "a card to open", 20s);
        return found;
    }

    /// Says the card's word, or another, and waits for the banner of the answer to pass.
    void answer(gui_mg_5& game, bool right)
    {
        const auto card = openable(game);
        // The speech is prepared before the tap, so it is there when the opened card listens. The
        // wrong case relies on "umbrella" not being the word of the card.
        drive.speech().say(right ? card->word : "umbrella");
        // Counted before the tap, so that the wait sees the new entry however soon the verdict
        // comes.
        const std::size_t before = game.users_answers.size();
        drive.tap(card);
        drive.until([&] { return game.users_answers.size() > before; }, "the verdict", 30s);
        drive.until(
            [&] {
                // Rounds count from 1: with no answers before, round 1 is being played and the
                // wait ends at round 2. After the last card no further round comes, so the
                // learner's finish or the end of play ends the wait too.
                return game.iRound > int(before) + 1 || game.user_done || game.gameplay_state != p_card_game::playing;
            },
            "the next round", 10s);
    }
};

TEST_F(TapAndSayDuel, FiveRightAndOneWrongBeforeTheBotEarnTheBonusAndSixteenSeconds)
{
    gui_mg_5& game = start("mg5_duel_mode.png");
    drive.wait(2s);
    drive.shot("mg5_duel_start.png");
    for (int card = 0; card < 6; ++card) {
        // The score and the waiting state below hold only if the learner finishes first, so the
        // test stops here if the bot has overtaken.
        ASSERT_FALSE(game.bot_done) << "the learner answers quicker than the bot picks";
        answer(game, card != 3);
    }
    drive.until([&] { return game.user_done; }, "the learner's finish");
    // 5 × 40 is 200, and the bonus of 40 makes 240; the one wrong card does not cost the bonus.
    EXPECT_EQ(game.p_score, 240) << "five right and the bonus";
    EXPECT_LE(game.iTime, 16);
    EXPECT_TRUE(drive.shows("Waiting for other player"));
    drive.shot("mg5_duel_waiting.png");
    EXPECT_TRUE(std::ranges::none_of(game.image_objects_list, [](const auto& card) { return card->can_click; }));
    // The 20 seconds cover the 16 at most that the bot still has.
    drive.until<gui_mg_multi_result>(20s);
    EXPECT_EQ(game.enemys_answers.size(), 6u) << "missing picks count as too slow";
    const DuelResult& duel = the<gui_mg_multi_result>().result.details_as<DuelResult>();
    EXPECT_EQ(duel.player.score, 240);
    EXPECT_EQ(duel.player.stars, 5);
    EXPECT_EQ(duel.opponent.answers.size(), 6u);
    EXPECT_EQ(duel.old_session_id, -1) << "no rematch against the bot";
    for (const char* event : {"MG5MPEnter_", "MG5MPComplete_", "MG5Complete_"})
        EXPECT_EQ(times_reported(event + game.granular), 1) << event;
    reach_result_buttons(drive);
    drive.wait(7s);
    drive.shot("mg5_duel_result.png");
    finish_minigame(drive);
    EXPECT_FALSE(exists<enemy_player>());
}

TEST_F(TapAndSayDuel, TheBotFinishingFirstLeavesSixteenTickingSeconds)
{
    gui_mg_5& game = start();
    drive.until([&] { return game.elapse_time; }, "the clock");
    // The learner waits; the bot picks every 5 to 15 s.
    drive.until([&] { return game.bot_done; }, "the bot's six picks", 100s);
    // Six picks of at most 15 s take 90 s at the longest. If the duel had ended by its own clock
    // instead, the checks of the shortened time would mean nothing.
    ASSERT_EQ(game.gameplay_state, p_card_game::playing) << "the bot finishes within the 90 s";
    EXPECT_LE(game.iTime, 16);
    EXPECT_TRUE(game.start_count_down);
    drive.wait(0.5s);
    drive.shot("mg5_duel_bot_done.png");
    // The bot's right picks vary from run to run, so the score is worked out from its answers:
    // four right, for example, give 160 + 40 = 200.
    EXPECT_EQ(game.e_score, 40.0 * std::ranges::count(game.enemys_answers_booleans, 1) + 40);
    // Each card the bot has picked carries its arrow, whether the pick was right or wrong.
    EXPECT_EQ(
        std::ranges::count_if(game.image_objects_list, [](const auto& card) { return card->orange_arrow_alpha > 0; }),
        6);
    drive.until<gui_mg_multi_result>(20s);
    // The learner said nothing, yet the list is filled up to six so that the result has a row for
    // every card.
    EXPECT_EQ(game.users_answers.size(), 6u) << "the cards not said count as missed";
    reach_result_buttons(drive);
    finish_minigame(drive);
}

TEST_F(TapAndSayDuel, CancellingTheSearchBringsTheChoiceBack)
{
    gui_mg_5& game = open<gui_mg_5>(5);
    drive.until([&] { return game.duel_button && game.duel_button->can_click; }, "the duel button");
    drive.tap(game.duel_button);
    drive.until([&] { return game.btn_cancel && game.btn_cancel->can_click; }, "the cancel button");
    drive.shot("mg5_duel_search.png");
    EXPECT_TRUE(game.spinner) << "it spins where the opponent will be";
    drive.tap(game.btn_cancel);
    drive.until([&] { return game.solo_button && game.duel_button; }, "the choice");
    EXPECT_EQ(game.mode, p_card_game::not_chosen);
    EXPECT_FALSE(exists<enemy_player>());
    EXPECT_FALSE(exists<obj_loading_screen>());
    // Leaves time for a bot that was still on its way when the search was cancelled; it must
    // neither start the play nor bring back the opponent object.
    drive.wait(10s);
    EXPECT_EQ(game.gameplay_state, p_card_game::choosing) << "the bot does not come after a cancel";
    quit_minigame(drive);
}

} // namespace

} // namespace wb

namespace wb {

namespace {

using nlohmann::json;

/// The window's side of a duel against a learner, with the session's records handed in as the opponent object would:
/// what it writes is the opponent object's `data_from_mg`.
class TapAndSayLiveDuel : public TapAndSayDuel {
protected:
    // Brings the game to a met opponent in the given role. is_host has to be set before
    // duel_matched(), which acts on it. The non-host is left waiting for a deal, which the test
    // hands in through duel_records().
    gui_mg_5& match(bool as_host)
    {
        gui_mg_5& game = open<gui_mg_5>(5);
        drive.until([&] { return game.duel_button && game.duel_button->can_click; }, "the duel button");
        drive.tap(game.duel_button);
        drive.until([&] { return exists<enemy_player>(); }, "the opponent object");
        enemy_player& enemy = the<enemy_player>();
        enemy.meet({.session_id = 77, .id = 42, .name = "Sam", .icon = 4});
        game.is_host = as_host;
        game.duel_matched();
        return game;
    }

    json written() const { return json::parse(the<enemy_player>().data_from_mg); }
};

TEST_F(TapAndSayLiveDuel, TheOtherSideDealsTheHostsCardsAndEndsAtThePairOfEnds)
{
    gui_mg_5& game = match(false);
    EXPECT_EQ(game.e_name, "Sam");
    EXPECT_EQ(game.e_leaderboard_score, "Online");
    ASSERT_TRUE(game.spinner) << "the board waits for the host's cards";
    EXPECT_EQ(game.spinner->x, screen_centre.x);
    // The host's six cards, in an order of its own; its category text is not taken.
    std::vector<int> host_ids;
    // Inserting at the front reverses this side's own order. The slots checked below can then
    // match only if the game follows the host's order and not its own.
    for (const auto& word : game.words) host_ids.insert(host_ids.begin(), word.question_id);
    const json deal = TapAndSayExchange::cards_sequence(host_ids, "&fc;&c_red;Free cash", 1);
    // This side has no record of its own to pair with the deal yet, so the first argument is
    // empty.
    game.duel_records({}, deal);
    drive.until([&] { return game.image_objects_list.size() == 6; }, "the dealt cards");
    EXPECT_FALSE(exists<obj_loading_screen>());
    for (int slot = 0; slot < 6; ++slot) EXPECT_EQ(game.image_objects_list[slot]->question_id, host_ids[slot]);
    EXPECT_EQ(game.s_category_name_for_draw.find("Free"), std::string::npos);
    EXPECT_EQ(written()["data_type"], "round_ready");

    // Both readies are now in one pair, which starts the play; answer() would otherwise wait in
    // vain for the clock.
    game.duel_records(written(), TapAndSayExchange::round_ready());
    answer(game, true);
    EXPECT_EQ(written()["data_type"], "picked_answer");
    EXPECT_EQ(written()["answers"].size(), 1u);

    const std::string their_word = game.image_objects_list[5]->word;
    // Both answers claim to be right, but "kangaroo" is on no card, so only the first earns its 40
    // points.
    game.duel_records(written(), TapAndSayExchange::picked_answer({their_word, "kangaroo"}, {1, 1}));
    EXPECT_EQ(game.e_score, 40) << "a right answer must name a card";
    drive.wait(0.5s);
    EXPECT_GT(game.image_objects_list[5]->orange_arrow_alpha, 0);
    drive.shot("mg5_live_duel.png");

    // Put well above fifteen by hand, so that the cut to 15 shows whatever time the steps before
    // have taken.
    game.iTime = 40;
    const json their_end = TapAndSayExchange::game_end({their_word, "kangaroo"}, {1, 1}, false);
    game.duel_records(written(), their_end);
    EXPECT_EQ(game.iTime, 15) << "the opponent has finished: fifteen seconds are left";
    game.duel_records(written(), their_end);
    EXPECT_EQ(game.iTime, 15);
    drive.until([&] { return game.gameplay_state == p_card_game::playing && game.iTime <= 0.1; }, "the clock", 20s);
    drive.wait(0.2s);
    EXPECT_EQ(written()["data_type"], "game_end");
    // The opponent's end alone did not close the duel. Only now, with this side's own end as the
    // other half of the pair, does the result come.
    game.duel_records(written(), their_end);
    drive.until<gui_mg_multi_result>(5s);
    // One card was said; the other five are filled in as too slow.
    EXPECT_EQ(game.users_answers.size(), 6u);
    EXPECT_EQ(game.users_answers.back(), "Too slow!");
    const DuelResult& duel = the<gui_mg_multi_result>().result.details_as<DuelResult>();
    // The session number given in match() is carried into the result, and the rematch button is
    // there for a live opponent, unlike after a duel with the bot.
    EXPECT_EQ(duel.old_session_id, 77);
    EXPECT_EQ(duel.opponent.score, 40);
    reach_result_buttons(drive);
    EXPECT_TRUE(the<gui_mg_multi_result>().btn_rematch);
    drive.wait(7s);
    drive.shot("mg5_live_result.png");
    finish_minigame(drive);
}

TEST_F(TapAndSayLiveDuel, AHostRecordThatCannotBeDealtEndsTheDuel)
{
    gui_mg_5& game = match(false);
    // Three ids where the board takes six cards: the game deals nothing, stays in the passing
    // state and tells the learner in a dialog, whose button leads back out of the game.
    game.duel_records({}, TapAndSayExchange::cards_sequence({1, 2, 3}, "Pets", 1));
    drive.until<p_gui_user_confirm>(2s);
    EXPECT_EQ(game.gameplay_state, p_card_game::passing);
    drive.wait(1.5s);
    drive.tap(the<p_gui_user_confirm>().btn_yes);
    drive.until<gui_mg_icon>(5s);
    drive.wait(0.5s);
}

TEST_F(TapAndSayLiveDuel, ALinkLostInPlayLeavesTheBotToFinishTheCards)
{
    gui_mg_5& game = match(false);
    std::vector<int> host_ids;
    for (const auto& word : game.words) host_ids.push_back(word.question_id);
    game.duel_records({}, TapAndSayExchange::cards_sequence(host_ids, "Pets", 1));
    drive.until([&] { return game.image_objects_list.size() == 6; }, "the dealt cards");
    game.duel_records(written(), TapAndSayExchange::round_ready());
    const std::string their_word = game.image_objects_list[0]->word;
    // One right answer from the live opponent, which the bot must later build on and not replace.
    game.duel_records(written(), TapAndSayExchange::picked_answer({their_word}, {1}));
    answer(game, true);
    // The link gives up; the opponent object stands in as the bot, and the duel goes on where it is.
    the<enemy_player>().on_session_link_lost();
    drive.until([] { return the<enemy_player>().stage() == OpponentStage::bot; }, "the bot", 6s);
    EXPECT_EQ(game.e_leaderboard_score, "Offline");
    EXPECT_EQ(game.gameplay_state, p_card_game::playing);
    // The bot takes over with one card already answered, so it adds five to reach six.
    drive.until([&] { return game.bot_done; }, "the bot's other five cards", 100s);
    EXPECT_EQ(game.enemys_answers.size(), 6u);
    EXPECT_EQ(game.enemys_answers.front(), their_word) << "the live opponent's answer stays";
    // The learner has said only one card; the clock, shortened by the bot's finish, brings the
    // result.
    drive.until<gui_mg_multi_result>(20s);
    reach_result_buttons(drive);
    finish_minigame(drive);
}

} // namespace

} // namespace wb
