/*
 * Moves a live duel forward from the two records of a poll, this side's own and the opponent's.
 * Paired confirmations start the match, the host's sentences go to the guest, and then each gap
 * needs both answers and a pair of readiness records before the next one opens. `written` holds
 * the barrier this side waits at, and the set flags keep a record seen again from repeating its
 * step. Positions come from game.at(), so records are judged against the gap on screen.
 */
#include "minigames/sentences/three_gaps/three_gaps_duel.hpp"

#include "core/diagnostics.hpp"
#include "learning/word_record.hpp"
#include "minigames/sentences/three_gaps/three_gaps_rules.hpp"
#include "server/replies/reply_value.hpp"

#include <nlohmann/json.hpp>

#include <cmath>

namespace wb {

namespace {

// The whole string is the key, plus sign included. Its value is the gap's index plus one, so gap 0
// is written as 1.
constexpr std::string_view blank_key = "curr_blank+1";

std::string kind_of(const ReplyValue& record)
{
    return record["data_type"].text();
}

/// The host's three question ids, or nothing unless there are exactly three readable records.
std::optional<std::vector<int>> host_question_ids(const ReplyValue& list)
{
    if (!list.is_array()) return std::nullopt;
    std::vector<int> ids;
    for (const ReplyValue& item : list.items()) {
        const auto record = parse_word_record(item.text());
        if (!record || record->id <= 0) return std::nullopt;
        ids.push_back(record->id);
    }
    if (std::ssize(ids) != three_gaps::total_round) return std::nullopt;
    return ids;
}

} // namespace

void ThreeGapsDuel::on_records(const ReplyValue& own, const ReplyValue& opponent, bool opponent_is_host)
{
    // Runs before the record is handled: passing can open the next gap at once, and the
    // picked_answer branch can then take this same record as its answer.
    if (has_moved_past_the_barrier(opponent)) pass_barrier();
    const std::string kind = kind_of(opponent);
    if (kind == "session_confirm") {
        if (kind_of(own) == "session_confirm") matched(!opponent_is_host);
    } else if (kind == "qr_data") {
        // The host may have moved on to its sentences before this side saw both confirmations: they confirm.
        if (opponent_is_host && kind_of(own) == "session_confirm") matched(false);
        on_host_sentences(opponent);
    } else if (kind == "round_ready") {
        on_barrier(own, opponent, Barrier::round_ready);
    } else if (kind == "question_ready") {
        on_barrier(own, opponent, Barrier::question_ready);
    } else if (kind == "picked_answer") {
        on_picked_answer(opponent);
    }
}

void ThreeGapsDuel::matched(bool host)
{
    if (session_confirm_set) return;
    session_confirm_set = true;
    is_host = host;
    game.duel_confirmed(host);
}

void ThreeGapsDuel::on_host_sentences(const ReplyValue& opponent)
{
    if (!session_confirm_set || qr_data_set || is_host) return;
    // Set before the list is read, so a list that fails is reported once and not again on the next
    // poll.
    qr_data_set = true;
    const auto ids = host_question_ids(opponent["scheduled_words_list"]);
    if (!ids) show_debug("sentence duel: the host's sentences could not be read");
    if (!ids || !game.take_host_sentences(*ids)) game.hand_over_failed();
}

/// Which barrier this side has reached: before the first sentence, and once the gap on screen is settled.
ThreeGapsDuel::Barrier ThreeGapsDuel::barrier_due() const
{
    const ThreeGapsAt at = game.at();
    if (!at.started) return Barrier::round_ready;
    if (!at.settled) return Barrier::none;
    // Index 0 or 1 leads to question_ready; index 2 gives 2 + 1 >= 3 and so round_ready, after the
    // last sentence too.
    return at.blank + 1 >= three_gaps::n_of_blanks ? Barrier::round_ready : Barrier::question_ready;
}

bool ThreeGapsDuel::names_barrier_due(const ReplyValue& record) const
{
    const Barrier due = barrier_due();
    const std::string kind = kind_of(record);
    if (due == Barrier::none || kind != (due == Barrier::round_ready ? "round_ready" : "question_ready")) return false;
    const ThreeGapsAt at = game.at();
    // The position must match as well, so a record left from an earlier barrier does not count.
    // After sentence 2's middle gap, at.blank is 1 and the record must say 2 and 2.
    return record["cur_round"].integer() == at.sentence && record[blank_key].integer() == at.blank + 1;
}

void ThreeGapsDuel::on_barrier(const ReplyValue& own, const ReplyValue& opponent, Barrier kind)
{
    if (kind != barrier_due() || !names_barrier_due(opponent)) return;
    const bool set = kind == Barrier::round_ready ? round_ready_set : question_ready_set;
    if (names_barrier_due(own)) {
        // The first barrier stays due until the game reports itself started, so later polls can
        // find the same pair; the set flag and the cleared `written` keep it from passing twice.
        if (!set && written == kind) pass_barrier();
        return;
    }
    if (written != Barrier::none) return;
    const ThreeGapsAt at = game.at();
    // The host answers the guest's readiness for the first sentence; later, a side that holds both answers of the
    // gap answers the opponent's readiness with its own.
    if (!at.started ? is_host && kind_of(own) == "qr_data" : picked_answer_set && game.own_answer())
        write_barrier(kind);
}

bool ThreeGapsDuel::answers_this_blank(const ReplyValue& record) const
{
    const ThreeGapsAt at = game.at();
    // Answer records count gaps from 0 and barrier records from 1: the middle gap is 1 here and 2
    // there.
    return at.started && record["round"].integer() == at.sentence && record["question_in_round"].integer() == at.blank;
}

void ThreeGapsDuel::on_picked_answer(const ReplyValue& opponent)
{
    if (!answers_this_blank(opponent)) return;
    if (!picked_answer_set) {
        // Set before the game hears of the answer, because take_opponent_answer can call
        // send_picked_answer in turn, and that record must already carry the acknowledgement.
        picked_answer_set = true;
        question_ready_set = false;
        const int is_correct = std::clamp(opponent["p_is_correct"].integer(), -1, 1);
        // std::clamp hands NaN back unchanged, so a time that is not finite becomes 0 before it
        // can decide between two right answers.
        const double time_left = opponent["time_left"].number();
        game.take_opponent_answer(opponent["answer"].text(), is_correct,
                                  std::isfinite(time_left) ? std::clamp(time_left, 0.0, 60.0) : 0.0);
        if (written == Barrier::none) send_picked_answer();
    }
    if (written != Barrier::none || !game.own_answer()) return;
    // Acknowledged, the opponent holds both answers, and so does this side: the gap may end. Otherwise this side's
    // answer goes again, with its acknowledgement, for the opponent to read.
    if (opponent["written_enemies_pick"].flag() && barrier_due() != Barrier::none)
        write_barrier(barrier_due());
    else if (!opponent["written_enemies_pick"].flag())
        send_picked_answer();
}

bool ThreeGapsDuel::has_moved_past_the_barrier(const ReplyValue& opponent) const
{
    // The opponent saw both barrier records and answered the next gap before this side's poll showed them: its answer
    // stands for its barrier record.
    if (written == Barrier::none || written != barrier_due() || kind_of(opponent) != "picked_answer") return false;
    const ThreeGapsAt at = game.at();
    if (!at.started) return true;
    const int sentence = opponent["round"].integer();
    // While this side waits after sentence 1's last gap, at (1, 2), an answer for (2, 0) is past
    // the barrier and one for (1, 2) is not.
    return sentence > at.sentence || (sentence == at.sentence && opponent["question_in_round"].integer() > at.blank);
}

void ThreeGapsDuel::write_barrier(Barrier kind)
{
    const ThreeGapsAt at = game.at();
    written = kind;
    // Rearms both barriers for the new sentence; within a sentence, question_ready is rearmed when
    // the opponent's answer arrives.
    if (kind == Barrier::round_ready) round_ready_set = question_ready_set = false;
    game.write_record({{"data_type", kind == Barrier::round_ready ? "round_ready" : "question_ready"},
                       {"cur_round", at.sentence},
                       {blank_key, at.blank + 1}});
}

void ThreeGapsDuel::pass_barrier()
{
    // Cleared before the game is told, since it may open the next gap inside the call, and an
    // answer to that gap must find no barrier pending.
    const Barrier passed = std::exchange(written, Barrier::none);
    picked_answer_set = false;
    if (passed == Barrier::round_ready) {
        round_ready_set = true;
        return game.next_sentence_ready();
    }
    question_ready_set = true;
    game.next_blank_ready();
}

void ThreeGapsDuel::send_host_sentences(const std::string& scheduled_words_list, std::int64_t sender)
{
    std::vector<std::string> records;
    // Each record travels as its own string, the form in which host_question_ids reads the list
    // back on the guest's side.
    for (const WordRecord& record : parse_word_records(scheduled_words_list)) records.push_back(record.text());
    game.write_record({{"data_type", "qr_data"}, {"scheduled_words_list", records}, {"sender", sender}});
}

void ThreeGapsDuel::send_round_ready()
{
    if (written == Barrier::none) write_barrier(Barrier::round_ready);
}

void ThreeGapsDuel::send_picked_answer()
{
    const auto answer = game.own_answer();
    if (!answer) return;
    const ThreeGapsAt at = game.at();
    // `written` stays as it is, so the answer can go out again for the same gap, now with its
    // acknowledgement.
    game.write_record({{"data_type", "picked_answer"},
                       {"answer", answer->answer},
                       {"round", at.sentence},
                       {"question_in_round", at.blank},
                       {"p_is_correct", answer->is_correct},
                       {"written_enemies_pick", picked_answer_set ? 1 : 0},
                       {"time_left", answer->time_left}});
}

} // namespace wb
