/*
 * Runs the grammar game's record exchange between two fake games and checks that they go through
 * the same questions in step, whatever the order of polls and answers. The sides share only a map
 * of JSON records: a game writes its own through write_record and sees the opponent's when it
 * polls. The exchange drives the fake by callbacks, and the fake tells it when answers are shown,
 * a question starts or the round changes. A new question waits until both sides are ready, and a
 * new round also needs the host's choice of questions. Callbacks in a wrong phase are collected as
 * faults.
 */
#include "minigames/sentences/grammar/grammar_duel.hpp"
#include "minigames/sentences/grammar/grammar_rules.hpp"
#include "server/replies/reply_value.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <random>

namespace wb {

namespace {

/// The session's private records, by player, as the server keeps them.
struct Session {
    std::map<int, std::string> records;
};

/// The steps of the grammar game that the exchange drives, without its screen: two rounds of four questions.
class FakeGame : public GrammarDuelGame {
public:
    // The guest stays in searching until the host's record arrives, while the host goes to
    // held_for_round as soon as the duel is confirmed. Both held phases end with both_ready.
    enum class Phase { searching, held_for_round, question, held_after_answers, over, broken };

    FakeGame(Session& session, int uid, bool marked_host) : session(session), uid(uid), marked_host(marked_host) {}

    Session& session;
    int uid;
    bool marked_host; ///< What the server marked this player: the opponent reads it as `opponent_is_host`.
    GrammarDuel duel{*this};

    Phase phase = Phase::searching;
    bool is_host = false;
    int round = 1;
    // Questions left after the one on screen: a round runs 3, 2, 1, 0, and 0 is the bonus
    // question. The records carry the same number as question_in_round.
    int waiting = 0;
    int loaded_round = 0; ///< The round whose record this side holds.
    std::optional<GrammarOwnAnswer> answer;
    std::optional<std::string> opponent_pick;
    int p_score = 0;
    int e_score = 0;
    std::vector<std::string> e_word;
    std::vector<std::string> faults;

    void poll(const FakeGame& opponent)
    {
        duel.on_records(ReplyValue::parse(session.records[uid]), ReplyValue::parse(session.records[opponent.uid]),
                        opponent.marked_host);
    }

    // Checks neither the phase nor an earlier answer: the caller must, or the points would be
    // added twice.
    void answer_now(bool right)
    {
        const int points = right ? grammar::answer_points(7, waiting == 0) : 0;
        p_score += points;
        // Set before the sending, which asks for it through own_answer() and writes nothing while
        // that is empty. The score is the running total, so p_score has to be raised first.
        answer = GrammarOwnAnswer{.right = right, .picked = right ? "is" : "are", .score = p_score};
        duel.send_picked_answer();
        settle();
    }

    void duel_confirmed(bool host) override
    {
        is_host = host;
        if (host) load_as_host();
    }
    // Accepts whatever reaches it, so a refused hand-over in these tests is the exchange's doing.
    // The guest takes its count from the record: four entries in q_passed leave waiting at 3.
    bool take_host_round(const GrammarHostRound& host_round) override
    {
        if (phase != Phase::held_for_round && phase != Phase::searching) faults.push_back("a hand-over mid-round");
        loaded_round = round;
        waiting = static_cast<int>(host_round.q_passed.size()) - 1;
        phase = Phase::held_for_round;
        duel.send_round_ready();
        return true;
    }
    void hand_over_failed() override { phase = Phase::broken; }
    void both_ready() override
    {
        if (phase == Phase::held_for_round) {
            // After a change of round the guest stands in held_for_round with loaded_round one
            // behind, so acting on a ready pair left over from the last round is caught here.
            if (loaded_round != round) faults.push_back("the round started before its record was here");
            phase = Phase::question;
        } else if (phase == Phase::held_after_answers) {
            next_question();
        } else {
            faults.push_back("a second advance");
        }
    }
    GrammarQuestionAt question_on_screen() const override { return {round, waiting}; }
    std::optional<GrammarOwnAnswer> own_answer() const override { return answer; }
    void take_opponent_answer(const std::string& picked, int claimed) override
    {
        if (phase != Phase::question && phase != Phase::held_after_answers) faults.push_back("an answer off-question");
        opponent_pick = picked;
        e_word.push_back(picked);
        // The opponent claims its total, not the points of one question, so the claim replaces the
        // score and is not added to it.
        e_score = claimed;
        settle();
    }
    void write_record(Json record) override { session.records[uid] = record.dump(); }

private:
    // Does for the host what take_host_round does for the guest, but sends the choice of questions
    // where the guest sends its ready. Round, count and phase are set before the record goes out,
    // so the host is already waiting by then.
    void load_as_host()
    {
        loaded_round = round;
        waiting = grammar::questions_per_record - 1;
        phase = Phase::held_for_round;
        duel.send_host_round({.s_category_name_for_draw = "Animals",
                              .s_category_meta_file = "module_7/cat_1.xml",
                              .questions_list = {101, 102},
                              .q_passed = {3, 1, 4, 2},
                              .record_id = 0});
    }

    void settle()
    {
        // Runs after either answer, as either may come last; the check of the phase lets a
        // question close only once.
        if (phase != Phase::question || !answer || !opponent_pick) return;
        duel.answers_shown();
        phase = Phase::held_after_answers;
    }

    void next_question()
    {
        // Both answers are dropped before the next question, or settle would count the old ones
        // towards it.
        answer.reset();
        opponent_pick.reset();
        if (waiting > 0) {
            --waiting;
            // The count is lowered before the exchange is told, so that question_on_screen already
            // names the new question.
            duel.question_started();
            phase = Phase::question;
        } else if (round < grammar::max_rnd) {
            ++round;
            waiting = 0;
            duel.question_started();
            duel.round_changed();
            phase = Phase::held_for_round;
            if (is_host) load_as_host();
        } else {
            phase = Phase::over;
        }
    }
};

struct Duel {
    Session session;
    FakeGame host{session, 1, true};
    FakeGame guest{session, 2, false};

    Duel() { session.records[1] = session.records[2] = R"({"data_type":"session_confirm"})"; }

    bool over() const { return host.phase == FakeGame::Phase::over && guest.phase == FakeGame::Phase::over; }
};

std::string describe(const Duel& duel)
{
    std::string text;
    for (const FakeGame* side : {&duel.host, &duel.guest})
        text += "\nplayer " + std::to_string(side->uid) + ": phase " + std::to_string(int(side->phase)) + ", round " +
                std::to_string(side->round) + ", waiting " + std::to_string(side->waiting) + ", answered " +
                std::to_string(side->answer.has_value()) + ", record " + duel.session.records.at(side->uid);
    return text;
}

/// Polls and answers in a random order, as two players on two machines do, until both games are over.
void play_at_random(Duel& duel, unsigned seed)
{
    std::mt19937 random(seed);
    // The cap on steps turns a hang into a failed assertion, and the seed repeats the order that
    // led to it.
    for (int step = 0; step < 4000 && !duel.over(); ++step) {
        FakeGame& side = random() % 2 ? duel.host : duel.guest;
        FakeGame& other = &side == &duel.host ? duel.guest : duel.host;
        if (random() % 3 == 0 && side.phase == FakeGame::Phase::question && !side.answer)
            side.answer_now(random() % 2);
        else
            side.poll(other);
    }
}

TEST(GrammarDuel, TwoSidesPolledInAnyOrderPlayEveryQuestionOnceAndEndWithMirroredScores)
{
    for (unsigned seed = 1; seed <= 300; ++seed) {
        Duel duel;
        play_at_random(duel, seed);
        ASSERT_TRUE(duel.over()) << "seed " << seed << ": the duel hung at " << describe(duel);
        EXPECT_TRUE(duel.host.is_host);
        EXPECT_FALSE(duel.guest.is_host);
        for (const FakeGame* side : {&duel.host, &duel.guest})
            EXPECT_EQ(side->faults, std::vector<std::string>{}) << "seed " << seed << ", player " << side->uid;
        EXPECT_EQ(duel.host.e_score, duel.guest.p_score) << seed;
        EXPECT_EQ(duel.guest.e_score, duel.host.p_score) << seed;
        EXPECT_EQ(duel.host.e_word.size(), 8u) << seed;
        EXPECT_EQ(duel.guest.e_word.size(), 8u) << seed;
    }
}

TEST(GrammarDuel, BothAnsweringBeforeEitherPollsStillEndsTheQuestion)
{
    Duel duel;
    for (int poll = 0; poll < 3; ++poll) {
        duel.host.poll(duel.guest);
        duel.guest.poll(duel.host);
    }
    ASSERT_EQ(duel.host.phase, FakeGame::Phase::question);
    ASSERT_EQ(duel.guest.phase, FakeGame::Phase::question);
    // Each answer replaces that side's own ready record before the other has polled, so from here
    // on each side finds only the other's answer, and the exchange has to go on from those two.
    duel.host.answer_now(true);
    duel.guest.answer_now(false);
    for (int poll = 0; poll < 3; ++poll) {
        duel.host.poll(duel.guest);
        duel.guest.poll(duel.host);
    }
    EXPECT_EQ(duel.host.round, 1);
    EXPECT_EQ(duel.host.waiting, 2) << "the second question is on";
    EXPECT_EQ(duel.guest.waiting, 2);
    EXPECT_EQ(duel.guest.e_score, duel.host.p_score);
}

TEST(GrammarDuel, TheBonusQuestionsPairSeenAgainAfterTheRoundChangedDoesNotStartRoundTwo)
{
    Duel duel;
    // Through round 1, until both records stand at the bonus question's "round_ready".
    const std::string bonus_pair = R"({"data_type":"round_ready","question_in_round":0,"round":1})";
    // Compared as whole text, so the order of the keys and the spacing must match what
    // write_record dumps.
    const auto at_bonus_pair = [&] {
        return duel.session.records[1] == bonus_pair && duel.session.records[2] == bonus_pair;
    };
    for (int step = 0; step < 400 && !at_bonus_pair(); ++step) {
        FakeGame& side = step % 2 ? duel.host : duel.guest;
        side.poll(step % 2 ? duel.guest : duel.host);
        if (side.phase == FakeGame::Phase::question && !side.answer) side.answer_now(true);
    }
    ASSERT_TRUE(at_bonus_pair());
    duel.guest.poll(duel.host);
    ASSERT_EQ(duel.guest.round, 2) << "the guest went on; the host has not polled, nor written round 2's choice";
    // The old pair is still in the session, and the guest reads it three more times. Acting on it
    // would put the guest into a question of round 2 while it holds round 1's record, and add a
    // fault.
    for (int poll = 0; poll < 3; ++poll) duel.guest.poll(duel.host);
    EXPECT_EQ(duel.guest.phase, FakeGame::Phase::held_for_round);
    EXPECT_EQ(duel.guest.faults, std::vector<std::string>{});

    // Lets the host catch up and plays on to the end, to show that the guest was waiting and not
    // stuck.
    for (int step = 0; step < 200 && !duel.over(); ++step) {
        duel.host.poll(duel.guest);
        duel.guest.poll(duel.host);
        for (FakeGame* side : {&duel.host, &duel.guest})
            if (side->phase == FakeGame::Phase::question && !side->answer) side->answer_now(true);
    }
    EXPECT_TRUE(duel.over());
    EXPECT_EQ(duel.guest.faults, std::vector<std::string>{});
    EXPECT_EQ(duel.host.p_score, duel.guest.e_score);
}

TEST(GrammarDuel, SeenOnManyPollsARecordActsOnce)
{
    Duel duel;
    for (int poll = 0; poll < 3; ++poll) duel.host.poll(duel.guest);
    EXPECT_EQ(duel.host.phase, FakeGame::Phase::held_for_round) << "the host chose once";
    for (int poll = 0; poll < 3; ++poll) duel.guest.poll(duel.host);
    for (int poll = 0; poll < 3; ++poll) {
        duel.host.poll(duel.guest);
        duel.guest.poll(duel.host);
    }
    EXPECT_EQ(duel.host.phase, FakeGame::Phase::question);
    duel.guest.answer_now(true);
    // The host has not answered, so its question stays open, and the same record could be taken in
    // again on each of the three polls.
    for (int poll = 0; poll < 3; ++poll) duel.host.poll(duel.guest);
    EXPECT_EQ(duel.host.e_word.size(), 1u);
    EXPECT_TRUE(duel.host.faults.empty());
}

TEST(GrammarDuel, AnAnswerToAnotherQuestionIsNotTakenInButTheOwnAnswerIsStillWritten)
{
    Duel duel;
    for (int poll = 0; poll < 3; ++poll) {
        duel.host.poll(duel.guest);
        duel.guest.poll(duel.host);
    }
    duel.host.answer_now(true);
    // The first question is on screen with waiting at 3, while this record names question 1 of the
    // round. Its score of 99 would show up in e_score if it were taken in.
    duel.session.records[2] =
        R"({"data_type":"picked_answer","round":1,"question_in_round":1,"picked":"am","current_score":99})";
    // Emptied so that only a write during the next poll can put the own answer back.
    duel.session.records[1].clear();
    duel.host.poll(duel.guest);
    EXPECT_FALSE(duel.host.duel.picked_answer_set);
    EXPECT_EQ(duel.host.e_score, 0);
    EXPECT_EQ(ReplyValue::parse(duel.session.records[1])["data_type"].text(), "picked_answer");
}

TEST(GrammarDuel, TheGuestRefusesABrokenHandOver)
{
    // In order: no questions, a repeated entry in q_passed, a 0 and a 9 there, text in place of a
    // question number, three questions, and a number that is not whole.
    const char* broken[] = {
        R"({"data_type":"qr_data","questions_list":[],"q_passed":[1,2,3,4],"record_id":0})",
        R"({"data_type":"qr_data","questions_list":[5],"q_passed":[1,2,2,4],"record_id":0})",
        R"({"data_type":"qr_data","questions_list":[5],"q_passed":[0,1,2,3],"record_id":0})",
        R"({"data_type":"qr_data","questions_list":[5],"q_passed":[1,2,3,9],"record_id":0})",
        R"({"data_type":"qr_data","questions_list":["../x"],"q_passed":[1,2,3,4],"record_id":0})",
        R"({"data_type":"qr_data","questions_list":[5,6,7],"q_passed":[1,2,3,4],"record_id":0})",
        R"({"data_type":"qr_data","questions_list":[5.5],"q_passed":[1,2,3,4],"record_id":0})",
    };
    for (const char* record : broken) {
        Duel duel;
        duel.guest.poll(duel.host);
        duel.session.records[1] = record;
        duel.guest.poll(duel.host);
        EXPECT_EQ(duel.guest.phase, FakeGame::Phase::broken) << record;
        EXPECT_FALSE(GrammarHostRound::from(ReplyValue::parse(record))) << record;
    }
    // A well-formed record has to get through, since a parser that refused everything would pass
    // the loop above.
    EXPECT_TRUE(GrammarHostRound::from(
        ReplyValue::parse(R"({"data_type":"qr_data","questions_list":[5,6],"q_passed":[4,1,3,2],"record_id":3})")));
}

TEST(GrammarDuel, NoAnswerIsWrittenBeforeThePlayerAnswered)
{
    Duel duel;
    // The own answer is still empty here, so the opening record must stay as it was.
    duel.host.duel.send_picked_answer();
    EXPECT_EQ(duel.session.records[1], R"({"data_type":"session_confirm"})");
}

} // namespace

} // namespace wb
