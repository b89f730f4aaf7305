#include "art/kit.hpp"
#include "core/clock.hpp"
#include "minigames/framework/result/summaries.hpp"
#include "minigames/framework/traits.hpp"
#include "minigames/fwd.hpp"
#include "minigames/speaking/drive/drive_result.hpp"

namespace wb {

namespace {

void draw_drive_summary(const MinigameResult& result, const SummaryView&)
{
    const auto& race = result.details_as<DriveResult>();
    auto lines = summary::word_count_lines(result, race.s_matched, race.s_failed);
    lines.push_back(
        {spr::icon_clock, 0, summary::label_or(race.s_time, "completedtime"), scp_format_time(Seconds(race.iTime))});
    summary::draw_counts(lines);
}

const MinigameRegistration speak_to_drive{{.number = 2,
                                           .question_module = 2,
                                           .window = &type_of<gui_mg_2>(),
                                           .title = "Zizav Edozo",
                                           .selection_place = 8,
                                           .star_achievements = AchievementRange{26, 29},
                                           .slides_in = true,
                                           .score = rounds_score,
                                           .summary = draw_drive_summary}};

} // namespace

} // namespace wb
