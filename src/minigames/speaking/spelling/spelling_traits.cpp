/*
 * Registers the spelling game with the framework and supplies its summary page and its automatic
 * player. The summary reads the `SpellingResult` that the game stored when it ended, and draws
 * words, first tries and percentages as three columns. The automatic player looks at the game's
 * state and acts through taps and key presses, as a learner would.
 */
#include "core/text.hpp"
#include "minigames/framework/automat_moves.hpp"
#include "minigames/framework/result/summaries.hpp"
#include "minigames/framework/traits.hpp"
#include "minigames/fwd.hpp"
#include "minigames/speaking/spelling/gui_mg_6.hpp"
#include "minigames/speaking/spelling/spelling_buttons.hpp"
#include "minigames/speaking/spelling/spelling_result.hpp"
#include "platform/key.hpp"
#include "runtime/draw.hpp"
#include "runtime/finger.hpp"
#include "runtime/object.hpp"
#include "runtime/values.hpp"
#include "ui/drawing/text.hpp"

#include "art/kit.hpp"

#include <algorithm>

namespace wb {

namespace {

constexpr int letters_at_full_size = 9;

/// The typed letters, each green where it matches the word and red where it does not.
void draw_spelling(Vec2 start, const std::string& answer, const std::string& word, double scale)
{
    // Both sides are put in upper case, so case alone never makes a letter red.
    const std::vector<std::string> typed = characters(to_upper(answer));
    const std::vector<std::string> wanted = characters(to_upper(word));
    for (int index = 0; index < std::ssize(typed); ++index)
        draw_text(start.x + (index + 0.5) * 25 * scale, start.y, typed[index],
                  {.font = Font::reading,
                   .size = 28 * scale,
                   .colour = typed[index] == summary::entry(wanted, index) ? summary::right_ink : summary::wrong_ink,
                   .literal = true});
}

/// The word, the first try and its accuracy slide in one column after the other.
void draw_spelling_columns(const MinigameResult& result, const SummaryView& view)
{
    using namespace summary;
    const auto& spelt = result.details_as<SpellingResult>();
    draw_nine_slice(spr::inset, wide_box);
    for (int column = 0; column < 3; ++column) {
        // Each column has a third of the entrance to itself. At 0.5 the first has arrived, the
        // second is halfway and the third has yet to start.
        const double arrived = std::clamp(view.entrance * 3 - column, 0.0, 1.0);
        const Placed sliding({.x = (arrived - 1) * 20, .alpha = arrived});
        // `size()` is unsigned, so the minimum is taken as `int` to compare it with the row limit.
        for (int row = 0; row < std::min<int>(most_rows, spelt.words.size()); ++row) {
            const double y = wide_box.y + 48 + 57 * row;
            const std::string& word = spelt.words[row];
            const std::string answer = entry(spelt.first_answers, row);
            const int letters = std::max(char_count(word), char_count(answer));
            // Twelve letters are scaled by 9 / 12 = 0.75, and 12 * 25 * 0.75 = 225 is the same
            // width as nine at full size. The longer of word and answer decides.
            const double scale = letters > letters_at_full_size ? 1.0 * letters_at_full_size / letters : 1;
            if (column == 0)
                draw_text(wide_box.x + 30, y, to_upper(word),
                          {.font = Font::reading, .size = 28, .halign = HAlign::left, .max_width = 220});
            if (column == 1) draw_spelling({wide_box.x + 275, y}, answer, word, scale);
            if (column == 2)
                draw_text(wide_box.right() - 28, y, to_text(round_even(entry(spelt.accuracy, row))) + "%",
                          {.size = 28, .halign = HAlign::right});
        }
    }
}

/// The harness plays the word, then types it and sends it.
bool scp_automat_mg6(gui_mg_6& game)
{
    using State = gui_mg_6::State;
    if (game.mg_state == State::introduction) {
        const auto play = first<btn_mg6_play_audio>();
        // There may be no speaker button yet, as it arrives some time after the state changes. The
        // result is then false and nothing is tapped.
        return play && tap_with_finger(*play);
    }
    // Text in the input means the word has been typed already, so it is not typed twice.
    if (game.mg_state != State::typing || !game.round.tb_ready || !game.round.typed.input_txt.empty()) return false;
    // Blanks in the word do no harm: `TypedWord::type` refuses them and adds its own before the
    // next letter.
    type_by_hand(game.round.typed.word);
    press_key_by_hand(Key::enter);
    return true;
}

// The number agrees with the `mg_index` that the game passes to `set_up_game`. The summary
// function has to fit the type that `show_results` puts into `details`, so the two must change
// together.
const MinigameRegistration listen_and_spell{{.number = 6,
                                             .question_module = 4,
                                             .window = &type_of<gui_mg_6>(),
                                             .title = "Spell It",
                                             .selection_place = 4,
                                             .star_achievements = AchievementRange{26, 27},
                                             .score = percentage_score,
                                             .summary = draw_spelling_columns,
                                             .automat_move = automat_move<scp_automat_mg6>}};

} // namespace

} // namespace wb
