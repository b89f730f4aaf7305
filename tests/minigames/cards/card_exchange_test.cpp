/*
 * Runs the message exchanges of both card duels without a window or a network, by handing one
 * side's latest record to the other side's take() and carrying out the steps it returns. A side
 * has only one record at a time, so a record replaced before the other side polls is never read,
 * and the next one must make up for it. The host deals, both write a ready, and play starts once a
 * side knows of both. The memory sequence then goes round by round, while tap-and-say sends a
 * growing list of answers until both sides have written an end.
 */
#include "minigames/cards/duel/sequence_exchange.hpp"
#include "minigames/cards/duel/tap_and_say_exchange.hpp"

#include <gtest/gtest.h>

namespace wb {

namespace {

using nlohmann::json;

// Six different positive ids; the refusal test below breaks these conditions one at a time.
const std::vector<int> ids{101, 102, 103, 104, 105, 106};
// A permutation of the positions 0 to 5. A repeated position or a 6 is refused.
const std::vector<int> order{3, 0, 5, 1, 4, 2};

/// One side of a memory-sequence duel: its exchange, its latest record, and what the window did.
struct SequenceSide {
    bool is_host = false;
    SequenceExchange exchange;
    // The only thing the other side can read of this one. Assigning it discards the record before
    // it, whether that was read or not.
    json record;
    int round = 1;
    bool playing = false;
    int rounds_ended = 0;
    std::vector<SequenceAnswer> seen;
    // Says whether this side has answered the current round. It decides if an incoming answer
    // completes the pair, and it is cleared when the round ends.
    bool answered = false;
    std::optional<SequenceDeal> deal;

    /// A poll: the session gives both latest records, and the side does what the steps say.
    void poll(const json& opponent)
    {
        const auto steps = exchange.take(record, opponent, {.round = round, .is_host = is_host});
        // One poll can return several steps, and their order here matters. The opponent's answer
        // is handled before the round ends, because own_answer() uses the round number that the
        // end increases. The write comes last, so that it wins over a record set earlier in the
        // same poll.
        if (steps.deal) {
            deal = steps.deal;
            // The opening ready follows no round, so it carries no answer.
            record = exchange.round_ready(std::nullopt);
        }
        if (steps.start_play) playing = true;
        if (steps.opponent_answer) {
            seen.push_back(*steps.opponent_answer);
            // Both answers are now known here, so this side goes on to its ready. The ready takes
            // the place of its picked answer, which the opponent may not have read, and therefore
            // carries the answer along.
            if (answered) record = exchange.round_ready(own_answer());
        }
        if (steps.end_round) {
            ++rounds_ended;
            ++round;
            answered = false;
        }
        if (steps.write) record = *steps.write;
    }

    // The host is right and the client wrong, so a test can tell from the flag whose answer
    // arrived.
    SequenceAnswer own_answer() const { return {.round = round, .right = is_host, .words = {"cat"}}; }

    void answer()
    {
        answered = true;
        // If the opponent's answer is already here, the separate answer record is skipped and the
        // ready carries this one. Otherwise the answer goes out alone, and the ready follows when
        // the other's comes in.
        record = exchange.has_opponent_answer(round) ? exchange.round_ready(own_answer())
                                                     : exchange.picked_answer(own_answer());
    }
};

struct SequenceDuel {
    SequenceSide host{.is_host = true};
    SequenceSide client;

    // Plays the opening through. The client reads the deal and writes its ready; the host reads
    // that and writes its own; the host's second poll finds the pair and starts; the client's poll
    // finds it too. Both are then in round 1.
    SequenceDuel()
    {
        host.record = SequenceExchange::cards_sequence(ids, "Pets", order, 7);
        client.poll(host.record);
        host.poll(client.record);
        host.poll(client.record);
        client.poll(host.record);
    }
};

TEST(SequenceExchange, SixRoundsEndOnBothSidesWithEachOthersAnswers)
{
    SequenceDuel duel;
    ASSERT_TRUE(duel.client.deal);
    EXPECT_EQ(duel.client.deal->question_ids, ids);
    EXPECT_EQ(duel.client.deal->order, order);
    ASSERT_TRUE(duel.host.playing && duel.client.playing);
    for (int round = 1; round <= 6; ++round) {
        duel.host.answer();
        duel.client.poll(duel.host.record);
        duel.client.answer();
        // More polls than one hand-over needs. The counts below must still grow by one per round,
        // so seeing the same records again must not end a round twice.
        for (int poll = 0; poll < 3; ++poll) {
            duel.host.poll(duel.client.record);
            duel.client.poll(duel.host.record);
        }
        EXPECT_EQ(duel.host.rounds_ended, round);
        EXPECT_EQ(duel.client.rounds_ended, round);
    }
    ASSERT_EQ(duel.client.seen.size(), 6u);
    ASSERT_EQ(duel.host.seen.size(), 6u);
    EXPECT_TRUE(duel.client.seen[5].right);
    EXPECT_FALSE(duel.host.seen[5].right);
    // Answers are kept in the order of their rounds, so index 2 holds round 3.
    EXPECT_EQ(duel.host.seen[2].round, 3);
}

TEST(SequenceExchange, AStartingReadyReplacedBeforeItIsReadStillStartsTheOtherSide)
{
    SequenceSide host{.is_host = true};
    SequenceSide client;
    host.record = SequenceExchange::cards_sequence(ids, "Pets", order, 7);
    client.poll(host.record);
    host.poll(client.record); // writes its ready
    host.poll(client.record); // sees the pair and plays
    ASSERT_TRUE(host.playing);
    host.answer(); // its ready is gone before the client has read it
    client.poll(host.record);
    EXPECT_TRUE(client.playing);
    // A single poll gave the client both the start and the answer, so neither may push the other
    // out.
    ASSERT_EQ(client.seen.size(), 1u) << "the answer that showed the start is taken as well";
    EXPECT_EQ(client.seen[0].round, 1);
}

// The host's first poll takes the client's answer and at once replaces its own unread answer with
// a ready. The client can then find the host's answer only inside that ready, and must count it
// once.
TEST(SequenceExchange, BothAnsweringBeforeEitherPollsStillEndsTheRound)
{
    SequenceDuel duel;
    duel.host.answer();
    duel.client.answer();
    for (int poll = 0; poll < 3; ++poll) {
        duel.host.poll(duel.client.record);
        duel.client.poll(duel.host.record);
    }
    EXPECT_EQ(duel.host.rounds_ended, 1);
    EXPECT_EQ(duel.client.rounds_ended, 1);
    EXPECT_EQ(duel.host.seen.size(), 1u);
    EXPECT_EQ(duel.client.seen.size(), 1u);
}

TEST(SequenceExchange, AnAnswerIsTakenOnceAndOnlyForItsRound)
{
    SequenceDuel duel;
    // An answer for round 3 while the client is in round 1 is not taken.
    const json late = SequenceExchange().picked_answer({.round = 3, .right = true, .words = {"cat"}});
    EXPECT_FALSE(duel.client.exchange.take(duel.client.record, late, {.round = 1}).opponent_answer);
    duel.host.answer();
    // The first take() has the exchange remember the answer, so the same record offers nothing the
    // second time.
    EXPECT_TRUE(duel.client.exchange.take(duel.client.record, duel.host.record, {.round = 1}).opponent_answer);
    EXPECT_FALSE(duel.client.exchange.take(duel.client.record, duel.host.record, {.round = 1}).opponent_answer);
}

TEST(SequenceExchange, AHostRecordThatCannotBeDealtIsRefused)
{
    // In order: five ids, an id twice, a negative id, a position twice, a position past the last
    // card, the ids as text instead of a list, and no cards at all. Fields of the wrong type or
    // absent must lead to the refusal step, not to an exception.
    const json bad[] = {
        SequenceExchange::cards_sequence({101, 102, 103, 104, 105}, "Pets", order, 7),
        SequenceExchange::cards_sequence({101, 101, 103, 104, 105, 106}, "Pets", order, 7),
        SequenceExchange::cards_sequence({101, 102, 103, 104, 105, -6}, "Pets", order, 7),
        SequenceExchange::cards_sequence(ids, "Pets", {0, 1, 2, 3, 4, 4}, 7),
        SequenceExchange::cards_sequence(ids, "Pets", {0, 1, 2, 3, 4, 6}, 7),
        {{"data_type", "cards_sequence"}, {"question_ids", "101,102"}, {"d_sequence_list", order}},
        {{"data_type", "cards_sequence"}},
    };
    for (const json& record : bad) {
        SequenceExchange exchange;
        const auto steps = exchange.take({}, record, {});
        EXPECT_TRUE(steps.refused_deal) << record.dump();
        EXPECT_FALSE(steps.deal);
    }
    SequenceExchange exchange;
    // The fields have the right types; it is the forty words in one answer that are too many.
    const json words_too_many{{"data_type", "picked_answer"},
                              {"round", 1},
                              {"bool_answer", 1},
                              {"answers_array", std::vector<std::string>(40, "cat")}};
    EXPECT_FALSE(exchange.take(exchange.round_ready(std::nullopt), words_too_many, {}).opponent_answer);
}

/// One side of a tap-and-say duel.
struct TapSide {
    bool is_host = false;
    TapAndSayExchange exchange;
    // As in the other duel, the opponent reads only the latest record. Here each answer record
    // repeats the whole list, so one that is missed loses nothing.
    json record;
    bool playing = false;
    bool ended = false;
    bool told_finish = false;
    std::vector<std::string> answers;
    std::vector<int> flags;

    void poll(const json& opponent)
    {
        const auto steps = exchange.take(record, opponent, is_host);
        if (steps.deal) record = TapAndSayExchange::round_ready();
        if (steps.start_play) playing = true;
        if (steps.opponent_finished) told_finish = true;
        if (steps.end_game) ended = true;
        if (steps.write) record = *steps.write;
    }

    // Adds to both lists together, which keeps a flag for each answer, and sends them whole.
    void say(const std::string& word, bool right)
    {
        answers.push_back(word);
        flags.push_back(right ? 1 : 0);
        record = TapAndSayExchange::picked_answer(answers, flags);
    }
};

struct TapDuel {
    TapSide host{.is_host = true};
    TapSide client;

    // The same opening as in SequenceDuel: deal, client's ready, host's ready, then each side sees
    // the pair.
    TapDuel()
    {
        host.record = TapAndSayExchange::cards_sequence(ids, "Pets", 7);
        client.poll(host.record);
        host.poll(client.record);
        host.poll(client.record);
        client.poll(host.record);
    }
};

TEST(TapAndSayExchange, AnswersGrowAndTheGameEndsAtThePairOfEnds)
{
    TapDuel duel;
    ASSERT_TRUE(duel.host.playing && duel.client.playing);
    duel.host.say("cat", true);
    duel.host.say("dog", false);
    duel.client.poll(duel.host.record);
    // Two answers arrived in one poll: the right one gives 40 and the wrong one nothing.
    EXPECT_EQ(duel.client.exchange.opponent().score(), 40);
    EXPECT_FALSE(duel.client.exchange.take(duel.client.record, duel.host.record, false).opponent_answers)
        << "the same list again changes nothing";
    // Longer than the known list, but its first two entries differ from the "cat" and "dog"
    // already taken. The whole record is passed over, the new third answer included.
    const json rewritten = TapAndSayExchange::picked_answer({"bird", "dog", "fish"}, {1, 1, 1});
    EXPECT_FALSE(duel.client.exchange.take(duel.client.record, rewritten, false).opponent_answers)
        << "what was said stays said";
    duel.host.record = TapAndSayExchange::game_end(duel.host.answers, duel.host.flags, false);
    duel.client.poll(duel.host.record);
    EXPECT_TRUE(duel.client.told_finish);
    // The host's end only told the client that the opponent had finished. The game ends when the
    // client's own end stands beside it, which each side sees at its next poll.
    duel.client.record = TapAndSayExchange::game_end({}, {}, false);
    duel.client.poll(duel.host.record);
    duel.host.poll(duel.client.record);
    EXPECT_TRUE(duel.client.ended && duel.host.ended);
}

TEST(TapAndSayExchange, TheLastAnswerAndTheBonusComeWithTheEnd)
{
    TapDuel duel;
    for (int card = 0; card < 5; ++card) duel.host.say("cat", true);
    duel.client.poll(duel.host.record);
    duel.host.say("dog", true);
    // The finish replaces the sixth answer before the client's next poll.
    duel.host.record = TapAndSayExchange::game_end(duel.host.answers, duel.host.flags, true);
    duel.client.poll(duel.host.record);
    EXPECT_EQ(duel.client.exchange.opponent().answers.size(), 6u);
    // Six right answers give 6 × 40 = 240, and the bonus adds 40.
    EXPECT_EQ(duel.client.exchange.opponent().score(), 280) << "six right and the host's own finish bonus";

    // The record claims the bonus with a single answer. The answer counts for 40, the claim for
    // nothing.
    const json unearned = TapAndSayExchange::game_end({"cat"}, {1}, true);
    TapAndSayExchange fresh;
    fresh.take(TapAndSayExchange::round_ready(), TapAndSayExchange::round_ready(), false);
    fresh.take({}, unearned, false);
    EXPECT_EQ(fresh.opponent().score(), 40) << "no bonus without all six answers";
}

TEST(TapAndSayExchange, AnAnswerInPlaceOfTheReadyStartsThePlay)
{
    TapSide host{.is_host = true};
    TapSide client;
    host.record = TapAndSayExchange::cards_sequence(ids, "Pets", 7);
    client.poll(host.record);
    host.poll(client.record);
    host.poll(client.record);
    // Overwrites the host's ready, which the client has not polled yet.
    host.say("cat", true);
    client.poll(host.record);
    EXPECT_TRUE(client.playing);
    EXPECT_EQ(client.exchange.opponent().answers.size(), 1u);
}

TEST(TapAndSayExchange, ListsThatDoNotAddUpAreIgnored)
{
    // In order: two answers with one flag, a flag other than 0 or 1, seven answers for six cards,
    // a word of 200 letters, and single values where lists belong.
    const json bad[] = {
        TapAndSayExchange::picked_answer({"cat", "dog"}, {1}),
        TapAndSayExchange::picked_answer({"cat"}, {2}),
        TapAndSayExchange::picked_answer(std::vector<std::string>(7, "cat"), std::vector<int>(7, 1)),
        TapAndSayExchange::picked_answer({std::string(200, 'a')}, {1}),
        {{"data_type", "picked_answer"}, {"answers", "cat"}, {"answers_bools", 1}},
    };
    for (const json& record : bad) {
        TapAndSayExchange exchange;
        // Each exchange is new and its own side is ready, a state in which a sound answer would
        // start the play. So it is the content that gets the record ignored.
        EXPECT_FALSE(exchange.take(TapAndSayExchange::round_ready(), record, false).opponent_answers) << record.dump();
    }
    TapAndSayExchange exchange;
    // A deal of three cards is refused as in the other exchange.
    EXPECT_TRUE(exchange.take({}, TapAndSayExchange::cards_sequence({1, 2, 3}, "Pets", 7), false).refused_deal);
}

} // namespace

} // namespace wb
