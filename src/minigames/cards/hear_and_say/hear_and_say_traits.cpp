/*
 * Hooks minigame 12 into the framework through one registration record. The score function turns
 * the counts of the finished MinigameResult into cards, points and percentages, and the summary
 * function reads its HearAndSayResult details to set heard words beside the expected ones. The
 * automatic move works on the live window instead and answers through its microphone.
 */
#include "minigames/cards/hear_and_say/btn_mg_12_inherited_mic1.hpp"
#include "minigames/cards/hear_and_say/gui_mg_12.hpp"
#include "minigames/cards/hear_and_say/hear_and_say_result.hpp"
#include "minigames/framework/automat_moves.hpp"
#include "minigames/framework/result/summaries.hpp"
#include "minigames/framework/traits.hpp"
#include "minigames/fwd.hpp"

#include <algorithm>

namespace wb {

namespace {

constexpr double best_points = 240;

ResultScore hear_and_say_score(const MinigameResult& result)
{
    // The card count is held at 1 or more, so a play with no right word still gives 1 here; the
    // percentage below uses the real count.
    ResultScore score{.cards = std::max(result.iCorrect, 1), .points = result.p_score};
    score.total_score = percent(result.iCorrect, result.total_round);
    score.score_in_percentage = points_out_of(score.points, best_points);
    return score;
}

void draw_heard_words(const MinigameResult& result, const SummaryView&)
{
    const auto& words = result.details_as<HearAndSayResult>();
    std::vector<std::string> heard = words.spoken_word;
    // Evens out the two lists before they are compared row by row. With 8 words and 5 heard, rows
    // 5 to 7 become empty strings; anything heard beyond the words is dropped.
    heard.resize(words.d_word.size());
    std::vector<int> verdicts;
    // The match is exact, letter case included.
    for (std::size_t row = 0; row < heard.size(); ++row) verdicts.push_back(heard[row] == words.d_word[row]);
    summary::draw_two_columns("mg_column_spoken", heard, verdicts, words.d_word, true);
}

/// The harness opens the microphone once it wakes for the word, and says it.
bool scp_automat_mg12(gui_mg_12& game)
{
    if (game.is_collect || game.is_changing_word || !game.microphone || game.microphone->disable) return false;
    if (game.word_index < 0 || game.word_index >= std::ssize(game.slots)) return false;
    return answer_aloud(game.microphone, game.slots[game.word_index].word);
}

const MinigameRegistration hear_and_say{{.number = 12,
                                         .question_module = 4,
                                         .window = &type_of<gui_mg_12>(),
                                         .title = "Say and Soar",
                                         .selection_place = 3,
                                         .star_achievements = AchievementRange{26, 29},
                                         .score_board = true,
                                         .score_bar_fill = 0,
                                         .score = hear_and_say_score,
                                         .summary = draw_heard_words,
                                         .automat_move = automat_move<scp_automat_mg12>}};

} // namespace

} // namespace wb
