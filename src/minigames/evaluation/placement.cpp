/*
 * Gives other code a narrow way into the placement game, so that it needs neither the window's nor
 * the overlay's type. The result functions look up the live overlay on each call and keep nothing
 * themselves.
 */
#include "minigames/evaluation/placement.hpp"

#include "art/placement.hpp"
#include "core/layers.hpp"
#include "data/config.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/evaluation/gui_mg_0.hpp"
#include "minigames/evaluation/gui_progress_overlay.hpp"
#include "minigames/framework/progress/cefr.hpp"
#include "runtime/values.hpp"

namespace wb {

Ref<> open_placement_game(bool after_skipped_prologue)
{
    constexpr double off_screen = -512;
    const auto window = create_instance_only_one<gui_mg_0>(off_screen, screen_centre.y, layer_gui_elements);
    // The flag is only ever set here: a later plain call does not clear it on a window that is
    // already open.
    if (after_skipped_prologue) window->call_from_prolog_skip = true;
    return window;
}

bool is_placement_result_seen()
{
    const auto result = first<gui_progress_overlay>();
    // No overlay counts as seen, so the prologue is not held up once the result has gone.
    return !result || result->clickable_prologue;
}

void hide_placement_praise()
{
    if (const auto result = first<gui_progress_overlay>()) result->good_job = false;
}

std::string skill_level_name(int level)
{
    const auto names = xml_list(game_config(), "root.R1.skill_level");
    if (level < 1 || level > std::ssize(names)) return cefr_name(level);
    // The configuration names the levels in English; a name with a text of its own is said in the learner's language.
    const std::string& name = names[level - 1];
    // The key is built from the configured name, so "Explorer" looks for "cefr_level_explorer".
    const std::string key = "cefr_level_" + to_lower(name);
    return has_localized_string(key) ? localizedString(key) : name;
}

void draw_level_badge(int level, double x, double y, double diameter, double alpha)
{
    draw_sprite(spr::cefr_badge, x, y, {.frame = level - 1, .scale = diameter / spr::cefr_badge.width, .alpha = alpha});
}

} // namespace wb
