#pragma once

#include "runtime/json.hpp"

#include <optional>
#include <string>
#include <vector>

namespace wb {

class ReplyValue;

// The three-gap sentences' side of a live duel. Both race for each gap: every gap waits for a pair of
// "question_ready" records and every sentence for a pair of "round_ready" records. The host hands over its three
// sentences at once. The first right answer takes a gap; when both answered right, the one with more time left does.

/// Where the game stands: the sentence (1 to 3), the gap on screen (0 to 2), and whether play has begun and the gap
/// on screen is settled on this side.
struct ThreeGapsAt {
    int sentence = 1;
    int blank = 0;
    bool started = false;
    bool settled = false;
};

/// This side's answer to the gap on screen, as its record carries it.
struct ThreeGapsOwnAnswer {
    std::string answer;  ///< The word, "Not picked" or "Timed out!".
    int is_correct = -1; ///< 1 right, 0 wrong or timed out, -1 when the opponent took the gap first.
    double time_left = 0;
};

/// What the exchange asks of the game window.
class ThreeGapsDuelGame {
public:
    virtual ~ThreeGapsDuelGame() = default;

    /// Both sides confirmed: the match shows, and the host writes its sentences.
    virtual void duel_confirmed(bool is_host) = 0;
    /// The guest plays the host's sentences, named by their question ids; false when it can't here.
    virtual bool take_host_sentences(const std::vector<int>& question_ids) = 0;
    virtual void hand_over_failed() = 0;
    /// The pair of "round_ready" records: the next sentence, or the first.
    virtual void next_sentence_ready() = 0;
    /// The pair of "question_ready" records: the next gap of the sentence.
    virtual void next_blank_ready() = 0;
    virtual ThreeGapsAt at() const = 0;
    virtual std::optional<ThreeGapsOwnAnswer> own_answer() const = 0;
    /// The opponent's answer to the gap on screen, first weighed against this side's own right answer.
    virtual void take_opponent_answer(const std::string& answer, int is_correct, double time_left) = 0;
    virtual void write_record(Json record) = 0;
};

/// The exchange of one duel: its once-flags, and the rules that turn the records of a poll into steps of the game.
class ThreeGapsDuel {
public:
    explicit ThreeGapsDuel(ThreeGapsDuelGame& game) : game(game) {}

    void on_records(const ReplyValue& own, const ReplyValue& opponent, bool opponent_is_host);
    void matched(bool host);

    void send_host_sentences(const std::string& scheduled_words_list, std::int64_t sender);
    void send_round_ready();
    /// Writes nothing before this side has an answer for the gap.
    void send_picked_answer();

    /// The game says a new gap is on screen.
    void blank_started() { picked_answer_set = false; }

    bool session_confirm_set = false;
    bool qr_data_set = false;
    bool round_ready_set = false;
    bool question_ready_set = false;
    bool picked_answer_set = false;

private:
    enum class Barrier { none, round_ready, question_ready };

    void on_host_sentences(const ReplyValue& opponent);
    void on_barrier(const ReplyValue& own, const ReplyValue& opponent, Barrier kind);
    void on_picked_answer(const ReplyValue& opponent);
    bool answers_this_blank(const ReplyValue& record) const;
    Barrier barrier_due() const;
    bool names_barrier_due(const ReplyValue& record) const;
    bool has_moved_past_the_barrier(const ReplyValue& opponent) const;
    void write_barrier(Barrier kind);
    void pass_barrier();

    ThreeGapsDuelGame& game;
    bool is_host = true;
    Barrier written = Barrier::none; ///< The barrier this side has written for the step it waits at.
};

} // namespace wb
