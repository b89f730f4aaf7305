#include "minigames/framework/result/summaries.hpp"
#include "minigames/framework/traits.hpp"
#include "minigames/fwd.hpp"
#include "minigames/sentences/grammar/grammar_result.hpp"
#include "speech/speech_windows.hpp"

namespace wb {

namespace {

constexpr double best_points = 250;

ResultScore grammar_score(const MinigameResult& result)
{
    const auto& rounds = result.details_as<GrammarResult>();
    ResultScore score = usual_score(result);
    score.total_score = percent(result.iCorrect, (rounds.question_rnd + rounds.bonus_rnd) * 2);
    score.score_in_percentage = points_out_of(score.points, best_points);
    return score;
}

void draw_picked_words(const MinigameResult& result, const SummaryView&)
{
    const auto& rounds = result.details_as<GrammarResult>();
    summary::draw_two_columns("mg_column_picked", rounds.l_word, rounds.l_iscorrect, rounds.q_answer);
}

const MinigameRegistration grammar{{.number = 7,
                                    .question_module = 7,
                                    .window = &type_of<gui_mg_7>(),
                                    .title = "Grammar Match",
                                    .selection_place = 5,
                                    .duel_star_table = true,
                                    .score_board = true,
                                    .score = grammar_score,
                                    .summary = draw_picked_words,
                                    .duel_result = {.line_step = 31, .line_size = 0.9}}};

// The voice reads its sentences in English, whatever language the learner reads in.
const SpeechWindows english_voice{{.window = &type_of<gui_mg_7>(), .speaks_english = true}};

} // namespace

} // namespace wb
