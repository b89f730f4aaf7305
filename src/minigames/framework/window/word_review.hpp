#pragma once

#include "minigames/fwd.hpp"
#include "runtime/object.hpp"
#include "ui/fwd.hpp"

#include <string>
#include <vector>

namespace wb {

/// The part of a minigame window that lists the words of a finished game, so that the learner can practise them. The
/// window passes `toggle_review` on to scp_mg_review_show_hide, and on `practise_word` practises `word_to_review`.
class WordReview {
public:
    enum ReviewEvent { toggle_review = 11, practise_word = 12 };

    bool review = false; ///< The list is shown.
    bool reviewing_word = false;
    std::string word_to_review;
    std::string rv_selection;             ///< The word whose row is marked.
    std::vector<std::string> review_list; ///< Every word of the game, once.
    std::vector<std::string> wrong_words_list;
    int wrong_words_number = 0; ///< How many were missed when the list was first opened.

    Ref<btn_parent> b_review;
    Ref<btn_parent> b_review_back;
    Ref<btn_parent> b_close_review_word;

    void scp_mg_review_add_word_to_review_list(const std::string& word);
    void scp_mg_review_add_incorrect_word(const std::string& word);

    /// Without arguments it goes where the game's result screen has room for it.
    void scp_mg_review_create_review_button();
    void scp_mg_review_create_review_button(double x, double y, int layer);
    Ref<btn_parent> scp_mg_review_create_exit_review_button(double x, double y, int layer, int event);

    void scp_mg_review_show_hide(bool with_back = true);

    /// Hides the rows, their slider and the back button while a word is practised, or shows them again.
    void scp_mg_review_reviewing_word_helper();

    /// Toggles `review` here and on the result screen.
    void scp_mg_review_hide_helper();

    /// The panel behind the rows, for a window that has hidden its result screen.
    void scp_mg_review_draw_event() const;

    void scp_mg_review_destroy();

protected:
    Ref<p_gui_mg_parent> review_window;

private:
    void show_list(bool with_back);
    void remove_list();

    bool first_time_rv_started = true;
};

/// The review's box round the middle of the screen, with its two counts.
void draw_review_box(int matched, int missed);

} // namespace wb
