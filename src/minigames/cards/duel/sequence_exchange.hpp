#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace wb {

/// The host's cards of a memory-sequence duel, as the other side deals them.
struct SequenceDeal {
    std::vector<int> question_ids; ///< In card order.
    std::vector<int> order;        ///< The hidden order of the card places.
};

/// The opponent's answer of one round.
struct SequenceAnswer {
    int round = 0;
    bool right = false;
    std::vector<std::string> words; ///< Tapped in order; "Timed out!" after them when the clock ran out.
};

/// The records of a memory-sequence duel between two learners, with nothing of the screen in it: the window hands
/// it both records of every poll and does what comes back.
///
/// The sides meet at pairs of "round_ready" records: the first pair after the deal lets the first round's clock run,
/// and pair n ends round n. Each side keeps only its latest record, so a side may have moved past a pair before the
/// other has read its half: a later record of the opponent (its answer of the next round, or a later pair) therefore
/// counts as its half of the pair too. And since a "round_ready" replaces the answer it follows, it carries that
/// answer again, so that the opponent who never saw the answer still gets it.
class SequenceExchange {
public:
    /// What the window holds of the round.
    struct View {
        int round = 1;
        bool is_host = false;
    };

    /// What the window must do after a poll, in this order.
    struct Steps {
        std::optional<SequenceDeal> deal;              ///< The other side deals the host's cards.
        bool refused_deal = false;                     ///< The host's record cannot be dealt.
        bool start_play = false;                       ///< The first pair: the first round's clock may run.
        std::optional<SequenceAnswer> opponent_answer; ///< The opponent's answer of the window's round, once.
        bool end_round = false;                        ///< Pair n: round n is over.
        std::optional<nlohmann::json> write;           ///< The own record to write now.
    };

    Steps take(const nlohmann::json& own, const nlohmann::json& opponent, const View& view);

    /// The host's deal.
    static nlohmann::json cards_sequence(const std::vector<int>& question_ids, const std::string& category,
                                         const std::vector<int>& order, long long sender);
    /// The ready record of the next pair; after a round, it carries this side's answer of it.
    nlohmann::json round_ready(const std::optional<SequenceAnswer>& answer) const;
    /// This side's answer of the round.
    nlohmann::json picked_answer(const SequenceAnswer& answer) const;

    int pairs_done() const { return pairs; }
    bool has_opponent_answer(int round) const { return answered_round >= round; }

private:
    /// The pair that the opponent's record shows it has reached, or passed: -1 for none.
    int opponent_pair(const nlohmann::json& opponent) const;
    std::optional<SequenceAnswer> answer_in(const nlohmann::json& opponent, int round) const;

    bool dealt = false;
    int pairs = 0;          ///< Pairs of "round_ready" acted on; the next one to meet is number `pairs`.
    int answered_round = 0; ///< The last round whose opponent answer was taken in.
};

} // namespace wb
