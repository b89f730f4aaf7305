#include "minigames/sentences/grammar/grammar_duel.hpp"

#include "core/diagnostics.hpp"
#include "minigames/sentences/grammar/grammar_rules.hpp"
#include "server/replies/reply_value.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace wb {

namespace {

std::string kind_of(const ReplyValue& record)
{
    return record["data_type"].text();
}

GrammarQuestionAt question_of(const ReplyValue& record)
{
    return {.round = record["round"].integer(), .waiting = record["question_in_round"].integer()};
}

} // namespace

Json GrammarHostRound::record() const
{
    return {{"data_type", "qr_data"},
            {"s_category_name_for_draw", s_category_name_for_draw},
            {"s_category_meta_file", s_category_meta_file},
            {"questions_list", questions_list},
            {"q_passed", q_passed},
            {"record_id", record_id}};
}

std::optional<GrammarHostRound> GrammarHostRound::from(const ReplyValue& record)
{
    const auto ids = record["questions_list"].whole_numbers();
    const auto questions = record["q_passed"].whole_numbers();
    const auto record_id = record["record_id"].whole_number();
    if (!ids || !questions || !record_id || ids->empty() || ids->size() > grammar::max_rnd || questions->empty() ||
        questions->size() > grammar::questions_per_record)
        return std::nullopt;
    if (std::ranges::any_of(*ids, [](int id) { return id <= 0; })) return std::nullopt;
    std::vector<int> sorted = *questions;
    std::ranges::sort(sorted);
    if (sorted.front() < 1 || sorted.back() > grammar::questions_per_record ||
        std::ranges::adjacent_find(sorted) != sorted.end())
        return std::nullopt;
    return GrammarHostRound{.s_category_name_for_draw = record["s_category_name_for_draw"].text(),
                            .s_category_meta_file = record["s_category_meta_file"].text(),
                            .questions_list = *ids,
                            .q_passed = *questions,
                            .record_id = static_cast<int>(std::clamp<std::int64_t>(*record_id, 0, 1 << 30))};
}

void GrammarDuel::on_records(const ReplyValue& own, const ReplyValue& opponent, bool opponent_is_host)
{
    const std::string kind = kind_of(opponent);
    if (has_moved_past_the_pair(own, opponent)) {
        round_ready_set = true;
        wrote_ready = false;
        game.both_ready();
    }
    if (kind == "session_confirm") {
        if (kind_of(own) == "session_confirm" && !session_confirm_set) on_confirm(own, opponent_is_host);
    } else if (kind == "qr_data") {
        // The host may have moved on to its choice before this side saw both confirmations: its choice confirms.
        if (!session_confirm_set && opponent_is_host && kind_of(own) == "session_confirm") on_confirm(own, true);
        on_host_round(opponent);
    } else if (kind == "round_ready") {
        on_round_ready(own, opponent);
    } else if (kind == "picked_answer") {
        on_picked_answer(opponent);
    }
}

void GrammarDuel::on_confirm(const ReplyValue&, bool opponent_is_host)
{
    matched(!opponent_is_host);
}

void GrammarDuel::matched(bool host)
{
    if (session_confirm_set) return;
    session_confirm_set = true;
    is_host = host;
    game.duel_confirmed(host);
}

void GrammarDuel::on_host_round(const ReplyValue& opponent)
{
    // The host never takes a hand-over; the guest takes one a round.
    if (is_host || !session_confirm_set || qr_data_set) return;
    qr_data_set = true;
    const auto round = GrammarHostRound::from(opponent);
    if (!round) show_debug("grammar duel: the host's round could not be read");
    if (!round || !game.take_host_round(*round)) game.hand_over_failed();
}

bool GrammarDuel::is_ready_for_question_on_screen(const ReplyValue& record) const
{
    return question_of(record) == game.question_on_screen();
}

bool GrammarDuel::has_moved_past_the_pair(const ReplyValue& own, const ReplyValue& opponent) const
{
    // The opponent saw both "round_ready" records and went on before this side's poll showed them: its later record
    // stands for its "round_ready".
    if (round_ready_set || !wrote_ready || kind_of(own) != "round_ready" || !is_ready_for_question_on_screen(own))
        return false;
    const GrammarQuestionAt here = game.question_on_screen();
    const std::string kind = kind_of(opponent);
    if (kind == "qr_data") return here.waiting == 0 && here.round < grammar::max_rnd && !is_host;
    if (kind != "round_ready" && kind != "picked_answer") return false;
    const GrammarQuestionAt there = question_of(opponent);
    // An answer to the question this side has not been asked yet: this side waits at the start of the round.
    if (kind == "picked_answer" && there == here) return !game.own_answer();
    return there.round > here.round || (there.round == here.round && there.waiting < here.waiting);
}

void GrammarDuel::on_round_ready(const ReplyValue& own, const ReplyValue& opponent)
{
    // A pair from an earlier step (the bonus question's, seen again after the round changed) names another question.
    if (!is_ready_for_question_on_screen(opponent)) return;
    const std::string own_kind = kind_of(own);
    if (own_kind == "round_ready") {
        if (round_ready_set || !wrote_ready || !is_ready_for_question_on_screen(own)) return;
        round_ready_set = true;
        wrote_ready = false;
        return game.both_ready();
    }
    if (wrote_ready) return;
    if ((is_host && own_kind == "qr_data") || (own_kind == "picked_answer" && picked_answer_set)) send_round_ready();
}

void GrammarDuel::on_picked_answer(const ReplyValue& opponent)
{
    if (!is_ready_for_question_on_screen(opponent)) {
        // Not the question on screen: nothing is taken in, but the opponent may still need this side's answer.
        if (!wrote_ready) send_picked_answer();
        return;
    }
    if (!picked_answer_set) {
        picked_answer_set = true;
        opponent_answer_text = opponent["picked"].text();
        game.take_opponent_answer(opponent_answer_text, opponent["current_score"].integer());
    }
    if (wrote_ready || !game.own_answer()) return;
    // Acknowledged, the opponent holds both answers, and so does this side now: ready for the next step. Otherwise
    // this side's answer is written again, with its own acknowledgement, for the opponent to read.
    if (opponent["written_enemies_pick"].flag())
        send_round_ready();
    else
        send_picked_answer();
}

void GrammarDuel::send_host_round(const GrammarHostRound& round)
{
    game.write_record(round.record());
}

void GrammarDuel::send_round_ready()
{
    const GrammarQuestionAt at = game.question_on_screen();
    wrote_ready = true;
    game.write_record({{"data_type", "round_ready"}, {"round", at.round}, {"question_in_round", at.waiting}});
}

void GrammarDuel::send_picked_answer()
{
    const auto answer = game.own_answer();
    if (!answer) return;
    const GrammarQuestionAt at = game.question_on_screen();
    game.write_record({{"data_type", "picked_answer"},
                       {"answer", answer->right ? 1 : 0},
                       {"picked", answer->picked},
                       {"round", at.round},
                       {"current_score", answer->score},
                       {"question_in_round", at.waiting},
                       {"written_enemies_pick", picked_answer_set ? 1 : 0}});
}

void GrammarDuel::round_changed()
{
    qr_data_set = false;
    round_ready_set = false;
    wrote_ready = false;
}

} // namespace wb
