/*
 * Adds speak-to-drive to the minigame framework by a constant built at program start-up. It
 * supplies the scoring rule, a summary that reads the race's DriveResult from the shared result,
 * and a move for the harness that answers aloud through the game's own microphone.
 */
#include "art/kit.hpp"
#include "core/clock.hpp"
#include "minigames/framework/automat_moves.hpp"
#include "minigames/framework/result/summaries.hpp"
#include "minigames/framework/traits.hpp"
#include "minigames/fwd.hpp"
#include "minigames/speaking/drive/drive_result.hpp"
#include "minigames/speaking/drive/gui_mg_2.hpp"
#include "ui/buttons/microphone_buttons.hpp"

namespace wb {

namespace {

void draw_drive_summary(const MinigameResult& result, const SummaryView&)
{
    const auto& race = result.details_as<DriveResult>();
    auto lines = summary::word_count_lines(result, race.s_matched, race.s_failed);
    // The time goes last, below the word counts. Its label is the race's own if it has one,
    // otherwise the usual one.
    lines.push_back(
        {spr::icon_clock, 0, summary::label_or(race.s_time, "completedtime"), scp_format_time(Seconds(race.iTime))});
    summary::draw_counts(lines);
}

/// The harness opens the microphone for each word and says it.
bool scp_automat_mg2(gui_mg_2& game)
{
    // An answer that has come but is not yet judged keeps `user_input` set until next_round clears
    // it, so the harness does not speak twice for one word.
    if (game.game_over || game.user_input) return false;
    return answer_aloud(game.microphone, game.s_down_word);
}

// The window type here must be the one that play_mg2's move takes, as the harness plays that
// window.
const MinigameRegistration speak_to_drive{{.number = 2,
                                           .question_module = 2,
                                           .window = &type_of<gui_mg_2>(),
                                           .title = "Zizav Edozo",
                                           .selection_place = 8,
                                           .star_achievements = AchievementRange{26, 29},
                                           .slides_in = true,
                                           .score = rounds_score,
                                           .summary = draw_drive_summary,
                                           .automat_move = automat_move<scp_automat_mg2>}};

} // namespace

} // namespace wb
