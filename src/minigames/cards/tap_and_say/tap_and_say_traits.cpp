#include "minigames/cards/tap_and_say/tap_and_say_result.hpp"
#include "minigames/framework/result/summaries.hpp"
#include "minigames/framework/traits.hpp"
#include "minigames/fwd.hpp"
#include "runtime/view.hpp"

#include <algorithm>

namespace wb {

namespace {

constexpr double best_points = 240;

ResultScore tap_and_say_score(const MinigameResult& result)
{
    ResultScore score{.cards = result.stars_won, .points = std::min(result.p_score, best_points)};
    score.total_score = score.score_in_percentage = points_out_of(score.points, best_points);
    return score;
}

void draw_said_words(const MinigameResult& result, const SummaryView&)
{
    using namespace summary;
    const auto& said = result.details_as<TapAndSayResult>();
    for (int row = 0; row < std::min<int>(most_rows, said.users_answers.size()); ++row)
        draw_answer({screen_centre.x, answers_box.y + 38 + 45 * row}, said.users_answers[row],
                    entry(said.users_answers_booleans, row) == 1 ? right_ink : wrong_ink, 30, 660);
}

const MinigameRegistration tap_and_say{{.number = 5,
                                        .question_module = 4,
                                        .data_file = 5,
                                        .window = &type_of<gui_mg_5>(),
                                        .title = "Vida Diruru",
                                        .selection_place = 2,
                                        .star_achievements = AchievementRange{26, 29},
                                        .score_board = true,
                                        .score_bar_fill = 20,
                                        .logs_cards = false,
                                        .reviews_answers = true,
                                        .score = tap_and_say_score,
                                        .summary = draw_said_words,
                                        .duel_result = {.full_score = 280}}};

} // namespace

} // namespace wb
