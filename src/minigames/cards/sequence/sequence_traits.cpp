#include "art/minigames.hpp"
#include "core/text.hpp"
#include "core/word_wrap.hpp"
#include "minigames/cards/board/btn_image_object.hpp"
#include "minigames/cards/sequence/gui_mg_4.hpp"
#include "minigames/cards/sequence/sequence_result.hpp"
#include "minigames/framework/automat_moves.hpp"
#include "minigames/framework/result/summaries.hpp"
#include "minigames/framework/traits.hpp"
#include "minigames/fwd.hpp"
#include "runtime/draw.hpp"
#include "runtime/finger.hpp"
#include "runtime/view.hpp"
#include "ui/drawing/text.hpp"

#include <algorithm>

namespace wb {

namespace {

constexpr int most_pages = 6;
constexpr double best_points = 240;

ResultScore sequence_score(const MinigameResult& result)
{
    ResultScore score{.cards = result.stars_won, .points = std::min(result.p_score, best_points)};
    score.total_score = score.score_in_percentage = points_out_of(score.points, best_points);
    return score;
}

int sequence_last_page(const MinigameResult& result)
{
    return std::min(result.details_as<SequenceResult>().iRound, most_pages) - 1;
}

void draw_sequence_page(const MinigameResult& result, const SummaryView& view)
{
    using namespace summary;
    const int page = view.page;
    std::vector<std::string> picked = entry(result.details_as<SequenceResult>().picked_rows, page);
    picked.erase(std::ranges::find(picked, ""), picked.end());
    picked.resize(std::min<std::size_t>(picked.size(), page + 1));
    for (int place = 0; place < most_rows; ++place) {
        const int frame = place < std::ssize(picked) ? mark::right : place <= page ? mark::wrong : mark::empty;
        draw_sprite(spr::mg_mark, screen_centre.x - 175 + 70 * place, 165, {.frame = frame});
    }
    const Rect words = Rect::centred(screen_centre.x, 290, 540, 170);
    const TextStyle style{.font = Font::reading, .size = 36, .colour = right_ink};
    draw_paragraph(words, join_wrapped(picked, " - ", words.width, style), style);
}

constexpr int frames_between_cards = 3;

/// The harness plays alone, and once the round's cards have shown their order, taps them in it.
bool scp_automat_mg4(gui_mg_4& game)
{
    if (game.gameplay_state == p_card_game::choosing) return tap_if_ready(game.solo_button);
    if (game.gameplay_state != p_card_game::playing || !game.elapse_time || !game.d_player_sequence_list.empty())
        return false;
    const auto ready = [](const Ref<btn_image_object>& card) {
        return card && card->can_click && !card->sequence_playing;
    };
    if (!std::ranges::all_of(game.image_objects_list, ready)) return false;
    const int cards = std::min<int>(game.iRound, static_cast<int>(game.d_sequence_list.size()));
    for (int place = 0; place < cards; ++place) {
        const Ref<btn_image_object> card = game.image_objects_list[game.d_sequence_list[place]];
        game.after(Frames{1 + frames_between_cards * place}, [card] {
            if (card) tap_with_finger(*card);
        });
    }
    return true;
}

const MinigameRegistration memory_sequence{{.number = 4,
                                            .question_module = 4,
                                            .window = &type_of<gui_mg_4>(),
                                            .title = "Picture Trail",
                                            .selection_place = 1,
                                            .star_achievements = AchievementRange{26, 27},
                                            .score_board = true,
                                            .score_bar_fill = 20,
                                            .logs_cards = false,
                                            .last_page = sequence_last_page,
                                            .score = sequence_score,
                                            .summary = draw_sequence_page,
                                            .duel_result = {.full_score = 240, .recalls_sequences = true},
                                            .automat_move = automat_move<scp_automat_mg4>}};

} // namespace

} // namespace wb
