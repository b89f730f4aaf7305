#pragma once

#include "minigames/sentences/three_gaps/three_gaps_rules.hpp"
#include "minigames/speaking/board_parts.hpp"
#include "minigames/speaking/p_word_game.hpp"

#include <array>

namespace wb {

class btn_choice;
class mg10_q_test;

/// Three sentences, each with three gaps, which the learner fills from left to right by tapping word chips: the
/// three words of the sentence and three that fit none of its gaps. A gap allows three tries; each gap filled rightly
/// scores 20 points. Afterwards the learner can page through the sentences with the words she put in.
class gui_mg_10 : public Kind<gui_mg_10, p_word_game> {
public:
    enum Event { mode_chosen = 4, finish = 6, restart = 7, review_page = 13 };
    enum ReviewPage { previous = 0, next = 1 };

    /// One sentence as the content gives it.
    struct Sentence {
        int question_id = 0;
        std::string question; ///< Prepared, with its blanks.
        std::vector<std::string> choices;
        std::vector<std::string> answers; ///< In the order of the gaps.
    };

    std::vector<Sentence> sentences;
    std::string s_category_name_for_draw;
    int mode = 0; ///< 0 until chosen, 1 alone. TODO(multiplayer): 2 in a duel.
    Ref<btn_parent> solo_button;

    int cur_round = 1; ///< 1 to 3.
    int curr_blank = 0;
    bool round_ready = false; ///< A pick is taken.
    int answer_chance = three_gaps::total_answer_chance;
    std::array<int, three_gaps::total_answer_chance> answers{-1, -1, -1}; ///< The try marks: -1 none, 0 wrong, 1 right.
    int iRoundWrong = 0;
    int p_score = 0;
    int star_won = 0;

    std::vector<int> answer_iscorrect;      ///< One for each finished gap.
    std::vector<std::string> answer_list;   ///< The word that each gap was left with.
    std::vector<std::string> c_answer_list; ///< The right word of each gap.
    std::vector<std::string> answered;      ///< For each sentence, its three words joined by ",".
    std::array<std::string, three_gaps::n_of_blanks> picks{"skipped", "skipped", "skipped"};

    int review_question = 1;
    std::string leaderboard_score; ///< "Online" or "Offline", as the game began.

    Ref<mg10_q_test> q;
    std::vector<Ref<btn_choice>> chips;

    /// A chip was tapped: judged for the current gap unless picks are not taken now.
    void take_pick(Ref<btn_choice> chip);

    bool is_playing() const { return !has_ended && q; }

private:
    void on_create() override;
    void on_questions_ready() override;
    void on_opened() override;
    void on_user_event(int event) override;
    void on_closing() override;
    bool is_running() const override;

    void take_mode(int chosen);
    void show_sentence();
    void make_chips();
    void unlock_chips(Seconds delay);
    void take_wrong_pick(btn_choice& chip);
    void take_right_pick(btn_choice& chip);
    void finish_blank(bool right);
    void finish_sentence();
    void blink_marks(int flips_left);
    void next_blank(Seconds ready_after);
    void next_sentence();
    void show_results();

    // Review.
    void toggle_sentence_review();
    void turn_review_page(int direction);
    void show_review_page();
    void close_sentence_review();

    // three_gaps_drawing.cpp
    void draw_play() const override;
    void on_draw_interface() override;

    std::vector<Ref<btn_parent>> review_buttons;
    Ref<mg10_q_test> review_view;
};

} // namespace wb
