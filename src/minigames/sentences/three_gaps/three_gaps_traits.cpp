#include "minigames/framework/result/summaries.hpp"
#include "minigames/framework/traits.hpp"
#include "minigames/fwd.hpp"
#include "minigames/sentences/three_gaps/three_gaps_result.hpp"
#include "speech/speech_windows.hpp"

namespace wb {

namespace {

constexpr double best_points = 180;

ResultScore three_gaps_score(const MinigameResult& result)
{
    ResultScore score = usual_score(result);
    score.total_score = percent(result.iCorrect, result.total_round * result.details_as<ThreeGapsResult>().n_of_blanks);
    score.score_in_percentage = points_out_of(score.points, best_points);
    return score;
}

void draw_picked_words(const MinigameResult& result, const SummaryView&)
{
    const auto& gaps = result.details_as<ThreeGapsResult>();
    summary::draw_two_columns("mg_column_picked", gaps.answer_list, gaps.answer_iscorrect, gaps.c_answer_list);
}

const MinigameRegistration three_gaps{{.number = 10,
                                       .question_module = 10,
                                       .window = &type_of<gui_mg_10>(),
                                       .title = "Three Gaps",
                                       .selection_place = 10,
                                       .score_board = true,
                                       .score = three_gaps_score,
                                       .summary = draw_picked_words,
                                       .duel_result = {.full_score = 180, .line_step = 28, .most_lines = 9}}};

// The voice reads its sentences in English, whatever language the learner reads in.
const SpeechWindows english_voice{{.window = &type_of<gui_mg_10>(), .speaks_english = true}};

} // namespace

} // namespace wb
