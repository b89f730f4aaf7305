/*
 * Gathers the words of a game while it is played and lists them for practice once it is over.
 * Opening and closing go through one toggle: opening swaps the review button for rows, a back
 * button if wanted and, for a long list, a slider; closing removes these and makes the button
 * again. Buttons and rows send their events to `review_window`, which therefore has to be set
 * before anything is shown.
 */
#include "minigames/framework/window/word_review.hpp"

#include "art/kit.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/framework/result/gui_mg_result.hpp"
#include "minigames/framework/result/summaries.hpp"
#include "minigames/framework/traits.hpp"
#include "minigames/framework/window/p_gui_mg_parent.hpp"
#include "minigames/framework/window/review_widgets.hpp"
#include "speech/fwd.hpp"
#include "ui/buttons/plain_buttons.hpp"
#include "ui/drawing/panels.hpp"

#include <algorithm>

namespace wb {

class btn_listen;

namespace {

constexpr Rect box_area = Rect::centred(screen_centre.x, screen_centre.y + 35, 480, 470);
constexpr Vec2 first_row{screen_centre.x, screen_centre.y + 20};
// The six visible rows stand 0 to 200 below the first, so + 100 is their middle.
constexpr Vec2 slider_at{box_area.right() - 36, first_row.y + 100};
constexpr Vec2 back_button_at{screen_centre.x, screen_centre.y + 312};
/// Under the box of counts, above the reward row: at the box's right edge it stood over the missed words' count.
constexpr Vec2 review_button_at{screen_centre.x + 50, screen_centre.y + 118};
constexpr Vec2 board_review_button_at{screen_centre.x - 100, 646};

void add_once(std::vector<std::string>& list, const std::string& word)
{
    // An empty word or a repeat is dropped, so a word asked twice gets one row and counts once.
    if (!word.empty() && std::ranges::count(list, word) == 0) list.push_back(word);
}

void dismiss(Ref<btn_parent>& button)
{
    // The member is emptied first, so it never goes on naming a dismissed button.
    perform_event(std::exchange(button, {}), btn_parent::dismiss);
}

} // namespace

void WordReview::scp_mg_review_add_word_to_review_list(const std::string& word)
{
    add_once(review_list, word);
}

void WordReview::scp_mg_review_add_incorrect_word(const std::string& word)
{
    // A missed word goes into both lists: `review_list` gives the rows, `wrong_words_list` marks
    // them as missed. It stays missed even if it is answered right later.
    add_once(wrong_words_list, word);
    add_once(review_list, word);
}

void WordReview::scp_mg_review_create_review_button()
{
    const Vec2 at = has_score_board(review_window->mg_index) ? board_review_button_at : review_button_at;
    scp_mg_review_create_review_button(at.x, at.y, review_window->review_layer());
}

void WordReview::scp_mg_review_create_review_button(double x, double y, int layer)
{
    ButtonOptions options{.text = localizedString("mg2_review2"), .frame = tone::purple};
    // This replaces all the options, so the button on a score board has an icon and no label.
    if (has_score_board(review_window->mg_index))
        options = {.sprite = spr::button_round, .frame = tone::purple, .icon = spr::icon_book};
    dismiss(b_review);
    b_review = createButtonTargeted<btn_review>(x, y, layer, {review_window, toggle_review}, options);
}

Ref<btn_parent> WordReview::scp_mg_review_create_exit_review_button(double x, double y, int layer, int event)
{
    b_close_review_word = createButtonTargeted<btn_simple_rect>(x, y, layer, {review_window, event},
                                                                {.text = localizedString("back"), .frame = tone::red});
    return b_close_review_word;
}

void WordReview::scp_mg_review_show_hide(bool with_back)
{
    // The count is taken at the first opening only; words missed afterwards do not change it.
    if (std::exchange(first_time_rv_started, false)) wrong_words_number = static_cast<int>(wrong_words_list.size());
    scp_mg_review_hide_helper();
    if (review) return show_list(with_back);
    remove_list();
    scp_mg_review_create_review_button();
}

void WordReview::show_list(bool with_back)
{
    const int layer = review_window->review_layer();
    dismiss(b_review);
    if (with_back)
        b_review_back = createButtonTargeted<btn_ribbon_rect>(back_button_at.x, back_button_at.y, layer,
                                                              {review_window, toggle_review},
                                                              {.text = localizedString("back"), .size = {220, 72}});

    const int words = static_cast<int>(review_list.size());
    for (int index = 0; index < words; ++index) {
        const auto row = create<btn_word_review>(first_row.x, first_row.y + review_row_height * index, layer);
        row->parent = review_window;
        row->text = review_list[index];
        row->correct = std::ranges::count(wrong_words_list, row->text) == 0;
        row->hidden = index >= review_rows_shown;
        // A missed row means that the list of missed words is not empty, so `front` is valid here.
        // Only the first missed word moves.
        if (!row->correct && row->text == wrong_words_list.front()) row->draw_attention();
    }
    if (words <= review_rows_shown) return;
    const auto slider = create<obj_review_slide>(slider_at, layer);
    // Visible rows stand 0 to 200 below the first; the limits at -15 and 225 fall between them and
    // their neighbours at -40 and 240.
    slider->rv_toplimit = first_row.y - 15;
    slider->rv_botlimit = slider->rv_toplimit + review_row_height * review_rows_shown;
    // Nine words leave three rows below the box: 3 * 40 = 120.
    slider->slider_percentage_helper = review_row_height * (words - review_rows_shown);
}

void WordReview::remove_list()
{
    dismiss(b_review_back);
    destroy_all<btn_word_review, obj_review_slide>();
}

void WordReview::scp_mg_review_reviewing_word_helper()
{
    // A toggle: it has to be called once on going to a word and once on coming back.
    reviewing_word = !reviewing_word;
    for (const Target part : {Target::all<btn_word_review>(), Target::all<obj_review_slide>(), Target(b_review_back)})
        for (Object* widget : part.instances()) widget->visible = !reviewing_word;
    if (!b_review_back) return;
    b_review_back->lock();
    b_review_back->can_click = !reviewing_word;
}

void WordReview::scp_mg_review_hide_helper()
{
    review = !review;
    // The result screen takes this value and does not flip its own, so the two cannot drift apart.
    for (gui_mg_result* screen : all<gui_mg_result>()) screen->review = review;
}

void WordReview::scp_mg_review_draw_event() const
{
    draw_titled_panel(Rect::centred(screen_centre.x, screen_centre.y, 1000, 650), localizedString("gameresults"));
    draw_result_guide();
    // Games that review answers show their answer counts; the others count words, so eight words
    // with three missed give 5 and 3.
    if (minigame_traits(review_window->mg_index).reviews_answers)
        return draw_review_box(review_window->iCorrect, review_window->iWrong);
    draw_review_box(static_cast<int>(review_list.size()) - wrong_words_number, wrong_words_number);
}

void WordReview::scp_mg_review_destroy()
{
    remove_list();
    dismiss(b_close_review_word);
    b_review = {};
    destroy_all<obj_sound_wave>();
    perform_event<btn_review>(btn_parent::dismiss);
    perform_event<btn_listen>(btn_parent::dismiss);
}

void draw_review_box(int matched, int missed)
{
    draw_nine_slice(spr::inset, box_area);
    draw_word_counts(box_area.grown(-24), matched, missed);
    draw_line({box_area.x + 24, screen_centre.y - 20}, {box_area.right() - 24, screen_centre.y - 20}, 3, colour::sand);
}

} // namespace wb
