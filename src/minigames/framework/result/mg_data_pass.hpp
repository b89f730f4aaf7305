#pragma once

#include "runtime/ref.hpp"

#include <optional>
#include <string>
#include <vector>

namespace wb {

/// What a minigame hands to the result screen, where it travels as the JSON text `mg_data_pass`. A game fills what its
/// summary shows; the numbers in the comments are the games that do. Labels are finished texts.
struct MinigameResult {
    int stars_won = 0; ///< Written as "star_won" or "star_reward" for the games that call it so.
    int iCorrect = 0;
    int iWrong = 0;
    double p_score = 0;     ///< Points: 4, 5, 7, 8, 10, 12.
    double total_score = 0; ///< Percent: 3, 9.
    int total_round = 0;    ///< 9, 10, 12.
    std::string p_name;     ///< 4, 5.
    bool review = false;    ///< 2, 12.

    // 1 and 2; only 2 has a time. A label that is left empty is the usual one.
    int iRounds = 0;
    double iTime = 0;
    std::string s_matched, s_failed, s_time;

    // 3. Its first part does not count towards an unlock.
    int result_stage = 0;
    bool has_feedback = false;
    std::string s_correct, s_words, s_errors, s_feedback;

    // 4: the rounds reached, and the words picked in each.
    int iRound = 0;
    std::vector<std::vector<std::string>> picked_rows;

    // 5.
    std::vector<std::string> users_answers;
    std::vector<int> users_answers_booleans;

    // 6; 8 has `words` too.
    std::vector<std::string> words, first_answers;
    std::vector<double> accuracy;
    double avg_accuracy = 0;

    // 7.
    int max_rnd = 0, question_rnd = 0, bonus_rnd = 0;
    std::vector<std::string> l_word, q_answer;
    std::vector<int> l_iscorrect;

    // 8.
    std::vector<std::string> user_picked;
    std::vector<int> user_correct;

    // 9. The frames of spr::mg_robot fit together at one point; `robo_y` and `eye_glow_y` shift them from there.
    int pair_match = 0, pair_miss = 0, round_passed = 0;
    std::string txt_pair_match, txt_pair_miss, txt_round_pass;
    std::vector<double> robo_y, robo_alp;
    double eye_glow_y = 0;

    // 10.
    int n_of_blanks = 0;
    std::vector<std::string> answer_list, c_answer_list;
    std::vector<int> answer_iscorrect;

    // 12.
    std::vector<std::string> d_word, spoken_word;

    /// For a game whose play again and finish share one event.
    int play_again_act_id = noone;
    int finish_act_id = noone;

    // Filled in by the window's show_result.
    InstanceId parent = noone;
    int restart_event = no_event;
    int finish_event = no_event;
};

std::string write_mg_data_pass(int mg, const MinigameResult& result);

/// What is missing or of the wrong kind keeps its default.
MinigameResult read_mg_data_pass(std::string_view text);

/// What the result screen makes of a game's figures.
struct ResultScore {
    int cards = 1; ///< The reward cards shown as won.
    double points = 0;
    double total_score = 0;         ///< The percentage that decides whether the play was good.
    double score_in_percentage = 0; ///< The one on the score board.
};

ResultScore score_result(int mg, const MinigameResult& result);

/// Whether the game shows a board of its answers instead of the standard panel.
bool has_score_board(int mg);

} // namespace wb
