#include "minigames/cards/board/btn_image_object.hpp"
#include "minigames/cards/tap_and_say/gui_mg_5.hpp"
#include "minigames/cards/tap_and_say/tap_and_say_result.hpp"
#include "minigames/framework/automat_moves.hpp"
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

/// The harness plays alone, opens the first card that is still to be said right and says its word.
bool scp_automat_mg5(gui_mg_5& game)
{
    if (game.gameplay_state == p_card_game::choosing) return tap_if_ready(game.solo_button);
    if (game.gameplay_state != p_card_game::playing || game.card_opened || !game.elapse_time) return false;
    for (const Ref<btn_image_object>& card : game.image_objects_list) {
        if (!card || card->button_collor == btn_image_object::right || card->is_grey() || card->sequence_playing ||
            !game.may_open(*card))
            continue;
        return answer_aloud(card, card->word);
    }
    return false;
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
                                        .duels = true,
                                        .challenged_from_board = true,
                                        .duel_result = {.full_score = 280},
                                        .automat_move = automat_move<scp_automat_mg5>}};

} // namespace

} // namespace wb
