/*
 * Registers the scramble with the framework and gives it a summary and an automatic player. The
 * player goes through the same input queue as a finger, so its moves pass through the rack's
 * press, drag and release handling. Each drag schedules the next one until the word is spelled or
 * the tiles are locked.
 */
#include "minigames/framework/automat_moves.hpp"
#include "minigames/framework/result/summaries.hpp"
#include "minigames/framework/traits.hpp"
#include "minigames/fwd.hpp"
#include "minigames/speaking/scramble/gui_mg_1.hpp"
#include "minigames/speaking/scramble/mg1_tiles.hpp"
#include "runtime/engine/game.hpp"
#include "runtime/finger.hpp"

namespace wb {

namespace {

void draw_scramble_summary(const MinigameResult& result, const SummaryView&)
{
    summary::draw_counts(summary::word_count_lines(result));
}

constexpr int frames_per_drag_step = 2;

/// The harness drags the letters home one after another, each drag from where the next one wanted lies.
void drag_next_letter(gui_mg_1& game)
{
    const auto tiles = game.tiles;
    if (!tiles || !tiles->can_drag || tiles->row.is_spelled()) return;
    int place = 0;
    while (tiles->row.find_letter_for(place) == place) ++place;
    int index = tiles->row.find_letter_for(place);
    InputState& input = Game::current().input;
    input.push(pointer_event(InputEvent::Kind::move, tiles->place_of(index)));
    input.push(pointer_event(InputEvent::Kind::press, tiles->place_of(index)));
    int frame = 1;
    // Each move spans one pitch of 90, more than the 80 a swap needs, so it makes exactly one
    // swap. From index 3 to place 1 the moves come at frames 2 and 4, the release at 6 and the
    // next drag at 10.
    for (; index > place; ++frame) {
        const Vec2 next = tiles->place_of(--index);
        game.after(Frames{frame * frames_per_drag_step},
                   [next] { Game::current().input.push(pointer_event(InputEvent::Kind::move, next)); });
    }
    const Vec2 home = tiles->place_of(place);
    game.after(Frames{frame * frames_per_drag_step},
               [home] { Game::current().input.push(pointer_event(InputEvent::Kind::release, home)); });
    // The window may be gone by the time the call runs, so it is held by a Ref that can be tested.
    const Ref<gui_mg_1> window(&game);
    game.after(Frames{(frame + 2) * frames_per_drag_step}, [window] {
        if (window) drag_next_letter(*window);
    });
}

bool scp_automat_mg1(gui_mg_1& game)
{
    // Tells the caller that no move was made when the rack is missing, locked or already spelled.
    if (!game.tiles || !game.tiles->can_drag || game.tiles->row.is_spelled()) return false;
    drag_next_letter(game);
    return true;
}

const MinigameRegistration scramble{{.number = 1,
                                     .question_module = 1,
                                     .window = &type_of<gui_mg_1>(),
                                     .title = "Letter Jumble",
                                     .selection_place = 9,
                                     .star_achievements = AchievementRange{26, 27},
                                     .slides_in = true,
                                     .score = rounds_score,
                                     .summary = draw_scramble_summary,
                                     .automat_move = automat_move<scp_automat_mg1>}};

} // namespace

} // namespace wb
