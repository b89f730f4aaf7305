/*
 * Describes the grammar game to the minigame framework through two static objects: its
 * registration, with scoring, summary and automatic play, and its speech setting. The score and
 * summary functions read the GrammarResult that the solo game's show_results stores in the
 * result's details.
 */
#include "minigames/framework/automat_moves.hpp"
#include "minigames/framework/result/summaries.hpp"
#include "minigames/framework/traits.hpp"
#include "minigames/fwd.hpp"
#include "minigames/sentences/grammar/btn_choice_box.hpp"
#include "minigames/sentences/grammar/grammar_result.hpp"
#include "minigames/sentences/grammar/gui_mg_7.hpp"
#include "runtime/finger.hpp"
#include "speech/speech_windows.hpp"

namespace wb {

namespace {

// Equal to grammar::max_score, 150 for the ordinary questions and 100 for the bonus ones. A change
// to the points in the rules has to be repeated here.
constexpr double best_points = 250;

ResultScore grammar_score(const MinigameResult& result)
{
    const auto& rounds = result.details_as<GrammarResult>();
    ResultScore score = usual_score(result);
    // Two rounds of 3 + 1 questions make 8, so 6 right answers are measured as 6 of 8. This counts
    // answers, while the percentage below it counts points.
    score.total_score = percent(result.iCorrect, (rounds.question_rnd + rounds.bonus_rnd) * 2);
    score.score_in_percentage = points_out_of(score.points, best_points);
    return score;
}

void draw_picked_words(const MinigameResult& result, const SummaryView&)
{
    const auto& rounds = result.details_as<GrammarResult>();
    summary::draw_two_columns("mg_column_picked", rounds.l_word, rounds.l_iscorrect, rounds.q_answer);
}

/// The harness plays alone and taps the right answer of each question.
bool scp_automat_mg7(gui_mg_7& game)
{
    // While the solo button exists the mode is still open, so it is tapped before any answer is
    // looked for.
    if (game.solo_button) return tap_if_ready(game.solo_button);
    // take_pick refuses a choice until timer_stat is set, so an earlier tap would be lost.
    if (!game.timer_stat) return false;
    for (const Ref<btn_choice_box>& choice : game.choice_buttons())
        if (choice && choice->answer) return tap_with_finger(*choice);
    return false;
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
                                    .duels = true,
                                    .challenged_from_board = true,
                                    .duel_result = {.line_step = 31, .line_size = 0.9},
                                    .automat_move = automat_move<scp_automat_mg7>}};

// The voice reads its sentences in English, whatever language the learner reads in.
const SpeechWindows english_voice{{.window = &type_of<gui_mg_7>(), .speaks_english = true}};

} // namespace

} // namespace wb
