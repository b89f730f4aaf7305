#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace wb::grammar {

// The rules of the grammar game, apart from its screen.

inline constexpr int max_rnd = 2;      ///< Rounds, each of one picture.
inline constexpr int question_rnd = 3; ///< Ordinary questions of a round.
inline constexpr int bonus_rnd = 1;    ///< The last question of a round, worth double.
inline constexpr int choices = 4;      ///< Answers to pick from.
inline constexpr int questions_per_record = question_rnd + bonus_rnd;
inline constexpr int questions_per_game = questions_per_record * max_rnd;
inline constexpr int bonus_multiplier = 2;
inline constexpr int timer_round = 10; ///< Seconds for a question.
inline constexpr int initial_score = 25;
inline constexpr int score_offset = 2; ///< Points lost for each whole second used.
inline constexpr int max_score =
    initial_score * question_rnd * max_rnd + initial_score * bonus_rnd * bonus_multiplier * max_rnd;

inline constexpr std::string_view not_picked = "Not Picked";

/// What a right answer scores with `seconds_left` whole seconds on the clock.
int answer_points(int seconds_left, bool is_bonus);

/// 1 to 5, a star for each 49 points begun.
int stars_for(int points);

/// The sentence as the learner sees it: the gap marker of the content becomes "__".
std::string with_gap(std::string_view sentence);

/// The choices of a question, split at commas; empty ones are dropped and spaces kept.
std::vector<std::string> split_choices(std::string_view choices);

/// The score on the player's card: "075/250".
std::string score_label(int points);

} // namespace wb::grammar
