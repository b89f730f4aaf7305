/*
 * Plays the placement game by tapping word tokens in the order of the task's answer, or of an
 * altered one. For each letter, play_placement opens a round, reads the game's task and taps the
 * words; begin_placement first passes the opening.
 */
#include "support/placement.hpp"

#include "minigames/evaluation/gui_mg_0.hpp"
#include "minigames/evaluation/o_marshman.hpp"
#include "ui/buttons/answer_buttons.hpp"

#include <algorithm>

namespace wb {
namespace {

// Puts the first value that the answer lacks in place of its last word: answer a, b with values b,
// c gives a, c. If the answer uses every value, its order is reversed.
Words wrong_answer(const PlacementTask& task)
{
    Words taps = task.marshmen_answers;
    for (const std::string& value : task.marshmen_values) {
        if (std::ranges::count(taps, value) > 0) continue;
        taps.back() = value;
        return taps;
    }
    std::ranges::reverse(taps);
    return taps;
}

} // namespace

void begin_placement(Driver& drive)
{
    drive.until<gui_mg_0>();
    drive.until<gui_yes_text_top>();
    drive.wait(0.5s);
    drive.shot("placement_how_to_play.png");
    drive.tap<gui_yes_text_top>();
    play_placement(drive, "rr");
}

void open_placement_round(Driver& drive)
{
    // Tokens of the last round must be gone, or the wait for o_marshman below would end at once on
    // one of them.
    drive.until([] { return exists<btn_PlayAudio>() && !exists<o_marshman>(); }, "the play button");
    drive.wait(0.4s);
    drive.tap<btn_PlayAudio>();
    drive.until<o_marshman>();
    drive.wait(0.4s);
}

void tap_placement_token(Driver& drive, std::string_view word)
{
    for (o_marshman* token : all<o_marshman>())
        if (token->text == word && !token->can_return && !token->did_once) return drive.tap(Ref<>(token));
    throw DriveError("no token shows " + std::string(word));
}

void play_placement(Driver& drive, std::string_view answers)
{
    for (const char answer : answers) {
        open_placement_round(drive);
        const gui_mg_0& game = the<gui_mg_0>();
        const Words taps = answer == 'r' ? game.task.marshmen_answers : wrong_answer(game.task);
        for (const std::string& word : taps) {
            // Compares addresses, not text, so a word that occurs twice still gives a single shot,
            // before the last tap.
            if (&word == &taps.back()) drive.shot("placement_stage_" + std::to_string(game.display_stage) + ".png");
            tap_placement_token(drive, word);
        }
    }
}

} // namespace wb
