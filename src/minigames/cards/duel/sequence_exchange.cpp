/*
 * Keeps the two sides of a memory sequence duel in step by comparing each side's latest record.
 * The host deals the cards, both sides then report round_ready with a pair number, and a pair that
 * both have reached starts the play or ends a round. The caller passes both records to take and
 * acts on the returned steps; pairs, answered_round and dealt keep a record that is seen again
 * from counting twice.
 */
#include "minigames/cards/duel/sequence_exchange.hpp"

#include "minigames/cards/duel/card_records.hpp"

namespace wb {

namespace {

constexpr int rounds = 6;
constexpr std::size_t most_words = 7; // A whole round and the "Timed out!" mark.

// An unreadable record gives an empty kind, which matches none of the kinds compared below.
std::string kind_of(const nlohmann::json& record)
{
    if (!record.is_object()) return {};
    const auto found = record.find("data_type");
    return found != record.end() && found->is_string() ? found->get<std::string>() : std::string();
}

} // namespace

nlohmann::json SequenceExchange::cards_sequence(const std::vector<int>& question_ids, const std::string& category,
                                                const std::vector<int>& order, long long sender)
{
    return {{"data_type", "cards_sequence"},
            {"question_ids", question_ids},
            {"s_category_name_for_draw", category},
            {"d_sequence_list", order},
            {"sender", sender}};
}

nlohmann::json SequenceExchange::round_ready(const std::optional<SequenceAnswer>& answer) const
{
    // The ready before the first round has no answer and names round 1 with pair 0; later ones
    // carry the answer of the round they close.
    nlohmann::json record{{"data_type", "round_ready"}, {"round", answer ? answer->round : 1}, {"pair", pairs}};
    if (answer) {
        record["bool_answer"] = answer->right ? 1 : 0;
        record["answers_array"] = answer->words;
    }
    return record;
}

nlohmann::json SequenceExchange::picked_answer(const SequenceAnswer& answer) const
{
    return {{"data_type", "picked_answer"},
            {"bool_answer", answer.right ? 1 : 0},
            {"round", answer.round},
            {"answers_array", answer.words},
            {"written_enemies_pick", has_opponent_answer(answer.round) ? 1 : 0}};
}

int SequenceExchange::opponent_pair(const nlohmann::json& opponent) const
{
    const std::string kind = kind_of(opponent);
    // A missing or invalid pair becomes -1, which is below every real pair and so completes none.
    if (kind == "round_ready") return read_int(opponent, "pair", 0, rounds).value_or(-1);
    // Answering round n, the opponent has passed pair n - 1.
    if (kind == "picked_answer") return read_int(opponent, "round", 1, rounds).value_or(0) - 1;
    return -1;
}

std::optional<SequenceAnswer> SequenceExchange::answer_in(const nlohmann::json& opponent, int round) const
{
    const std::string kind = kind_of(opponent);
    const bool carries = kind == "picked_answer" || (kind == "round_ready" && opponent.contains("bool_answer"));
    // An empty optional never equals a round, so a missing or invalid round number is refused
    // together with a wrong one.
    if (!carries || read_int(opponent, "round", 1, rounds) != round) return std::nullopt;
    const auto right = read_int(opponent, "bool_answer", 0, 1);
    const auto words = read_words(opponent, "answers_array", most_words);
    if (!right || !words) return std::nullopt;
    return SequenceAnswer{.round = round, .right = *right == 1, .words = *words};
}

SequenceExchange::Steps SequenceExchange::take(const nlohmann::json& own, const nlohmann::json& opponent,
                                               const View& view)
{
    Steps steps;
    const std::string kind = kind_of(opponent);
    const std::string own_kind = kind_of(own);

    if (kind == "cards_sequence" && !dealt && !view.is_host) {
        // Set before the deal is checked, so a refused deal is reported once and not at each later
        // call.
        dealt = true;
        const auto ids = read_question_ids(opponent, "question_ids");
        const auto order = read_card_order(opponent);
        if (ids && order)
            steps.deal = SequenceDeal{.question_ids = *ids, .order = *order};
        else
            steps.refused_deal = true;
        return steps;
    }

    // The host answers the other side's first ready with its own.
    if (view.is_host && own_kind == "cards_sequence" && kind == "round_ready" && pairs == 0) {
        // Once this ready has replaced the deal as the host's own record, the branch no longer
        // matches.
        steps.write = round_ready(std::nullopt);
        return steps;
    }

    // An answer that a pair's record carries is taken before the pair ends its round.
    if (pairs > 0 && answered_round < view.round)
        if (auto answer = answer_in(opponent, view.round)) {
            // Remembering the round keeps the same answer from being handed out again while the
            // opponent's record stays unchanged.
            answered_round = view.round;
            steps.opponent_answer = std::move(answer);
        }

    // The opponent may already be further on. With pairs at 0 and our ready for pair 0 written,
    // its picked_answer for round 1 counts as pair 0, so play starts although its own ready was
    // never seen.
    if (own_kind == "round_ready" && read_int(own, "pair", 0, rounds) == pairs && opponent_pair(opponent) >= pairs) {
        if (pairs == 0)
            steps.start_play = true;
        else
            steps.end_round = true;
        // The own record still names the old pair, so the test above fails until a ready with the
        // new number is written.
        ++pairs;
        // The opponent's answer of the first round may be what showed that it had started.
        if (steps.start_play && answered_round < view.round)
            if (auto answer = answer_in(opponent, view.round)) {
                answered_round = view.round;
                steps.opponent_answer = std::move(answer);
            }
    }
    return steps;
}

} // namespace wb
