#pragma once

#include "minigames/framework/result/minigame_result.hpp"
#include "rewards/rewards.hpp"
#include "runtime/ref.hpp"
#include "runtime/type.hpp"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace wb {

/// Where the result screen is with a game's own block: `entrance` runs from 0 to 1 as it comes in.
struct SummaryView {
    double entrance = 1;
    int page = 0;
};

/// How the duel result shows a game: its points as a share of its full score, and its answers as lines or as the
/// rounds of recalled sequences.
struct DuelResultView {
    double full_score = 250;
    double line_step = 40;
    double line_size = 0.8; ///< Times the usual text size.
    int most_lines = 99;
    bool recalls_sequences = false; ///< Each round a page of recalled words, with arrows between the pages.
};

/// What the framework knows of one game. Each game registers its own, from its own folder:
///
///     const MinigameRegistration scramble{
///         {.number = 1, .question_module = 1, .window = &type_of<gui_mg_1>(), .title = "Letter Jumble"}};
///
/// What is left out is the usual. The registrations are made before main starts and never change after it.
struct MinigameTraits {
    int number = 0;
    int question_module = 0;      ///< The question recycler's module that it plays; 0 for none.
    int data_file = 0;            ///< The game whose data file it keeps, if not the first game of its module.
    const Type* window = nullptr; ///< May be only declared: the game is then listed, but not played.
    std::string_view title;       ///< In English, for the analytics and the profile.
    /// Where the selection lists it when the content names no order: the lower first, and 0 after all of those.
    int selection_place = 0;

    bool duel_star_table = false;                      ///< Its reward table has a row for solo play and one for duels.
    std::optional<AchievementRange> star_achievements; ///< What the stars of a play count towards.
    bool slides_in = false;                            ///< The window comes in from the left, not the centre.
    bool counts_people = false;                        ///< Leaving early reports how many townspeople were in the talk.

    bool score_board = false;       ///< A board of its answers instead of the standard panel.
    bool summary_sizes_box = false; ///< Its summary draws the board's box of answers at the size of what it holds.
    double score_bar_fill = 10;     ///< The height of the fill in the score board's bar; 0: the board has none.
    bool shows_guide = true;        ///< The guide stands beside the standard panel.
    bool logs_cards = true;         ///< "MGFinish" names the cards won; otherwise 1.
    bool reviews_answers = false;   ///< The review box counts the window's answers rather than its review list.
    /// The last page that its summary can turn to, for a summary of several pages.
    int (*last_page)(const MinigameResult& result) = nullptr;

    /// What the result screen makes of its figures; the usual is the stars and the points.
    ResultScore (*score)(const MinigameResult& result) = nullptr;
    /// Its own block on the result screen.
    void (*summary)(const MinigameResult& result, const SummaryView& view) = nullptr;
    /// It can be played as a duel against another learner, whose messages the session link hands to its window.
    bool duels = false;
    /// Its leaderboard offers a challenge to a duel beside every other player.
    bool challenged_from_board = false;
    DuelResultView duel_result;

    /// How the auto-play harness plays it (`minigames/framework/automat_moves.hpp`): one move in its open window, made
    /// as a learner who knows the answers would; false, having done nothing, when the window is not ready for one.
    /// `spoken_to` is the listener it last talked to at length, which is not talked to twice. A game without a player
    /// is waited out until its window is gone.
    bool (*automat_move)(Object& window, Ref<>& spoken_to) = nullptr;
    /// Whether a result screen over its window ends the play; the usual is that it does.
    bool (*automat_result_ends_game)(const Object& window) = nullptr;
};

/// Registers a game's traits while the program starts. A second game of the same number is a fault of the program.
class MinigameRegistration {
public:
    explicit MinigameRegistration(const MinigameTraits& traits);
};

/// The traits of the game, or the usual ones for a number that no game has registered.
const MinigameTraits& minigame_traits(int mg);

/// Every registered game, by number.
std::span<const MinigameTraits> registered_minigames();

/// The registered games in the order that their places give; those without one follow, by number.
std::vector<int> default_selection_order();

/// The usual score: the stars as cards, at least one, and the points.
ResultScore usual_score(const MinigameResult& result);

/// The usual score, judged by the share of `iRounds` that were right.
ResultScore rounds_score(const MinigameResult& result);

/// The usual score, judged by the percentage that the game worked out itself, `total_score`.
ResultScore percentage_score(const MinigameResult& result);

/// The share of `part` in `whole` as a percentage; 0 for nothing.
double percent(double part, double whole);

/// Points as a whole percentage of the best.
double points_out_of(double points, double best);

} // namespace wb
