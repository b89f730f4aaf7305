#pragma once

#include "minigames/sentences/sentence_board.hpp"
#include "minigames/sentences/sentence_duel.hpp"
#include "minigames/sentences/three_gaps/three_gaps_duel.hpp"
#include "minigames/sentences/three_gaps/three_gaps_rules.hpp"
#include "minigames/speaking/board_parts.hpp"
#include "minigames/speaking/p_word_game.hpp"

#include <array>
#include <functional>

namespace wb {

class btn_choice;
class mg10_q_test;

/// Three sentences, each with three gaps, which the learner fills from left to right by tapping word chips: the
/// three words of the sentence and three that fit none of its gaps. A gap allows three tries; each gap filled rightly
/// scores 20 points. Afterwards the learner can page through the sentences with the words she put in.
///
/// As a duel both sides see the same sentences and chips and race for each gap: one pick a gap each, within five
/// seconds; the first right pick takes the gap and its 20 points, and of two right picks the one made with more time
/// left. The opponent is a learner, whose picks come through the duel session (`ThreeGapsDuel`), or the bot.
class gui_mg_10 : public Kind<gui_mg_10, p_word_game>,
                  public sentence_duel<gui_mg_10, ThreeGapsDuel, ThreeGapsDuelGame> {
public:
    enum Event { search_cancelled = 2, mode_chosen = 4, finish = 6, restart = 7, clock_ran_out = 8, review_page = 13 };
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
    int mode = 0; ///< 0 until chosen, 1 alone, 2 in a duel.
    Ref<btn_parent> solo_button;
    Ref<btn_parent> duel_button;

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

    // The duel.
    static constexpr int blank_seconds = 5;
    static constexpr std::string_view not_picked = "Not picked";
    static constexpr std::string_view timed_out = "Timed out!";
    static constexpr std::string_view too_slow = "Too slow!";
    bool duel_started = false; ///< The first sentence is on.
    bool game_ended = false;
    int cur_timer = blank_seconds;
    int p_iscorrect = -1; ///< On the gap on screen: -1 no outcome yet, 0 wrong, 1 right.
    int e_iscorrect = -1;
    bool p_select = false;
    bool e_select = false;
    std::string previous_answer;
    double previous_time = 0; ///< Seconds left at the learner's right pick; 0 after a time-out.
    int e_score = 0;
    std::vector<std::string> e_answer_list;
    std::vector<int> e_answer_iscorrect;
    std::string p_current_answer, e_current_answer;
    int p_current_answer_verdict = -1, e_current_answer_verdict = -1; ///< Their colours: -1 plain, 0 red, 1 green.

    /// A chip was tapped: judged for the current gap unless picks are not taken now.
    void take_pick(Ref<btn_choice> chip);

    bool is_playing() const { return !has_ended && q; }

private:
    void on_create() override;
    void on_destroy() override;
    void on_questions_ready() override;
    void on_opened() override;
    void on_step() override;
    void on_user_event(int event) override;
    void on_closing() override;
    bool is_running() const override;

    std::optional<Sentence> read_sentence(int question_id);
    void show_mode_choice();
    void take_mode(int chosen);

    // three_gaps_duel_flow.cpp: the duel's side of the game.
    int duel_game() const override { return 10; }
    void duel_bot_ready() override;
    void duel_opponent_pick(const OpponentPick& pick) override;

    void duel_confirmed(bool host) override;
    bool take_host_sentences(const std::vector<int>& question_ids) override;
    void next_sentence_ready() override;
    void next_blank_ready() override;
    ThreeGapsAt at() const override;
    std::optional<ThreeGapsOwnAnswer> own_answer() const override;
    void take_opponent_answer(const std::string& answer, int is_correct, double time_left) override;

    void start_search();
    void stop_search();
    void start_duel();
    void start_duel_blank(Seconds ready_after);
    void hand_choices_to_opponent();
    void take_duel_pick(btn_choice& chip);
    void take_opponent_pick(const std::string& word, btn_choice* chip);
    void show_opponent_pick(const std::string& word, btn_choice* chip);
    void decide_duel_blank();
    void duel_time_up();
    void settle_duel_blank();
    void after_duel_blank();
    void show_duel_results();
    bool is_settled() const;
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
    void draw_duel_board() const;
    void on_draw_interface() override;

    std::vector<Ref<btn_parent>> review_buttons;
    Ref<mg10_q_test> review_view;

    /// Picks that came while a dialog was open: taken once it closes, in the order they came.
    std::vector<std::function<void()>> deferred_picks;
    std::optional<three_gaps::GapAnswer> opponent_gap; ///< The live opponent's answer to the gap on screen.
    bool blank_settled = false;
    double time_up_alpha = 0;
};

} // namespace wb
