/*
 * Adds the three-gaps game to the minigame framework through constants built at program start-up,
 * so nothing here is called by name from the game window. The registration hands the framework
 * three callbacks: one turns a finished result into a score, one draws the picked words beside the
 * correct ones, and one plays the game for the harness. The first two read the game's own
 * ThreeGapsResult out of the shared result, so they need a result whose details are of that type.
 */
#include "minigames/framework/automat_moves.hpp"
#include "minigames/framework/result/summaries.hpp"
#include "minigames/framework/traits.hpp"
#include "minigames/fwd.hpp"
#include "minigames/sentences/three_gaps/btn_choice.hpp"
#include "minigames/sentences/three_gaps/gui_mg_10.hpp"
#include "minigames/sentences/three_gaps/three_gaps_result.hpp"
#include "minigames/sentences/three_gaps/three_gaps_rules.hpp"
#include "runtime/finger.hpp"
#include "speech/speech_windows.hpp"

namespace wb {

namespace {

constexpr double best_points = 180;

ResultScore three_gaps_score(const MinigameResult& result)
{
    ResultScore score = usual_score(result);
    // The share is taken over gaps, not rounds: 5 rounds with 3 blanks each are measured against
    // 15.
    score.total_score = percent(result.iCorrect, result.total_round * result.details_as<ThreeGapsResult>().n_of_blanks);
    score.score_in_percentage = points_out_of(score.points, best_points);
    return score;
}

void draw_picked_words(const MinigameResult& result, const SummaryView&)
{
    const auto& gaps = result.details_as<ThreeGapsResult>();
    summary::draw_two_columns("mg_column_picked", gaps.answer_list, gaps.answer_iscorrect, gaps.c_answer_list);
}

/// The harness fills the gaps of the sentence from left to right with the chips that fit them.
bool play_three_gaps(gui_mg_10& game)
{
    // While this button is set it is the only thing tried; the chips wait for a later call.
    if (game.solo_button) return tap_if_ready(game.solo_button);
    // Rounds count from 1 and sentences from 0, so round 1 reads sentences[0]. The range must be
    // checked before the indexing below.
    if (!game.round_ready || game.cur_round < 1 || game.cur_round > std::ssize(game.sentences)) return false;
    const auto& answers = game.sentences[game.cur_round - 1].answers;
    if (game.curr_blank >= std::ssize(answers)) return false;
    // The first clickable chip that fits is tapped and the search ends, so one call makes at most
    // one move.
    for (const Ref<btn_choice>& chip : game.chips)
        if (chip && !chip->disable && chip->can_click && three_gaps::fills_gap(chip->text, answers[game.curr_blank]))
            return tap_with_finger(*chip);
    return false;
}

// The duel's full_score repeats the 180 of best_points; a change to one needs the other.
const MinigameRegistration three_gaps{{.number = 10,
                                       .question_module = 10,
                                       .window = &type_of<gui_mg_10>(),
                                       .title = "Three Gaps",
                                       .selection_place = 10,
                                       .score_board = true,
                                       .score = three_gaps_score,
                                       .summary = draw_picked_words,
                                       .duels = true,
                                       .challenged_from_board = true,
                                       .duel_result = {.full_score = 180, .line_step = 28, .most_lines = 9},
                                       .automat_move = automat_move<play_three_gaps>}};

// The voice reads its sentences in English, whatever language the learner reads in.
const SpeechWindows english_voice{{.window = &type_of<gui_mg_10>(), .speaks_english = true}};

} // namespace

} // namespace wb
