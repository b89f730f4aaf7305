/*
 * Works out the learner's progress from what each minigame has saved, as an average for each skill
 * and as one over the unlocked games. Both read a game through standing_in, which turns the saved
 * step into a level from 0 to 6. The second average also acts: once it reaches 100 it can raise
 * the player's level, save and show the popup, so merely asking for it may change the player.
 */
#include "minigames/framework/progress/cefr.hpp"

#include "core/numbers.hpp"
#include "core/text.hpp"
#include "data/config.hpp"
#include "learning/_QR_system.hpp"
#include "learning/progress.hpp"
#include "minigames/framework/catalogue.hpp"
#include "minigames/framework/progress/unlocks.hpp"
#include "player/_player.hpp"
#include "player/currencies.hpp"
#include "player/save_sections.hpp"
#include "runtime/json.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace wb {

constinit Role level_up_popup;

namespace {

constexpr const char* level_names[highest_cefr_level] = {"preA", "A1", "A2", "B1", "B2", "C1"};
constexpr int popup_lead = 200;

Json skill_summary(const std::string& skill, int game_count)
{
    int games = 0;
    double levels = 0;
    double progress = 0;
    for (int mg = 1; mg <= game_count; ++mg) {
        if (!contains_text(config_text(fmt::format("root.R1.mg_skills_set.mg_{}", mg)), skill)) continue;
        const GameStanding standing = standing_in(mg);
        ++games;
        levels += standing.level;
        // A level counts as 100, so level 2 at 30 percent adds 230. With a second game at level 1
        // and 50 percent the average progress is (230 + 150) / 2 = 190, and the average level 1.5
        // rounds to 2.
        progress += standing.progress + 100 * standing.level;
    }
    // Avoids a division by zero when no game trains the skill. Level 0 comes only from here, as
    // the clamp below starts at 1.
    if (games == 0) return {{"progress", 0}, {"level", 0}};
    return {{"progress", std::clamp(progress / games, 0.0, 100.0 * highest_cefr_level)},
            {"level", std::clamp(to_int(round_even(levels / games)), 1, highest_cefr_level)}};
}

void level_up(const std::vector<int>& unlocked, int layer)
{
    // Only the step from level 1 to level 2 turns this flag on.
    if (++the<_player>().cur_cefr_level == 2) set_show_mg_unlocked(true);
    for (const int mg : unlocked) set_new_minigame(mg, true);
    // Comes after the new level and the marks on the games, so that one save holds them all.
    scp_player_save();
    level_up_popup.create(screen_centre.x, screen_centre.y, layer - popup_lead);
}

} // namespace

std::string cefr_name(int level)
{
    // A level outside 1 to 6 gets the first name, so 0 gives "preA" just as 1 does, and 3 gives
    // "A2".
    return level_names[level >= 1 && level <= highest_cefr_level ? level - 1 : 0];
}

std::string scp_translate_granular(LevelStep step)
{
    return fmt::format("{}.{}", cefr_name(step.level), step.sub);
}

GameStanding standing_in(int mg)
{
    const GameProgress progress = game_progress(the<_player>().player_data_xml, mg);
    // The level stands before the dash: "3-2" gives 3. A game without a saved step gives 0.
    return {std::clamp(zero_or_int(scp_split_string(progress.level_step.value_or("0"), "-")[0]), 0, highest_cefr_level),
            progress.of_level.value_or(0)};
}

std::string scp_calculate_mgs_skills_set()
{
    const int game_count = static_cast<int>(minigame_catalogue().size());
    Json summary = Json::object();
    for (const std::string& skill : split_pieces(config_text("root.R1.skills_set"), ","))
        summary[skill] = skill_summary(skill, game_count);
    return json_text(summary);
}

double scp_get_average_qr_progress(int layer)
{
    const int level = the<_player>().cur_cefr_level;
    const std::vector<int> unlocked = scp_get_unlocked_mg();
    double sum = 0;
    for (const int mg : unlocked) {
        const GameStanding standing = standing_in(mg);
        // A game beyond the learner's level counts as complete: at level 2, a game at level 3 with
        // 10 percent adds 100 and not 10. The cap keeps one game from making up for another.
        sum += standing.level > level ? 100 : std::min(standing.progress, 100.0);
    }
    const double average = scp_safe_divide(sum, display_number(level));
    // At the highest level the average is returned without a further step. After a level-up the
    // caller still gets the average that led to it.
    if (average >= 100 && level < highest_cefr_level) level_up(unlocked, layer);
    return average;
}

void scp_lvl_up_cefr_level_on_all_mg(int module, UserId uid, LevelStep step)
{
    const ModuleFile file(module, uid);
    xmlSetData(file.p_qr_data, "root.shared_data.words_data", "");
    for (const int mg : file.minigames()) {
        const std::string section = fmt::format("root.mg_specific_data.mg{}.", mg);
        xmlSetData(file.p_qr_data, section + "categories_difficulty", step.dotted());
        xmlSetData(file.p_qr_data, section + "words_data", "");
        xmlSetData(file.p_qr_data, section + "qr_current_categories", "");
    }
    file.write();
    // A running recycler has backup variables of its own, so they are reset once the file is
    // written. Without one there is nothing to reset.
    if (const auto recycler = first<_QR_system>()) recycler->scp_qr_init_reset_qr_backup_vars();
}

} // namespace wb
