/*
 * Turns the two records of a poll into steps for the window, and builds the records this side
 * writes. take reads the kind of both records and moves through deal, start, answers and end. The
 * flags dealt, started, told_finish and ended make sure that a record which is still there at the
 * next poll is not acted on twice. The opponent's list passes through answers_in, which checks its
 * form, and extends, which checks it against held.
 */
#include "minigames/cards/duel/tap_and_say_exchange.hpp"

#include "minigames/cards/duel/card_records.hpp"

#include <algorithm>

namespace wb {

namespace {

constexpr std::size_t card_count = 6;
constexpr double points_per_card = 40;

std::string kind_of(const nlohmann::json& record)
{
    if (!record.is_object()) return {};
    const auto found = record.find("data_type");
    return found != record.end() && found->is_string() ? found->get<std::string>() : std::string();
}

} // namespace

// The bonus counts as one more right card: five flags of 1 with the bonus give 40 * (5 + 1) = 240.
double TapAndSayAnswers::score() const
{
    return points_per_card * (std::ranges::count(answers_bools, 1) + (finish_bonus ? 1 : 0));
}

nlohmann::json TapAndSayExchange::cards_sequence(const std::vector<int>& question_ids, const std::string& category,
                                                 long long sender)
{
    return {{"data_type", "cards_sequence"},
            {"question_ids_for_sending", question_ids},
            {"s_category_name_for_draw", category},
            {"sender", sender}};
}

nlohmann::json TapAndSayExchange::round_ready()
{
    return {{"data_type", "round_ready"}, {"round", 1}};
}

nlohmann::json TapAndSayExchange::picked_answer(const std::vector<std::string>& answers, const std::vector<int>& flags)
{
    return {{"data_type", "picked_answer"}, {"answers_bools", flags}, {"answers", answers}};
}

nlohmann::json TapAndSayExchange::game_end(const std::vector<std::string>& answers, const std::vector<int>& flags,
                                           bool finish_bonus)
{
    nlohmann::json record = picked_answer(answers, flags);
    record["data_type"] = "game_end";
    record["finish_bonus"] = finish_bonus ? 1 : 0;
    return record;
}

// The two lists must have the same length, because extends compares them side by side with one
// length check for both.
std::optional<TapAndSayAnswers> TapAndSayExchange::answers_in(const nlohmann::json& record) const
{
    auto answers = read_words(record, "answers", card_count);
    auto flags = read_flags(record, "answers_bools", card_count);
    if (!answers || !flags || answers->size() != flags->size()) return std::nullopt;
    // Only a side that has answered all six can have finished first.
    const bool bonus = read_int(record, "finish_bonus", 0, 1) == 1 && answers->size() == card_count;
    return TapAndSayAnswers{.answers = std::move(*answers), .answers_bools = std::move(*flags), .finish_bonus = bonus};
}

// With three answers held, a list of four that begins with the same three is taken, and the same
// three again are not, unless they now bring the bonus. The length test must come first, since
// std::equal reads as many entries from the new list as are held.
bool TapAndSayExchange::extends(const TapAndSayAnswers& answers) const
{
    // The list only grows: what was said stays said, and a bonus once taken stays taken.
    const std::size_t before = held.answers.size();
    if (answers.answers.size() < before) return false;
    if (!std::equal(held.answers.begin(), held.answers.end(), answers.answers.begin())) return false;
    if (!std::equal(held.answers_bools.begin(), held.answers_bools.end(), answers.answers_bools.begin())) return false;
    return answers.answers.size() > before || (answers.finish_bonus && !held.finish_bonus);
}

TapAndSayExchange::Steps TapAndSayExchange::take(const nlohmann::json& own, const nlohmann::json& opponent,
                                                 bool is_host)
{
    Steps steps;
    const std::string kind = kind_of(opponent);
    const std::string own_kind = kind_of(own);

    if (kind == "cards_sequence") {
        if (dealt || is_host) return steps;
        // Set before the cards are read, so a deal that is refused is also reported once.
        dealt = true;
        if (auto ids = read_question_ids(opponent, "question_ids_for_sending"))
            steps.deal = std::move(ids);
        else
            steps.refused_deal = true;
        return steps;
    }

    if (kind == "round_ready" && !started) {
        // The clock starts when both records say "round_ready". A host whose own record is still
        // the deal answers with its half first, and starts at a later poll that shows both.
        if (own_kind == "round_ready") {
            started = true;
            steps.start_play = true;
        } else if (is_host && own_kind == "cards_sequence") {
            steps.write = round_ready();
        }
        return steps;
    }

    if (kind == "picked_answer" || kind == "game_end") {
        // An answer of the opponent means that it has started: its "round_ready" was replaced before it was read.
        if (!started && (own_kind == "round_ready" || own_kind == "picked_answer")) {
            started = true;
            steps.start_play = true;
        }
        // The answers are taken in before the end is looked at, so the poll that ends the game
        // also delivers the last list.
        if (auto answers = answers_in(opponent); answers && extends(*answers)) {
            held = std::move(*answers);
            steps.opponent_answers = held;
        }
    }

    if (kind == "game_end" && started) {
        if (own_kind == "game_end" && !ended) {
            ended = true;
            steps.end_game = true;
        } else if (own_kind != "game_end" && !told_finish) {
            told_finish = true;
            steps.opponent_finished = true;
        }
    }
    return steps;
}

} // namespace wb
