/*
 * Turns a game's result into JSON text and back, and works out the score that the result screen
 * shows. Writing and reading walk the same field list, so the keys on both sides agree; only the
 * star count is handled apart, because its key depends on the game. The scoring is separate and
 * reads just the figures that belong to the given game number.
 */
#include "minigames/framework/result/mg_data_pass.hpp"

#include "core/numbers.hpp"
#include "runtime/json.hpp"
#include "runtime/values.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace wb {

namespace {

constexpr const char* star_keys[] = {"stars_won", "star_won", "star_reward"};

const char* star_key(int mg)
{
    // Games 7 and 10 use the second key, 6 and 9 the third, and the rest the first.
    return star_keys[mg == 7 || mg == 10 ? 1 : mg == 6 || mg == 9 ? 2 : 0];
}

/// Calls `visit` with the key of each field and the pointer to it.
void for_each_field(const auto& visit)
{
// Passes the member's name as the key and a pointer to it, so renaming a member also changes the
// text format. A field left out of this list is neither written nor read.
#define FIELD(name) visit(#name, &MinigameResult::name)
    // clang-format off
    FIELD(iCorrect); FIELD(iWrong); FIELD(p_score); FIELD(total_score); FIELD(total_round); FIELD(p_name);
    FIELD(review); FIELD(iRounds); FIELD(iTime); FIELD(s_matched); FIELD(s_failed); FIELD(s_time);
    FIELD(result_stage); FIELD(has_feedback); FIELD(s_correct); FIELD(s_words); FIELD(s_errors); FIELD(s_feedback);
    FIELD(iRound); FIELD(picked_rows); FIELD(users_answers); FIELD(users_answers_booleans);
    FIELD(words); FIELD(first_answers); FIELD(accuracy); FIELD(avg_accuracy);
    FIELD(max_rnd); FIELD(question_rnd); FIELD(bonus_rnd); FIELD(l_word); FIELD(q_answer); FIELD(l_iscorrect);
    FIELD(user_picked); FIELD(user_correct); FIELD(pair_match); FIELD(pair_miss); FIELD(round_passed);
    FIELD(txt_pair_match); FIELD(txt_pair_miss); FIELD(txt_round_pass); FIELD(robo_y); FIELD(robo_alp);
    FIELD(eye_glow_y); FIELD(n_of_blanks); FIELD(answer_list); FIELD(c_answer_list); FIELD(answer_iscorrect);
    FIELD(d_word); FIELD(spoken_word);
    FIELD(play_again_act_id); FIELD(finish_act_id); FIELD(parent); FIELD(restart_event); FIELD(finish_event);
    // clang-format on
#undef FIELD
}

template <class T>
void read_field(const Json& map, const char* key, T& field)
{
    try {
        if (map.contains(key)) field = map[key].get<T>();
    } catch (const Json::type_error&) {
        // The field keeps its default.
    }
}

double percent(double part, double whole)
{
    return scp_safe_divide(part * 100, whole);
}

} // namespace

std::string write_mg_data_pass(int mg, const MinigameResult& result)
{
    const MinigameResult defaults;
    Json map{{star_key(mg), result.stars_won}};
    for_each_field([&](const char* key, auto field) {
        // Only values that differ from a fresh result are written; the reader restores the others
        // by leaving its defaults alone.
        if (result.*field != defaults.*field) map[key] = result.*field;
    });
    return json_text(map);
}

MinigameResult read_mg_data_pass(std::string_view text)
{
    const Json map = parse_json(text);
    MinigameResult result;
    // The reader is not told the game, so it tries each star key; if several are present, the last
    // one in the array wins.
    for (const char* key : star_keys) read_field(map, key, result.stars_won);
    for_each_field([&](const char* key, auto field) { read_field(map, key, result.*field); });
    return result;
}

ResultScore score_result(int mg, const MinigameResult& result)
{
    ResultScore score{.cards = std::max(result.stars_won, 1), .points = result.p_score};
    // Captures score by reference and reads the points when called, so a cap applied beforehand
    // counts.
    const auto out_of = [&](double best) { return round_even(percent(score.points, best)); };
    switch (mg) {
    case 1:
    case 2: score.total_score = percent(result.iCorrect, result.iRounds); break;
    case 3:
    case 9: score.total_score = result.total_score; break;
    case 4:
    case 5:
        score.cards = result.stars_won;
        // Capped before the percentage is taken: 300 points become 240 and give 100, not 125.
        score.points = std::min(score.points, 240.0);
        score.total_score = score.score_in_percentage = out_of(240);
        break;
    case 6: score.total_score = result.avg_accuracy; break;
    case 7:
        // Each round counts for two answers: 5 question and 2 bonus rounds make 14, so 7 right
        // give 50 %.
        score.total_score = percent(result.iCorrect, (result.question_rnd + result.bonus_rnd) * 2);
        score.score_in_percentage = out_of(250);
        break;
    case 8:
        score.cards = result.stars_won;
        score.total_score = score.score_in_percentage = out_of(250);
        break;
    case 10:
        // Each round has n_of_blanks answers: 3 rounds of 4 blanks make 12, so 9 right give 75 %.
        score.total_score = percent(result.iCorrect, result.total_round * result.n_of_blanks);
        score.score_in_percentage = out_of(180);
        break;
    case 12:
        score.cards = std::max(result.iCorrect, 1);
        score.total_score = percent(result.iCorrect, result.total_round);
        score.score_in_percentage = out_of(240);
        break;
    }
    return score;
}

bool has_score_board(int mg)
{
    return mg == 4 || mg == 5 || mg == 7 || mg == 8 || mg == 10 || mg == 12;
}

} // namespace wb
