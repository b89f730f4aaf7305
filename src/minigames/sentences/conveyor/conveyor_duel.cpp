/*
 * Turns this side's and the opponent's latest records into the steps of a live duel. Confirmations
 * from both lead to the host's pictures, then to a pair of "round_ready" records, an answer from
 * each side, another pair, and so on. A poll can repeat a record or miss one, so the once-flags
 * and round numbers decide whether a record still counts. ConveyorDuelGame's methods may call back
 * into the send functions here, which is why flags are set before such a call.
 */
#include "minigames/sentences/conveyor/conveyor_duel.hpp"

#include "core/diagnostics.hpp"
#include "server/replies/reply_value.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace wb {

namespace {

std::string kind_of(const ReplyValue& record)
{
    return record["data_type"].text();
}

std::vector<std::string> texts(const ReplyValue& list)
{
    std::vector<std::string> all;
    for (const ReplyValue& item : list.items()) all.push_back(item.text());
    return all;
}

} // namespace

Json ConveyorHostRounds::record() const
{
    return {{"data_type", "qr_data"},
            {"s_category_name_for_draw", s_category_name_for_draw},
            {"sprite_locations", sprite_locations},
            {"_d_question_ids", question_ids},
            {"d_words", words},
            {"question_index_on_sprite_list", question_index_on_sprite_list},
            {"_indexes", indexes}};
}

std::optional<ConveyorHostRounds> ConveyorHostRounds::from(const ReplyValue& record, int rounds)
{
    const auto ids = record["_d_question_ids"].whole_numbers();
    const auto indexes = record["_indexes"].whole_numbers();
    const auto first = record["question_index_on_sprite_list"].whole_number();
    if (!ids || !indexes || !first || std::ssize(*ids) != rounds || std::ssize(*indexes) != rounds) return std::nullopt;
    const auto in_range = [&](std::int64_t at) { return at >= 0 && at < rounds; };
    if (!in_range(*first) || !std::ranges::all_of(*indexes, in_range)) return std::nullopt;
    if (std::ranges::any_of(*ids, [](int id) { return id <= 0; })) return std::nullopt;
    return ConveyorHostRounds{.s_category_name_for_draw = record["s_category_name_for_draw"].text(),
                              .sprite_locations = texts(record["sprite_locations"]),
                              .question_ids = *ids,
                              .words = texts(record["d_words"]),
                              .question_index_on_sprite_list = static_cast<int>(*first),
                              .indexes = *indexes};
}

std::vector<int> ConveyorHostRounds::ids_in_round_order() const
{
    // Round 1 comes from its own field, so the loop starts at the second entry of `indexes`. With
    // ids 11 to 15, a first position of 2 and indexes 2, 0, 4, 1, 3, the order is 13, 11, 15, 12,
    // 14. Positions are not checked here; `from` does that.
    std::vector<int> order{question_ids[question_index_on_sprite_list]};
    for (std::size_t round = 1; round < indexes.size(); ++round) order.push_back(question_ids[indexes[round]]);
    return order;
}

void ConveyorDuel::on_records(const ReplyValue& own, const ReplyValue& opponent, bool opponent_is_host)
{
    // Done before the dispatch, because both_ready brings the game to the round that the
    // opponent's answer is compared with below.
    if (has_moved_past_the_pair(own, opponent)) pair_seen();
    const std::string kind = kind_of(opponent);
    if (kind == "session_confirm") {
        if (kind_of(own) == "session_confirm") matched(!opponent_is_host);
    } else if (kind == "qr_data") {
        // The host may have moved on to its pictures before this side saw both confirmations: they confirm.
        if (opponent_is_host && kind_of(own) == "session_confirm") matched(false);
        on_host_rounds(opponent);
    } else if (kind == "round_ready") {
        if (opponent["round"].integer() == game.current_round()) on_round_ready(own);
    } else if (kind == "picked_answer") {
        on_picked_answer(opponent);
    }
}

void ConveyorDuel::matched(bool host)
{
    if (session_confirm_set) return;
    session_confirm_set = true;
    is_host = host;
    game.duel_confirmed(host);
}

void ConveyorDuel::on_host_rounds(const ReplyValue& opponent)
{
    if (!session_confirm_set || qr_data_set || is_host) return;
    qr_data_set = true;
    // Must be set before take_host_rounds, which ends in send_round_ready: without this permission
    // the guest would write nothing and the host would wait.
    picked_answer_set = true;
    const auto rounds = ConveyorHostRounds::from(opponent, 5);
    if (!rounds) show_debug("conveyor duel: the host's pictures could not be read");
    if (!rounds || !game.take_host_rounds(*rounds)) game.hand_over_failed();
}

void ConveyorDuel::on_round_ready(const ReplyValue& own)
{
    const std::string own_kind = kind_of(own);
    if (own_kind == "round_ready") {
        if (!round_ready_set && wrote_ready && own["round"].integer() == game.current_round()) pair_seen();
        return;
    }
    // The opponent is ready, so this side follows: the host after its pictures, either side after
    // its answer. `wrote_ready` prevents a second write while the poll still shows the older own
    // record.
    if (!wrote_ready && ((is_host && own_kind == "qr_data") || own_kind == "picked_answer")) send_round_ready();
}

void ConveyorDuel::on_picked_answer(const ReplyValue& opponent)
{
    const int round = game.current_round();
    if (game.opponent_answers() < round) {
        round_ready_set = false;
        if (opponent["round"].integer() != round) return;
        // Read before take_opponent_answer, which can record a timed-out turn and send it itself;
        // read afterwards, that answer would go out twice.
        const bool had_answered = game.own_answers() >= round;
        // Set before the call below, so that an answer sent from inside it already carries the
        // acknowledgement.
        picked_answer_set = true;
        game.take_opponent_answer(opponent["picked"].text(), opponent["correct"].flag());
        // Both may have answered before either saw the other's: this side's answer goes again, acknowledged.
        if (had_answered && own_answer) send_picked_answer(own_answer->first, own_answer->second);
        return;
    }
    // The opponent's answer is already recorded. This side declares itself ready only when it has
    // answered too and the opponent's record acknowledges that answer.
    if (game.own_answers() < round || wrote_ready || opponent["round"].integer() != round) return;
    if (opponent["written_enemy_pick"].flag()) {
        round_ready_set = false;
        send_round_ready();
    }
}

bool ConveyorDuel::has_moved_past_the_pair(const ReplyValue& own, const ReplyValue& opponent) const
{
    // The opponent saw both "round_ready" records and answered in the next round before this side's poll showed
    // them: its answer stands for its "round_ready".
    const int round = game.current_round();
    if (round_ready_set || !wrote_ready || kind_of(own) != "round_ready" || own["round"].integer() != round ||
        kind_of(opponent) != "picked_answer")
        return false;
    const int there = opponent["round"].integer();
    // After round 3, an answer for round 4 proves the pair, while one for round 3 is merely the
    // old record. At the start the ready record carries the number of the round it opens, so an
    // equal number counts as long as neither side has an answer recorded.
    return there > round || (there == round && game.own_answers() < round && game.opponent_answers() < round);
}

void ConveyorDuel::pair_seen()
{
    // both_ready comes last: it starts a round, and by then the flags must ask for a new opponent
    // answer and no old answer may be left to repeat.
    round_ready_set = true;
    picked_answer_set = false;
    wrote_ready = false;
    own_answer.reset();
    game.both_ready();
}

void ConveyorDuel::send_host_rounds(const ConveyorHostRounds& rounds)
{
    game.write_record(rounds.record());
    picked_answer_set = true;
}

void ConveyorDuel::send_round_ready()
{
    if (!picked_answer_set) return show_debug("conveyor duel: no \"round_ready\" before the opponent's answer");
    wrote_ready = true;
    game.write_record({{"data_type", "round_ready"}, {"round", game.current_round()}});
}

void ConveyorDuel::send_picked_answer(bool correct, const std::string& answer)
{
    own_answer = {correct, answer};
    game.write_record({{"data_type", "picked_answer"},
                       {"picked", answer},
                       {"round", game.current_round()},
                       {"correct", correct ? 1 : 0},
                       {"written_enemy_pick", picked_answer_set ? 1 : 0}});
}

} // namespace wb
