/*
 * Offers the debug and super-code buttons and builds the cheat grid above the context box from a
 * table of actions. The option switches are asked on every call, so nothing is created while they
 * are off. Both placing functions look for existing instances before creating new ones, so a
 * caller may repeat them. The grid sets positions and action numbers; what a cheat does is not
 * decided here.
 */
#include "screens/debug/developer_tools.hpp"

#include "core/layers.hpp"
#include "rewards/rewards.hpp"
#include "runtime/services.hpp"
#include "screens/debug/cheat_actions.hpp"
#include "screens/debug/cheat_buttons.hpp"
#include "screens/debug/super_code.hpp"
#include "town/interaction/row/_idle_context.hpp"

#include <array>
#include <span>

namespace wb {
namespace {

// A column's x is 200 + 160 * column: the sixth button stands at 1000, and the seventh of `row_1`
// at 1160 when that whole row is offered.
constexpr double grid_left = 200;
constexpr double column_spacing = 160;
constexpr double row_spacing = 70;
constexpr double super_code_gap = 148;

namespace action = context_action;

/// The grid from the top row down, by the actions of its buttons.
constexpr ContextAction<> row_6[] = {action::speech_test, action::toggle_new_sign_in, action::local_notification,
                                     action::speech_tips, action::toggle_awards};
constexpr ContextAction<> row_5[] = {action::cheat_cards,      action::restart_bakeries, action::formula_checker,
                                     action::come_back_reward, action::toggle_mg_lock,   action::toggle_tracking};
constexpr ContextAction<> row_4[] = {action::exit_cheat_mode,
                                     action::building_unlocked,
                                     action::get_reward,
                                     action::back_from_cheats,
                                     ContextAction<>{action::language_prompt.number},
                                     action::image_tester};
constexpr ContextAction<> row_3[] = {action::add_cash,      action::add_friends, action::add_followers,
                                     action::add_following, action::add_stars,   action::daily_reward_again};
constexpr ContextAction<> row_2[] = {action::fill_boosts,    action::add_level,       action::add_xp,
                                     action::toggle_latency, action::finish_all_jobs, action::custom_level};
constexpr ContextAction<> row_1[] = {action::add_population,       action::add_happiness,    action::nuke_town,
                                     action::nuke_town_and_player, action::spend_everything, action::recycler_tester,
                                     action::reset_to_pre_a};

} // namespace

void place_developer_buttons(double x, double y, int layer)
{
    // Each button has its own switch and its own existence test, so one can appear without the
    // other. With x = 1000 the super-code button stands at 852.
    if (cheats_on() && !exists<obj_context_debug>()) create<obj_context_debug>(x, y, layer);
    if (super_code_on() && !exists<obj_context_super_code>())
        create<obj_context_super_code>(x - super_code_gap, y, layer);
}

bool super_code_panel_open()
{
    return exists<_super_code>();
}

void lay_out_cheat_grid(double box_y)
{
    // One existing action button stops the whole layout, which keeps a second call from stacking
    // another grid on the first.
    if (!cheats_on() || exists<obj_context_debug_action>()) return;
    const std::span<const ContextAction<>> rows[] = {row_6, row_5, row_4, row_3, row_2, row_1};
    for (int row = 0; row < std::ssize(rows); ++row) {
        // The last row sits at `box_y` and each earlier one 70 higher: with `box_y` = 500, `row_6`
        // is at 150 and `row_1` at 500.
        const double y = box_y - row_spacing * static_cast<double>(std::ssize(rows) - 1 - row);
        for (int column = 0; const ContextAction<> cheat : rows[row]) {
            // A cheat that is not offered is skipped before `column` advances, so the rest of the
            // row closes up without a gap.
            if (!is_action_offered(cheat)) continue;
            const double x = grid_left + column_spacing * column++;
            // The custom level takes its digits from the keyboard, and its return key sends the action.
            if (cheat.number == action::custom_level.number) {
                create<obj_cheat_level_box>(x, y, layer_gui_elements);
                continue;
            }
            const auto button = create<obj_context_debug_action>(x, y, layer_gui_elements);
            // The number must be set before `label()`, which takes the text of `action_id`.
            button->action_id = cheat.number;
            button->label();
        }
    }
    perform_event<_idle_context>(_idle_context::refresh);
}

} // namespace wb
