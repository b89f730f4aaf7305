/*
 * Finds where the tutorial's circle of light should lie for a given step. find_spotlight picks a
 * search by step, and each search looks at the buttons, grid or builder as they are now and keeps
 * nothing between calls. An empty result means that the step has no target, or that its target is
 * not there at present.
 */
#include "screens/tutorial/tutorial_spotlight.hpp"

#include "rewards/notifications/p_notification_button.hpp"
#include "rewards/rewards.hpp"
#include "screens/tutorial/tutorial.hpp"
#include "town/grid.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/row/default_buttons.hpp"
#include "town/interaction/row/object_buttons.hpp"
#include "town/tools/builder/_builder.hpp"
#include "town/tools/builder/building_info.hpp"

namespace wb {
namespace {

constexpr double button_radius = 88;
constexpr double card_radius = 135;
constexpr double site_radius = 100;
constexpr Vec2 question_centre{640, 560}; ///< Of the cost panel and its buttons.
constexpr double question_radius = 320;

constexpr Vec2 best_site{810, 331};
constexpr Rect site_room{400, 150, 660, 270}; ///< Clear of Zavu and of the build menu.
constexpr int site_size = 3;                  ///< A house, with room for a finger that misses a little.

// Takes the first button of the kind that is not imploding, so the light does not rest on one that
// is about to vanish.
template <class Button>
std::optional<Spotlight> on_button(double radius = button_radius)
{
    for (const Button* button : all<Button>()) {
        if (!button->is_imploding) return Spotlight{button->position(), radius};
    }
    return {};
}

// Looks through the grid for the buildable cell nearest to best_site. Places are compared in
// interface coordinates, so the choice depends on the camera.
std::optional<Spotlight> on_free_site()
{
    std::optional<Spotlight> best;
    for (const auto& row : the<_grid>().grid) {
        for (const grid_cell& cell : row) {
            const Vec2 place = town_to_interface({cell.x, cell.y});
            if (!site_room.contains(place)) continue;
            // With a site at (810, 400) in hand, 69 away, a cell at (750, 331) is 60 away and goes
            // on to the building check. On a tie the earlier cell stays. The building check comes
            // last, so it runs only for cells that would improve the result.
            if (best && distance(place, best_site) >= distance(best->centre, best_site)) continue;
            if (scp_grid_building_can_be_placed(&cell, site_size)) best = {place, site_radius};
        }
    }
    return best;
}

std::optional<Spotlight> on_finish_button()
{
    const auto button = the<_builder>().confirm_build_button;
    if (!button) return {};
    return Spotlight{button->position(), button_radius * 0.7};
}

// The order follows what the player can press: the speed-up button if it is there, else the
// confirm button of the cost question, else the building itself, so that it gets tapped. For the
// question the circle covers the whole panel while the hand points at the button.
std::optional<Spotlight> on_speed_up(Vec2 first_build)
{
    if (const auto finish = on_button<obj_context_speed>()) return finish;
    if (const auto confirm = on_button<obj_context_bm_confirm>())
        return Spotlight{question_centre, question_radius, confirm->centre};
    return Spotlight{town_to_interface(first_build), site_radius};
}

// The notification brings a hand of its own.
std::optional<Spotlight> on_level_up()
{
    for (const p_notification_button* button : all<p_notification_button>()) {
        // The button must carry the level-up action and have its tweenX set. As the hand is left
        // empty, tutorial_hand_shows answers false for this spotlight.
        if (button->action_id == context_action::level_up.number && button->tweenX)
            return Spotlight{.centre = button->position(), .radius = 2 * button_radius, .hand = std::nullopt};
    }
    return {};
}

} // namespace

// first_build matters only to finish_now, and is the town position that note_first_build stored.
std::optional<Spotlight> find_spotlight(TutorialStep step, Vec2 first_build)
{
    switch (step) {
    case tutorial_step::build: return on_button<obj_context_build>();
    case tutorial_step::pick_card: return on_button<building_info>(card_radius);
    case tutorial_step::place_building: return on_free_site();
    case tutorial_step::confirm_building: return on_finish_button();
    case tutorial_step::finish_now: return on_speed_up(first_build);
    case tutorial_step::level_up: return on_level_up();
    case tutorial_step::learn: return on_button<obj_context_edu>();
    default: return {};
    }
}

} // namespace wb
