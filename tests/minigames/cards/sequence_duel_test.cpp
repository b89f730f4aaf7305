/*
 * Plays the card sequence game as a duel, first against the bot and then against a learner whose
 * session records the tests write themselves. In the live tests, duel_records() takes this side's
 * last record and the opponent's, and the game answers by writing its next record into the
 * opponent object. The usual path is the deal, a ready from both sides, the answers of the round,
 * and a ready again that opens the next round. Since each step depends on the pair of records
 * handed in, the order of those calls is what the tests are about.
 */
#include "minigames/framework/result/gui_mg_multi_result.hpp"
#include "multiplayer/enemy_player.hpp"
#include "multiplayer/pieces/duel_cards.hpp"
#include "multiplayer/pieces/duel_emotes.hpp"
#include "multiplayer/pieces/duel_pieces.hpp"
#include "support/layout.hpp"
#include "support/memory_sequence.hpp"

namespace wb {

namespace {

class MemorySequenceDuel : public MemorySequenceTest {
protected:
    // Enters the duel by its button and returns once the bot has joined and play has begun. The
    // "Offline" in place of a leaderboard score is how the game marks a bot; the caller still has
    // to wait for the taps of round 1.
    gui_mg_4& start()
    {
        gui_mg_4& game = open<gui_mg_4>(4);
        drive.until([&] { return game.duel_button && game.duel_button->can_click; }, "the duel button");
        drive.tap(game.duel_button);
        drive.until([&] { return game.gameplay_state == p_card_game::playing; }, "the bot", 15s);
        EXPECT_EQ(game.e_leaderboard_score, "Offline");
        return game;
    }
};

TEST_F(MemorySequenceDuel, TheQuickerRightSequenceTakesEachRoundFromTheBot)
{
    gui_mg_4& game = start();
    for (int round = 1; round <= 6; ++round) {
        reach_taps(round);
        if (round == 1) {
            // The most a player can reach is 6 rounds at 40 points, which is 240.
            EXPECT_TRUE(drive.shows("000/240")) << "six rounds and no finish bonus";
        }
        tap_sequence(round);
        if (round == 3) {
            drive.wait(0.3s);
            drive.shot("mg4_duel_middle.png");
        }
    }
    drive.until<gui_mg_multi_result>(15s);
    EXPECT_TRUE(exists<obj_emoji_container>()) << "the emotes stay at hand over the result";
    EXPECT_EQ(game.p_score, 240);
    EXPECT_EQ(game.e_score, 0) << "the bot's answers came too late";
    // One entry for each round, all 0: a round the learner has taken is closed to the bot, yet it
    // still leaves an entry, so both sides' lists keep the same length.
    EXPECT_EQ(game.enemys_answers_booleans, std::vector<int>(6, 0));
    const DuelResult& duel = the<gui_mg_multi_result>().result.details_as<DuelResult>();
    EXPECT_EQ(duel.player.stars, 5);
    EXPECT_EQ(duel.opponent.stars, 0) << "no fewer than none";
    EXPECT_EQ(duel.player.rounds.size(), 6u);
    reach_result_buttons(drive);
    drive.wait(7s);
    drive.shot("mg4_duel_result.png");
    finish_minigame(drive);
    EXPECT_FALSE(exists<enemy_player>());
}

TEST_F(MemorySequenceDuel, AWrongTapLosesTheRoundWithoutPlayingItAgain)
{
    gui_mg_4& game = start();
    reach_taps(1);
    // Round 1 asks for the card at position 0 alone, so the card at position 1 is wrong at the
    // first tap. In the duel this settles the learner's round for good: the next taps awaited are
    // those of round 2.
    drive.tap(card_at(1));
    EXPECT_EQ(game.users_answers_booleans, std::vector<int>{0});
    EXPECT_FALSE(game.elapse_time);
    drive.until([&] { return game.enemy_picked; }, "the bot's answer", 10s);
    drive.wait(0.4s);
    drive.shot("mg4_duel_wrong.png");
    reach_taps(2);
    EXPECT_EQ(game.iWrong, 1);
    // The bot's answer may be right or wrong, so the expected score follows from its first entry:
    // 40 for a 1, nothing for a 0.
    EXPECT_EQ(game.e_score, 40.0 * game.enemys_answers_booleans.front());
    quit_minigame(drive);
    EXPECT_FALSE(exists<enemy_player>());
}

} // namespace

} // namespace wb

namespace wb {

namespace {

using nlohmann::json;

/// The host's side of a duel against a learner, with the session's records handed in as the opponent object would.
class MemorySequenceLiveDuel : public MemorySequenceDuel {
protected:
    // Brings the game to the point where this side has dealt as the host. The opponent must be met
    // and is_host set before duel_matched(), because that call acts on the role: a host writes its
    // deal, the other side waits for one. It returns when the deal is written and all six cards
    // are on the board.
    gui_mg_4& host()
    {
        gui_mg_4& game = open<gui_mg_4>(4);
        drive.until([&] { return game.duel_button && game.duel_button->can_click; }, "the duel button");
        drive.tap(game.duel_button);
        drive.until([&] { return exists<enemy_player>(); }, "the opponent object");
        enemy_player& enemy = the<enemy_player>();
        enemy.meet({.session_id = 77, .name = "Sam"});
        game.is_host = true;
        game.duel_matched();
        drive.until([&] { return !the<enemy_player>().data_from_mg.empty(); }, "the deal", 3s);
        drive.until([&] { return game.image_objects_list.size() == 6; }, "the cards");
        return game;
    }

    // Parses what this side wrote last. The result is a copy, so a record kept by a test stays as
    // it was when the game writes the next one.
    json written() const { return json::parse(the<enemy_player>().data_from_mg); }
};

TEST_F(MemorySequenceLiveDuel, TheOpponentsQuickerRoundLocksTheHostAndTheNextPairOpensRoundTwo)
{
    gui_mg_4& game = host();
    const json deal = written();
    EXPECT_EQ(deal["data_type"], "cards_sequence");
    EXPECT_EQ(deal["d_sequence_list"].get<std::vector<int>>(), game.d_sequence_list);
    SequenceExchange client;
    const json client_ready = client.round_ready(std::nullopt);
    // This side's half of the pair is still the deal, so the client's ready only makes the host
    // write its own ready. The round may start once that ready comes back as the first argument of
    // a later call.
    game.duel_records(deal, client_ready);
    EXPECT_EQ(written()["data_type"], "round_ready");
    EXPECT_FALSE(game.round_may_start);
    // The client has started and answered round 1 right before the host read its ready again.
    const json client_answer =
        SequenceExchange().picked_answer({.round = 1, .right = true, .words = {card_at(0)->word}});
    game.duel_records(written(), client_answer);
    EXPECT_TRUE(game.round_may_start) << "a later record of the opponent counts as its ready";
    EXPECT_EQ(game.e_score, 40);
    // The client's right answer came first, so the host's round is closed as wrong without a tap,
    // with a fixed text standing where its words would be.
    EXPECT_EQ(game.users_answers_booleans, std::vector<int>{0});
    EXPECT_EQ(game.users_answers[0], std::vector<std::string>{"Too slow!"});
    EXPECT_EQ(written()["data_type"], "round_ready") << "both have answered";
    EXPECT_EQ(written()["answers_array"], json::array({"Too slow!"})) << "the opponent's result shows the round alike";
    EXPECT_EQ(written()["pair"], 1);
    drive.wait(5s); // past the playback
    drive.shot("mg4_live_duel.png");
    EXPECT_FALSE(game.elapse_time);
    // The playback would normally end by making the cards clickable; in a round already lost they
    // must stay locked and the clock must stand.
    EXPECT_TRUE(std::ranges::none_of(game.image_objects_list, [](const auto& card) { return card->can_click; }));

    json client_pair = SequenceExchange().round_ready(SequenceAnswer{.round = 1, .right = true, .words = {"cat"}});
    // Matches the pair number in the host's own ready, so the two records belong to the same step
    // and round 2 can open.
    client_pair["pair"] = 1;
    game.duel_records(written(), client_pair);
    reach_taps(2);
    EXPECT_EQ(game.iRound, 2);
    drive.tap(card_at(0));
    drive.tap(card_at(1));
    // Gives the game two frames to write its record after the last tap.
    drive.wait(Frames{2});
    EXPECT_EQ(written()["data_type"], "picked_answer");
    EXPECT_EQ(written()["bool_answer"], 1);
    EXPECT_EQ(game.p_score, 40);
    quit_minigame(drive);
}

TEST_F(MemorySequenceLiveDuel, TheSideThatTakesTheHostsCardsWaitsForThemUnderBothPlayers)
{
    gui_mg_4& game = open<gui_mg_4>(4);
    drive.until([&] { return game.duel_button && game.duel_button->can_click; }, "the duel button");
    drive.tap(game.duel_button);
    drive.until([&] { return exists<enemy_player>(); }, "the opponent object");
    enemy_player& enemy = the<enemy_player>();
    enemy.meet({.session_id = 77, .name = "Sam", .icon = 2});
    // Set before duel_matched(), so this side deals nothing and stays in the passing state until a
    // deal arrives.
    game.is_host = false;
    game.duel_matched();
    drive.wait(2s);
    drive.shot("mg4_live_duel_awaits_the_cards.png");
    EXPECT_EQ(game.gameplay_state, p_card_game::passing) << "no cards before the host's";
    // Looks through all labels for the upper-case name lying within the opponent's large card, and
    // makes sure that no label still shows the placeholder for an unknown opponent.
    bool named = false;
    for (const Label& label : drive.labels()) {
        if (label.text == "SAM" && within(label.area, duel_card(false))) named = true;
        EXPECT_NE(label.text, "??????");
    }
    EXPECT_TRUE(named) << "the opponent on the large card";
    ASSERT_FALSE(game.s_category_name_for_draw.empty()) << "this side's own, until the host's cards come";
    EXPECT_FALSE(drive.shows(to_upper(game.s_category_name_for_draw))) << "the category comes with the host's cards";
    ASSERT_TRUE(game.spinner);
    const Vec2 spinner{game.spinner->x, game.spinner->y};
    // Screen y grows downwards, so a larger y than the board's bottom edge lies below the cards.
    EXPECT_GT(spinner.y, duel_cards_board().bottom()) << "under the cards, not over them";
    EXPECT_TRUE(interface_view.contains(spinner));
    quit_minigame(drive);
}

TEST_F(MemorySequenceLiveDuel, ARoundClaimedWithoutItsWordsScoresNothing)
{
    gui_mg_4& game = host();
    SequenceExchange client;
    game.duel_records(written(), client.round_ready(std::nullopt));
    // The same call twice on purpose: the first makes the host write its ready, the second hands
    // that ready back together with the client's and lets the round start.
    game.duel_records(written(), client.round_ready(std::nullopt));
    ASSERT_TRUE(game.round_may_start);
    // The record says it is right, but its word is on no card. The game checks the words itself
    // and enters 0, which also leaves the round open for the learner.
    const json claim = SequenceExchange().picked_answer({.round = 1, .right = true, .words = {"not a card"}});
    game.duel_records(written(), claim);
    EXPECT_EQ(game.e_score, 0);
    EXPECT_EQ(game.enemys_answers_booleans, std::vector<int>{0});
    reach_taps(1);
    drive.tap(card_at(0));
    drive.wait(Frames{2});
    EXPECT_EQ(game.p_score, 40) << "the learner still takes the round";
    quit_minigame(drive);
}

TEST_F(MemorySequenceLiveDuel, ARoundWhoseClockRunsOutReadsAlikeInBothResults)
{
    gui_mg_4& game = host();
    SequenceExchange client;
    game.duel_records(written(), client.round_ready(std::nullopt));
    game.duel_records(written(), client.round_ready(std::nullopt));
    reach_taps(1);
    // Outlasts the 15 seconds of a round's clock without a tap.
    drive.wait(16s);
    const std::vector<std::string> row{"Timed out!"};
    EXPECT_EQ(written()["data_type"], "picked_answer");
    EXPECT_EQ(written()["answers_array"].get<std::vector<std::string>>(), row) << "what the opponent's result shows";
    ASSERT_EQ(game.users_answers.size(), 1u);
    EXPECT_EQ(game.users_answers[0], row) << "and this side's";
    quit_minigame(drive);
}

TEST_F(MemorySequenceLiveDuel, ALinkLostWhileBothWaitForThePairEndsTheRoundAndTheBotPlaysOn)
{
    gui_mg_4& game = host();
    SequenceExchange client;
    game.duel_records(written(), client.round_ready(std::nullopt));
    game.duel_records(written(), client.round_ready(std::nullopt));
    reach_taps(1);
    drive.tap(card_at(0));
    drive.wait(Frames{2});
    // A wrong answer from the client after the learner's right one: both have answered, and the
    // host now waits for a ready that never comes because the link is lost next.
    game.duel_records(written(), SequenceExchange().picked_answer({.round = 1, .right = false, .words = {"cat"}}));
    EXPECT_EQ(written()["data_type"], "round_ready") << "both have answered";
    // The link gives up; the bot stands in under its own name, and the result will say that Sam left.
    the<enemy_player>().on_session_link_lost();
    drive.until([] { return the<enemy_player>().stage() == OpponentStage::bot; }, "the bot", 10s);
    EXPECT_NE(game.e_name, "Sam");
    EXPECT_EQ(game.e_name, the<enemy_player>().opponent().name);
    EXPECT_EQ(the<enemy_player>().left_name, "Sam");
    // The bot needs no exchange of records, so the round that was waiting for the pair moves on,
    // and the 40 points already won are kept.
    drive.until([&] { return game.iRound == 2; }, "round 2", 5s);
    EXPECT_EQ(game.p_score, 40);
    // Also accepts a later round, in case the game has moved past the bot's answer between two
    // polls.
    drive.until([&] { return game.enemy_picked || game.iRound > 2; }, "the bot's answer of round 2", 15s);
    quit_minigame(drive);
}

} // namespace

} // namespace wb
