#pragma once

#include "minigames/framework/window/p_gui_mg_parent.hpp"
#include "minigames/speaking/topic_talk/topic_rules.hpp"

#include <array>

namespace wb {

class btn_parent;
class gui_mg_3_questions;
class gui_mg_3_userinput;

/// Topic speaking. The guides act one topic out: Zavu asks its question and Zar answers, and the learner marks five
/// statements about his reply yes or no. Then the learner thinks for a while and talks about the topic freely, graded
/// by the words said and the pauses made. Each part has its own result page and its own reward cards.
class gui_mg_3 : public Kind<gui_mg_3, p_gui_mg_parent> {
public:
    /// Everything that moves the game on sends `advance`: the dialogs, the chatter buttons and both panels.
    enum Event { first_step = 1, run_step = 3, advance = 4, cancel_exit = 5, finish = 9, restart = 14 };

    /// The steps of `gameplay_state`.
    enum State : int {
        intro = 0,
        intro_zar = 1,
        question = 2,
        reply = 3,
        marking = 4,
        grade_one = 5,
        part_two_intro = 6,
        part_two_help = 7,
        speaking = 8,
        grade_two = 9,
        over = 10
    };

    static constexpr int statements = 5;

    State gameplay_state = intro;
    int current_question_id = -1;
    std::string sTopic, sQuestion, sReply;
    int iReviewTime = 15;
    int iWordCountGoal = 75;
    int iSpeakTime = 45;
    std::string sAnswerKey = "0-0-0-0-0";
    std::string user_answer_string = "0-0-0-0-0"; ///< Written by the statement panel.
    std::array<std::string, statements> sQuestText;
    std::string s_user_string_game_two; ///< Written by the free-speech panel.
    int i_user_pauses_game_two = 0;
    int stars_game_one = 0;
    int stars_game_two = 0;
    int game_one_correct = 0;
    int game_two_correct = 5; ///< Word points of part two, 0 to 5.
    int game_two_wrong = 0;   ///< Pause points of part two, 0 to 5.
    PartTwoGrade game_two;
    bool closing_mg = false;

    Ref<gui_mg_3_questions> questions_panel;
    Ref<gui_mg_3_userinput> speech_panel;
    Ref<btn_parent> btn_next; ///< On to part two.

private:
    void on_create() override;
    void on_destroy() override;
    void on_questions_ready() override;
    void on_opened() override;
    void on_closing() override;
    void on_step() override;
    void on_user_event(int event) override;
    void on_key_release(Key key) override;
    void on_draw_interface() override;

    bool read_topic();
    void run_current_step();
    void move_on();
    void cancel_exit_question();
    void make_exit_button();
    void grade_part_one();
    void grade_part_two();
    MinigameResult part_result(int stage) const;
    void offer_next_button();
    bool card_round_is_over() const;

    // topic_dialogs.cpp: one for each step that a guide leads.
    void play_dialog(State step);

    DelayedCall waiting_for_results_screen;
    Seconds cards_asked_at{};
    bool exit_skips_question = false;
};

} // namespace wb
