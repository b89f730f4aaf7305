#pragma once

#include "learning/word_record.hpp"
#include "runtime/role.hpp"
#include "runtime/values.hpp"

#include <string>

namespace wb {

inline constexpr int highest_cefr_level = 6;

/// The popup that tells of a new level and the games it opens.
extern constinit Role level_up_popup;

/// "preA", "A1" and so on up to "C1".
std::string cefr_name(int level);

/// "A1.2".
std::string scp_translate_granular(LevelStep step);

/// How far the learner is in one game.
struct GameStanding {
    int level = 0;       ///< 0 for a game that was never played.
    double progress = 0; ///< Through that level, in percent.
};

GameStanding standing_in(int mg);

/// JSON: for each skill its "level" and its "progress" (0 to 600), averaged over the games that train it.
std::string scp_calculate_mgs_skills_set();

/// How far the learner is through the games of their level. At 100 they go up a level, with a popup in front of
/// `layer`.
double scp_get_average_qr_progress(int layer);

/// For testers: puts every game of a module file on that step, with no words begun.
void scp_lvl_up_cefr_level_on_all_mg(int module, UserId uid, LevelStep step);

} // namespace wb
