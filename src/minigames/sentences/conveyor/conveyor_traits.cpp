/*
 * Describes the picture belt to the minigame framework: its window, its scoring, its summary and
 * the move an automatic player makes. The scoring and the summary read a finished game's
 * MinigameResult, while the automatic move works on the open gui_mg_8 window.
 */
#include "minigames/framework/automat_moves.hpp"
#include "minigames/framework/result/summaries.hpp"
#include "minigames/framework/traits.hpp"
#include "minigames/fwd.hpp"
#include "minigames/sentences/conveyor/conveyor_buttons.hpp"
#include "minigames/sentences/conveyor/conveyor_result.hpp"
#include "minigames/sentences/conveyor/gui_mg_8.hpp"

namespace wb {

namespace {

// Five rounds at 50 points each; it has to follow `max_round` and `score_step`, whose product the
// score label shows.
constexpr double best_points = 250;

ResultScore conveyor_score(const MinigameResult& result)
{
    ResultScore score{.cards = result.stars_won, .points = result.p_score};
    // Both fields take the same value, this player's points measured against the best: three right
    // answers count as 150 of 250.
    score.total_score = score.score_in_percentage = points_out_of(score.points, best_points);
    return score;
}

void draw_said_words(const MinigameResult& result, const SummaryView&)
{
    // The details must hold a ConveyorResult here; show_duel_results stores a DuelResult in that
    // place.
    const auto& belt = result.details_as<ConveyorResult>();
    // Answers that do not pair up with their verdicts are not shown at all.
    if (belt.user_picked.size() != belt.user_correct.size())
        return summary::draw_two_columns("mg_column_spoken", {}, {}, belt.words);
    summary::draw_two_columns("mg_column_spoken", belt.user_picked, belt.user_correct, belt.words);
}

/// The harness plays alone, opens the microphone once it wakes for the word, and says it.
bool scp_automat_mg8(gui_mg_8& game)
{
    if (game.solo_button) return tap_if_ready(game.solo_button);
    // A call makes one move at most. While the microphone listens or is disabled there is none, so
    // a word is not started twice.
    if (game.is_collect || !game.b_mic || game.b_mic->disable) return false;
    return answer_aloud(game.b_mic, game.word());
}

const MinigameRegistration conveyor{{.number = 8,
                                     .question_module = 4,
                                     .window = &type_of<gui_mg_8>(),
                                     .title = "Picture Belt",
                                     .selection_place = 7,
                                     .star_achievements = AchievementRange{26, 29},
                                     .score_board = true,
                                     .logs_cards = false,
                                     .score = conveyor_score,
                                     .summary = draw_said_words,
                                     .duels = true,
                                     .duel_result = {.line_step = 45, .line_size = 0.7},
                                     .automat_move = automat_move<scp_automat_mg8>}};

} // namespace

} // namespace wb
