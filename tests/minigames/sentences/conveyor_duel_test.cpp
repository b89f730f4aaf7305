/*
 * Plays the conveyor's two-player record exchange between two fake games and checks that both end
 * with the same pictures, answers and scores. Each fake writes JSON text under its own uid in a
 * shared map, and learns of the opponent only when a poll hands the exchange both records. The
 * exchange then calls back into the fake, which moves from the search through held and running
 * rounds to its end, and notes callbacks that come in a wrong phase as faults.
 */
#include "minigames/sentences/conveyor/conveyor_duel.hpp"
#include "server/replies/reply_value.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <random>

namespace wb {

namespace {

constexpr int rounds = 5;

/// The steps of the picture conveyor that the exchange drives, without its screen.
class FakeConveyor : public ConveyorDuelGame {
public:
    // The held phases wait for both_ready: held_for_start before round 1, held_after_answers once
    // both answers of a round are in. After round 5 both_ready leads to over instead of another
    // round.
    enum class Phase { searching, held_for_start, round, held_after_answers, over, broken };

    FakeConveyor(std::map<int, std::string>& session, int uid, bool marked_host)
        : session(session), uid(uid), marked_host(marked_host)
    {
    }

    std::map<int, std::string>& session;
    int uid;
    bool marked_host;
    ConveyorDuel duel{*this};

    Phase phase = Phase::searching;
    bool is_host = false;
    int round = 1;
    std::vector<int> ids;
    // One entry a round, so the sizes tell who has answered: with round at 3, two entries mean
    // that the answer is still owed and three that it is in.
    std::vector<std::string> own, theirs;
    int p_score = 0;
    int e_score = 0;
    std::vector<std::string> faults;

    void poll(const FakeConveyor& other)
    {
        duel.on_records(ReplyValue::parse(session[uid]), ReplyValue::parse(session[other.uid]), other.marked_host);
    }

    void answer_now(bool right)
    {
        // An answer outside a round, or a second one in the same round, is dropped, so the random
        // test may call this at any step.
        if (phase != Phase::round || std::ssize(own) >= round) return;
        own.push_back(right ? "cat" : "dog");
        if (right) p_score += 50;
        duel.send_picked_answer(right, own.back());
        settle();
    }

    void duel_confirmed(bool host) override
    {
        is_host = host;
        phase = Phase::held_for_start;
        if (!host) return;
        ids = {11, 12, 13, 14, 15};
        // The indexes point into question_ids: positions 1, 2, 3, 4 and 0 give 11, 12, 13, 14 and
        // 15, the same order as ids above.
        duel.send_host_rounds({.s_category_name_for_draw = "Animals",
                               .sprite_locations = {"a.png", "b.png", "c.png", "d.png", "e.png"},
                               .question_ids = {15, 11, 12, 13, 14},
                               .words = {"e", "a", "b", "c", "d"},
                               .question_index_on_sprite_list = 1,
                               .indexes = {1, 2, 3, 4, 0}});
    }
    // Accepts whatever reaches it, so a refusal in these tests comes from the exchange's own
    // checks. This is the class's only call of send_round_ready; the ready after later rounds is
    // left to the exchange.
    bool take_host_rounds(const ConveyorHostRounds& host) override
    {
        ids = host.ids_in_round_order();
        duel.send_round_ready();
        return true;
    }
    void hand_over_failed() override { phase = Phase::broken; }
    void both_ready() override
    {
        if (phase == Phase::held_for_start) {
            if (ids.size() != rounds) faults.push_back("round 1 before the pictures");
            phase = Phase::round;
        } else if (phase == Phase::held_after_answers) {
            if (round == rounds) return void(phase = Phase::over);
            ++round;
            phase = Phase::round;
        } else {
            faults.push_back("an advance mid-round");
        }
    }
    int current_round() const override { return round; }
    int own_answers() const override { return static_cast<int>(own.size()); }
    int opponent_answers() const override { return static_cast<int>(theirs.size()); }
    void take_opponent_answer(const std::string& picked, bool correct) override
    {
        if (phase != Phase::round && phase != Phase::held_after_answers) faults.push_back("an answer off-round");
        theirs.push_back(picked);
        if (correct) e_score += 50;
        // A right answer that arrives before the own one closes the round for this side too: a
        // wrong filler is recorded and sent, so that the opponent also gets its entry for the
        // round. If the own answer is already in, both sides can score in one round.
        if (correct && std::ssize(own) < round) {
            own.push_back("Timed out!");
            duel.send_picked_answer(false, own.back());
        }
        settle();
    }
    void write_record(Json record) override { session[uid] = record.dump(); }

private:
    void settle()
    {
        if (phase == Phase::round && std::ssize(own) >= round && std::ssize(theirs) >= round)
            phase = Phase::held_after_answers;
    }
};

struct Duel {
    std::map<int, std::string> session{{1, R"({"data_type":"session_confirm"})"},
                                       {2, R"({"data_type":"session_confirm"})"}};
    FakeConveyor host{session, 1, true};
    FakeConveyor guest{session, 2, false};
    bool over() const { return host.phase == FakeConveyor::Phase::over && guest.phase == FakeConveyor::Phase::over; }
};

TEST(ConveyorDuel, TwoSidesPolledInAnyOrderPlayFiveRoundsWithTheSamePicturesAndMirroredScores)
{
    for (unsigned seed = 1; seed <= 300; ++seed) {
        Duel duel;
        std::mt19937 random(seed);
        // The cap turns a hang into a failure, and the seed makes the order that caused it
        // repeatable. About a third of the steps try to answer, the rest poll.
        for (int step = 0; step < 4000 && !duel.over(); ++step) {
            FakeConveyor& side = random() % 2 ? duel.host : duel.guest;
            if (random() % 3 == 0)
                side.answer_now(random() % 2);
            else
                side.poll(&side == &duel.host ? duel.guest : duel.host);
        }
        ASSERT_TRUE(duel.over()) << "seed " << seed << ": " << duel.session[1] << " / " << duel.session[2];
        EXPECT_EQ(duel.guest.ids, duel.host.ids) << seed;
        for (const FakeConveyor* side : {&duel.host, &duel.guest}) {
            EXPECT_EQ(side->faults, std::vector<std::string>{}) << seed;
            EXPECT_EQ(side->own.size(), 5u) << seed;
        }
        EXPECT_EQ(duel.host.own, duel.guest.theirs) << seed;
        EXPECT_EQ(duel.guest.own, duel.host.theirs) << seed;
        EXPECT_EQ(duel.host.e_score, duel.guest.p_score) << seed;
        EXPECT_EQ(duel.guest.e_score, duel.host.p_score) << seed;
    }
}

TEST(ConveyorDuel, BothAnsweringBeforeEitherPollsStillEndsTheRound)
{
    Duel duel;
    for (int poll = 0; poll < 3; ++poll) {
        duel.host.poll(duel.guest);
        duel.guest.poll(duel.host);
    }
    // Asserted first, because answer_now does nothing outside a round and the rest would then run
    // without answers.
    ASSERT_EQ(duel.host.phase, FakeConveyor::Phase::round);
    ASSERT_EQ(duel.guest.phase, FakeConveyor::Phase::round);
    duel.host.answer_now(false);
    duel.guest.answer_now(false);
    for (int poll = 0; poll < 4; ++poll) {
        duel.host.poll(duel.guest);
        duel.guest.poll(duel.host);
    }
    EXPECT_EQ(duel.host.round, 2);
    EXPECT_EQ(duel.guest.round, 2);
}

TEST(ConveyorDuel, AnAnswerSeenAgainIsRecordedOnceAndNoReadyIsWrittenBeforeIt)
{
    Duel duel;
    for (int poll = 0; poll < 3; ++poll) {
        duel.host.poll(duel.guest);
        duel.guest.poll(duel.host);
    }
    const std::string pair = duel.session[1];
    duel.host.duel.send_round_ready();
    EXPECT_EQ(duel.session[1], pair) << "nothing is written before the opponent's answer";
    duel.guest.answer_now(true);
    // Only the host polls, and it sees the same answer three times; taking it in twice would add
    // another "cat" and another 50 points.
    for (int poll = 0; poll < 3; ++poll) duel.host.poll(duel.guest);
    EXPECT_EQ(duel.host.theirs, std::vector<std::string>{"cat"});
    EXPECT_EQ(duel.host.own, std::vector<std::string>{"Timed out!"}) << "the opponent was right first";
    EXPECT_EQ(duel.host.e_score, 50);
}

TEST(ConveyorDuel, TheGuestRefusesPicturesItCannotPlace)
{
    // In order: four ids for five rounds, an index of 5 where 4 is the last, a negative index, an
    // id that is text, and indexes given as one string instead of an array.
    const char* broken[] = {
        R"({"data_type":"qr_data","_d_question_ids":[1,2,3,4],"_indexes":[0,1,2,3,4],"question_index_on_sprite_list":0})",
        R"({"data_type":"qr_data","_d_question_ids":[1,2,3,4,5],"_indexes":[0,1,2,3,5],"question_index_on_sprite_list":0})",
        R"({"data_type":"qr_data","_d_question_ids":[1,2,3,4,5],"_indexes":[0,1,2,3,4],"question_index_on_sprite_list":-1})",
        R"({"data_type":"qr_data","_d_question_ids":[1,2,"x",4,5],"_indexes":[0,1,2,3,4],"question_index_on_sprite_list":0})",
        R"({"data_type":"qr_data","_d_question_ids":[1,2,3,4,5],"_indexes":"0,1,2,3,4","question_index_on_sprite_list":0})",
    };
    for (const char* record : broken) {
        Duel duel;
        duel.guest.poll(duel.host);
        duel.session[1] = record;
        duel.guest.poll(duel.host);
        EXPECT_EQ(duel.guest.phase, FakeConveyor::Phase::broken) << record;
    }
    // The counterpart of the refusals: a parser that refused everything would satisfy the loop
    // above, so a well-formed record has to pass.
    const auto good = ConveyorHostRounds::from(
        ReplyValue::parse(
            R"({"data_type":"qr_data","_d_question_ids":[15,11,12,13,14],"_indexes":[1,2,3,4,0],"question_index_on_sprite_list":1})"),
        rounds);
    ASSERT_TRUE(good);
    EXPECT_EQ(good->ids_in_round_order(), (std::vector<int>{11, 12, 13, 14, 15}));
}

} // namespace

} // namespace wb
