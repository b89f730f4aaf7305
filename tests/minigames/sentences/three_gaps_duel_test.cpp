/*
 * Runs the duel protocol of the three-gaps game without a screen, with two fake games that
 * exchange JSON records through one shared map. Each side writes its record under its own number,
 * and polling hands both records to its ThreeGapsDuel, which calls back into the fake to hand over
 * the sentences, take an answer or move on. The fake keeps score by the race's rules and notes
 * callbacks that come too early or twice. The tests poll the sides in random and in fixed order
 * and compare the two views of the score.
 */
#include "minigames/sentences/three_gaps/three_gaps_duel.hpp"
#include "server/replies/reply_value.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <random>

namespace wb {

namespace {

/// The race for the gaps of three sentences, without the screen: the rules the game applies to both sides' answers.
class FakeThreeGaps : public ThreeGapsDuelGame {
public:
    FakeThreeGaps(std::map<int, std::string>& session, int uid, bool marked_host)
        : session(session), uid(uid), marked_host(marked_host)
    {
    }

    // One map shared by both sides, held by reference, so it has to outlive them. A side writes
    // only the entry of its own uid.
    std::map<int, std::string>& session;
    int uid;
    bool marked_host;
    ThreeGapsDuel duel{*this};

    bool confirmed = false, is_host = false, over = false, broken = false;
    std::vector<int> ids;
    ThreeGapsAt position;
    // Empty until this side has answered the current gap or lost it to the opponent, so it also
    // blocks a second answer.
    std::optional<ThreeGapsOwnAnswer> own;
    bool theirs_taken = false, theirs_right = false;
    int p_score = 0, e_score = 0;
    int blanks_played = 0;
    std::vector<std::string> faults;

    void poll(const FakeThreeGaps& other)
    {
        duel.on_records(ReplyValue::parse(session[uid]), ReplyValue::parse(session[other.uid]), other.marked_host);
    }

    bool can_answer() const { return position.started && !over && !own && !position.settled; }

    // A right answer scores at once, before the opponent's is known; take_opponent_answer takes
    // the 20 points back if the other side was faster. The answer is stored before sending because
    // own_answer() gives the duel this very field.
    void answer_now(bool right, double time_left)
    {
        if (!can_answer()) return;
        own = ThreeGapsOwnAnswer{.answer = right ? "went" : "go", .is_correct = right ? 1 : 0, .time_left = time_left};
        if (right) p_score += 20;
        duel.send_picked_answer();
        settle();
    }

    void duel_confirmed(bool host) override
    {
        confirmed = true;
        is_host = host;
        // Only the host chooses sentences. The guest waits until the host's list reaches
        // take_host_sentences.
        if (!host) return;
        ids = {31, 32, 33};
        duel.send_host_sentences("10-2.1-31-0-0,10-2.1-32-0-0,10-2.1-33-0-0", 1);
    }
    bool take_host_sentences(const std::vector<int>& host_ids) override
    {
        ids = host_ids;
        duel.send_round_ready();
        return true;
    }
    void hand_over_failed() override { broken = true; }
    // The first call starts the game and needs the three ids to be there. Later calls close a
    // sentence, so its last gap must be settled and the opponent's answer taken. Each sentence
    // counts two gaps in next_blank_ready and its third here, which makes 9 over three sentences.
    void next_sentence_ready() override
    {
        if (!position.started) {
            if (ids.size() != 3) faults.push_back("sentence 1 before the sentences");
            position.started = true;
            return;
        }
        if (!position.settled || !theirs_taken || position.blank != 2) faults.push_back("a sentence cut short");
        ++blanks_played;
        if (position.sentence == 3) return void(over = true);
        ++position.sentence;
        position.blank = 0;
        next();
    }
    void next_blank_ready() override
    {
        if (!position.settled || !theirs_taken || position.blank >= 2) faults.push_back("a gap cut short");
        ++blanks_played;
        ++position.blank;
        next();
    }
    ThreeGapsAt at() const override { return position; }
    std::optional<ThreeGapsOwnAnswer> own_answer() const override { return own; }
    // Settles the race from this side's view; more time left means a faster answer. With 2.1 left
    // here and 3.4 there, the own 20 points go back and the opponent gets 20. On a tie both keep
    // 20, and a slower right answer from the opponent changes nothing. If this side has not
    // answered, the gap is closed for it as not picked.
    void take_opponent_answer(const std::string&, int is_correct, double time_left) override
    {
        if (theirs_taken) faults.push_back("an answer taken twice");
        theirs_taken = true;
        theirs_right = is_correct == 1;
        if (theirs_right) {
            if (own && own->is_correct == 1) {
                if (time_left > own->time_left) {
                    own->answer = "Too slow!";
                    own->is_correct = 0;
                    p_score -= 20;
                    e_score += 20;
                } else if (time_left == own->time_left) {
                    e_score += 20;
                }
            } else if (!own) {
                own = ThreeGapsOwnAnswer{.answer = "Not picked", .is_correct = -1};
                e_score += 20;
            } else {
                e_score += 20;
            }
        }
        settle();
    }
    void write_record(Json record) override { session[uid] = record.dump(); }

private:
    void settle()
    {
        // One right answer settles a gap, and so do two wrong ones; a single wrong answer leaves
        // it open for the other side. Moving on needs more than this, since the opponent's answer
        // must also have been taken.
        position.settled = (own && own->is_correct == 1) || (theirs_taken && theirs_right) || (own && theirs_taken);
    }
    void next()
    {
        // The old gap's answers are cleared before the duel is told of the new one, so that it
        // cannot find them under the new position.
        own.reset();
        theirs_taken = theirs_right = false;
        position.settled = false;
        duel.blank_started();
    }
};

struct Duel {
    // Declared before the two sides because they bind to it when they are built. Both records
    // start as confirmed, so the first polls can begin the hand-over.
    std::map<int, std::string> session{{1, R"({"data_type":"session_confirm"})"},
                                       {2, R"({"data_type":"session_confirm"})"}};
    FakeThreeGaps host{session, 1, true};
    FakeThreeGaps guest{session, 2, false};
    bool over() const { return host.over && guest.over; }
};

TEST(ThreeGapsDuel, TwoSidesPolledInAnyOrderRaceForEveryGapOnceAndEndWithMirroredScores)
{
    // Each seed gives another mix of polls and answers, and it is printed on failure so that the
    // run can be found again. The step limit turns a duel that got stuck into a failure instead of
    // an endless loop.
    for (unsigned seed = 1; seed <= 300; ++seed) {
        Duel duel;
        std::mt19937 random(seed);
        for (int step = 0; step < 6000 && !duel.over(); ++step) {
            FakeThreeGaps& side = random() % 2 ? duel.host : duel.guest;
            // About one step in three tries to answer; when the side may not answer, the step
            // passes without effect.
            if (random() % 3 == 0)
                side.answer_now(random() % 2, static_cast<double>(random() % 3)); // Ties happen too.
            else
                side.poll(&side == &duel.host ? duel.guest : duel.host);
        }
        ASSERT_TRUE(duel.over()) << "seed " << seed << ": " << duel.session[1] << " / " << duel.session[2];
        EXPECT_EQ(duel.guest.ids, duel.host.ids);
        for (const FakeThreeGaps* side : {&duel.host, &duel.guest}) {
            EXPECT_EQ(side->faults, std::vector<std::string>{}) << seed;
            EXPECT_EQ(side->blanks_played, 9) << seed;
        }
        EXPECT_EQ(duel.host.p_score, duel.guest.e_score) << seed;
        EXPECT_EQ(duel.guest.p_score, duel.host.e_score) << seed;
    }
}

TEST(ThreeGapsDuel, TheFasterOfTwoRightAnswersTakesTheGapOnBothSides)
{
    Duel duel;
    // These rounds of polling carry both sides from the confirmation through the hand-over to the
    // first gap.
    for (int poll = 0; poll < 3; ++poll) {
        duel.host.poll(duel.guest);
        duel.guest.poll(duel.host);
    }
    ASSERT_TRUE(duel.host.can_answer() && duel.guest.can_answer());
    duel.host.answer_now(true, 2.1);
    // The guest answers before polling, so both right answers are under way at once and each side
    // has to settle the race itself.
    duel.guest.answer_now(true, 3.4);
    for (int poll = 0; poll < 3; ++poll) {
        duel.host.poll(duel.guest);
        duel.guest.poll(duel.host);
    }
    EXPECT_EQ(duel.host.p_score, 0);
    EXPECT_EQ(duel.host.e_score, 20);
    EXPECT_EQ(duel.guest.p_score, 20);
    EXPECT_EQ(duel.guest.e_score, 0);
    EXPECT_EQ(duel.host.position.blank, 1) << "both went on to the second gap";
    EXPECT_EQ(duel.guest.position.blank, 1);
}

TEST(ThreeGapsDuel, AnAnswerToAnotherGapIsNotTakenInAndABrokenHandOverIsRefused)
{
    Duel duel;
    for (int poll = 0; poll < 3; ++poll) {
        duel.host.poll(duel.guest);
        duel.guest.poll(duel.host);
    }
    // The record names round 2 while the host is still in the first sentence, so it must be left
    // alone.
    duel.session[2] =
        R"({"data_type":"picked_answer","answer":"went","round":2,"question_in_round":1,"p_is_correct":1})";
    duel.host.poll(duel.guest);
    EXPECT_FALSE(duel.host.theirs_taken);

    // A list that is too short, one with an entry that is no sentence key, and three good keys in
    // one string instead of an array.
    for (const char* list : {R"(["10-2.1-31-0-0","10-2.1-32-0-0"])", R"(["10-2.1-31-0-0","x","10-2.1-33-0-0"])",
                             R"("10-2.1-31-0-0,10-2.1-32-0-0,10-2.1-33-0-0")"}) {
        Duel other;
        other.guest.poll(other.host);
        other.session[1] = std::string(R"({"data_type":"qr_data","scheduled_words_list":)") + list + "}";
        other.guest.poll(other.host);
        EXPECT_TRUE(other.guest.broken) << list;
    }
}

} // namespace

} // namespace wb
