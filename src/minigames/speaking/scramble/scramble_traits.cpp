#include "minigames/framework/result/summaries.hpp"
#include "minigames/framework/traits.hpp"
#include "minigames/fwd.hpp"

namespace wb {

namespace {

void draw_scramble_summary(const MinigameResult& result, const SummaryView&)
{
    summary::draw_counts(summary::word_count_lines(result));
}

const MinigameRegistration scramble{{.number = 1,
                                     .question_module = 1,
                                     .window = &type_of<gui_mg_1>(),
                                     .title = "Letter Jumble",
                                     .selection_place = 9,
                                     .star_achievements = AchievementRange{26, 27},
                                     .slides_in = true,
                                     .score = rounds_score,
                                     .summary = draw_scramble_summary}};

} // namespace

} // namespace wb
