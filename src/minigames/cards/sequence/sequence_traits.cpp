#include "art/kit.hpp"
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

constexpr double mark_step = 70;
constexpr double words_width = 540;
constexpr double box_padding = 28;
/// The box stands in the middle of the board's room between its title and its cards.
constexpr double room_top = 100;
constexpr double room_bottom = 430;
constexpr TextStyle words_style{.font = Font::reading, .size = 36, .colour = summary::right_ink};

/// The words picked in the page's round, wrapped to the box.
std::string picked_line(const SequenceResult& sequence, int page)
{
    std::vector<std::string> picked = summary::entry(sequence.picked_rows, page);
    picked.erase(std::ranges::find(picked, ""), picked.end());
    picked.resize(std::min<std::size_t>(picked.size(), page + 1));
    return join_wrapped(picked, " - ", words_width, words_style);
}

/// As tall as the marks and the longest page's words, so that no page leaves the box standing empty: a round in which
/// nothing was picked, as the first of a game without one card found, shows its marks and a line of dashes.
Rect page_box(const MinigameResult& result)
{
    const auto& sequence = result.details_as<SequenceResult>();
    std::size_t lines = 1;
    for (int page = 0; page <= sequence_last_page(result); ++page)
        lines = std::max(lines, text_lines(picked_line(sequence, page), words_style).size());
    const double height = 2 * box_padding + spr::mg_mark.height + 16 + lines * line_height(words_style);
    const double top = std::max(room_top + 20, (room_top + room_bottom - height) / 2);
    return {screen_centre.x - words_width / 2 - box_padding, top, words_width + 2 * box_padding, height};
}

void draw_sequence_page(const MinigameResult& result, const SummaryView& view)
{
    using namespace summary;
    const int page = view.page;
    const auto& sequence = result.details_as<SequenceResult>();
    const Rect box = page_box(result);
    draw_nine_slice(spr::inset, box);

    std::vector<std::string> picked = entry(sequence.picked_rows, page);
    picked.erase(std::ranges::find(picked, ""), picked.end());
    const double marks_at = box.y + box_padding + spr::mg_mark.height / 2;
    for (int place = 0; place < most_rows; ++place) {
        const int frame = place < std::min<int>(std::ssize(picked), page + 1) ? mark::right
                          : place <= page                                     ? mark::wrong
                                                                              : mark::empty;
        draw_sprite(spr::mg_mark, screen_centre.x - mark_step * (most_rows - 1) / 2 + mark_step * place, marks_at,
                    {.frame = frame});
    }
    const Rect words{box.x + box_padding, marks_at + spr::mg_mark.height / 2 + 16, words_width,
                     box.bottom() - box_padding - (marks_at + spr::mg_mark.height / 2 + 16)};
    const std::string line = picked_line(sequence, page);
    if (line.empty())
        draw_answer(words.centre(), "", colour::faded_ink, words_style.size);
    else
        draw_paragraph(words, line, words_style);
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
                                            .summary_sizes_box = true,
                                            .score_bar_fill = 20,
                                            .logs_cards = false,
                                            .last_page = sequence_last_page,
                                            .score = sequence_score,
                                            .summary = draw_sequence_page,
                                            .duels = true,
                                            .challenged_from_board = true,
                                            .duel_result = {.full_score = 240, .recalls_sequences = true},
                                            .automat_move = automat_move<scp_automat_mg4>}};

} // namespace

} // namespace wb
