/*
 * Rebuilds the context box's row of buttons and its tooltip from the box's mode, its selection and
 * whether the player is a visitor. show_object_row passes a chain of early exits, sends the old
 * row away and then tries three builders in a fixed order: mode, reward, plain selection. The
 * builders add their buttons through a Row, which spaces them evenly round the box. If none of the
 * three applies, context_spawned falls back to false and the default row returns.
 */
#include "town/interaction/gui_context_box.hpp"

#include "core/first_hour.hpp"
#include "core/globals.hpp"
#include "core/layers.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "screens/social/fwd.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/hud/gui_tax_button.hpp"
#include "town/interaction/hud/hud.hpp"
#include "town/interaction/neighbours.hpp"
#include "town/interaction/row/_idle_context.hpp"
#include "town/interaction/row/gui_context_tooltip.hpp"
#include "town/interaction/row/object_buttons.hpp"
#include "town/objects/p_building.hpp"
#include "town/town_listener.hpp"
#include "ui/fwd.hpp"
#include "ui/panels/p_modal_gui.hpp"

// The context box's rows for a tapped object and for the modes.
namespace wb {
namespace {

// Measured between centres: a button face 128 wide, drawn at full size, leaves a gap of 32 to its
// neighbour.
constexpr double button_spacing = 160;
constexpr double tooltip_height = 100;
constexpr double hand_over_site = 45;

/// Buttons side by side, centred on the box.
class Row {
public:
    explicit Row(Vec2 centre) : centre(centre) {}

    template <class Button>
    Row& add(bool wanted = true)
    {
        if (!wanted) return *this;
        // The button must exist before it can be asked, because its action_id is filled from its
        // design on creation. One that is not offered goes again before it has shifted the others,
        // so it leaves no gap.
        const auto button = create<Button>(centre, layer_gui_elements);
        if (!is_action_offered(button->action_id)) {
            button->destroy();
            return *this;
        }
        // Earlier buttons move half a step left and the new one stands a full step right of the
        // last, which keeps the row centred. Round x = 500, one button stands at 500, two at 420
        // and 580, three at 340, 500 and 660.
        for (Object* earlier : buttons) earlier->x -= button_spacing / 2;
        if (!buttons.empty()) button->x = buttons.back()->x + button_spacing;
        buttons.push_back(button.get());
        return *this;
    }

private:
    Vec2 centre;
    std::vector<Object*> buttons;
};

// The calls run from left to right on the screen. A condition here is only the first test, since
// Row::add also asks is_action_offered.
void add_object_buttons(Row row, const p_building& object)
{
    const bool dirty = object.i_cur_graf > 0 || object.i_fruit > 0;
    row.add<obj_context_info>();
    if (global().is_visitor) {
        // Level 0 is an object whose first job is not done yet, so a visitor can clean it but not
        // decorate it.
        const bool built = object.building_level != 0;
        row.add<obj_context_clean_all>(dirty)
            .add<obj_context_spray>(built && object.b_col_canpaint)
            .add<obj_context_graff>(built && object.b_can_graf && object.i_cur_graf == 0)
            .add<obj_context_fruit>(built && (object.b_can_graf || object.b_col_canpaint) && object.i_fruit == 0);
    } else {
        // A build_time of 0 means that no job runs. Speeding up therefore never stands beside
        // buying, upgrading, moving or painting.
        const bool idle = object.build_time == 0;
        row.add<obj_context_buy_plot>(idle && object.is_landplot)
            .add<obj_context_upgrade>(idle && !object.is_landplot && object.building_level < object.building_level_max)
            .add<obj_context_speed>(!idle)
            .add<obj_context_clean_all>(dirty)
            .add<obj_context_move>(idle && object.b_can_move)
            .add<obj_context_paint>(idle && object.b_col_canpaint);
    }
    row.add<obj_context_clean>(dirty).add<obj_context_cancel>();
}

// Returns the live tooltip so that the caller can still set its cost mode and target.
gui_context_tooltip& show_tooltip(const gui_context_box& box, std::string prompt)
{
    gui_context_tooltip& tooltip = *create<gui_context_tooltip>(box.x, box.y - tooltip_height, layer_gui_elements + 1);
    tooltip.prompt_string = std::move(prompt);
    return tooltip;
}

const p_building* newest_building_site()
{
    const p_building* site = nullptr;
    // The loop goes on after a match, so of several sites the last in the order of all wins;
    // without a site the result is null.
    for (const p_building* object : all<p_building>()) {
        if (object->build_time > 0) site = object;
    }
    return site;
}

} // namespace

void gui_context_box::show_object_row()
{
    if (exists<obj_kb_disp>()) return;
    if (modal_is_showing()) {
        // Tries again by itself once the modal may be gone; the other early exits schedule
        // nothing.
        event_after(0.05s, default_row);
        return;
    }
    if (is_town_menu_open()) return;
    // A missing tutorial state counts as finish_now and passes. At any other step the selection is
    // dropped, so that no later row opens for it.
    if (in_tutorial_mode() && tutorial_state().value_or(tutorial_step::finish_now) != tutorial_step::finish_now) {
        selection = {};
        return;
    }

    hide_buff_indicators(global().prologue_mode);
    // Has to come before the flags below, because it resets context_spawned and sets basic, which
    // show_mode_row then clears.
    take_row_away();
    context_spawned = true;
    tell_town_listeners(&TownListener::on_object_row_opened);
    if (is_in_mode())
        show_mode_row();
    else if (awaits_reward_target())
        show_reward_row();
    else if (selection)
        add_object_buttons(Row(position()), *selection);
    else
        context_spawned = false;

    // Runs for every branch: with an empty selection it only takes the mark off the object
    // selected before.
    update_selected_building(selection);
    if (in_tutorial_mode()) tutorial_step_aside();
    perform_event<_idle_context>(_idle_context::refresh);
    if (!context_spawned) show_default_row(); // Else the town would be left without any button.
}

void gui_context_box::show_mode_row()
{
    // While basic is false, p_building::ignores_tap turns taps away, so the selection cannot
    // change in the middle of a mode.
    basic = false;
    Row row(position());
    // A demolishing visitor fails this test and gets only the cancel button of the next branch.
    if (is_demolishing() && !global().is_visitor) {
        row.add<obj_context_confirm_destroy>().add<obj_context_cancel_destroy>();
        show_tooltip(*this, localizedString(mode == ContextMode::demolishing ? "context_1" : "context_2"));
    } else if (is_moving() || is_demolishing()) {
        row.add<obj_context_bm_cancel>();
        if (is_moving()) show_tooltip(*this, localizedString("context_4"));
    } else {
        row.add<obj_context_bm_confirm>().add<obj_context_bm_cancel>();
        const bool is_plot = selection && selection->is_landplot;
        const bool upgrade = mode == ContextMode::upgrading;
        // Whatever is not upgrading counts as finishing now and takes context_10. An upgrade reads
        // context_8 for a plot and context_5 for anything else, also when nothing is selected.
        gui_context_tooltip& tooltip = show_tooltip(*this, localizedString(!upgrade  ? "context_10"
                                                                           : is_plot ? "context_8"
                                                                                     : "context_5"));
        tooltip.cost_mode = gui_context_tooltip::Mode::costs;
        tooltip.is_finish_now = !upgrade;
        tooltip.cost_target = selection;
    }
}

void gui_context_box::show_reward_row()
{
    const bool instant_upgrade = mode == ContextMode::upgrading_at_once;
    const p_building* site = mode == ContextMode::shortening_job ? newest_building_site() : nullptr;
    build_pointer = site != nullptr;
    // The hand floats above the site, as y grows downwards: a site at (600, 400) puts it at (600,
    // 355).
    if (site) hand = site->position() - Vec2{0, hand_over_site};

    const bool can_be_used = site || instant_upgrade;
    const bool is_chosen = static_cast<bool>(selection);
    // The first two conditions are exact opposites, so one way to cancel is wanted in each case.
    // Confirming joins it only once a target is chosen.
    Row(position())
        .add<obj_context_reward_cancel>(can_be_used && !is_chosen)
        .add<obj_context_bm_cancel>(!can_be_used || is_chosen)
        .add<obj_context_bm_confirm>(can_be_used && is_chosen);

    gui_context_tooltip& tooltip = show_tooltip(
        *this, instant_upgrade ? localizedString("context_11") + " +" + std::to_string(the<_player>().upgrade_tier)
                               : localizedString(site ? "choose_building" : "no_building"));
    tooltip.cost_mode = gui_context_tooltip::Mode::reward;
    tooltip.cost_target = selection;
}

void gui_context_box::take_row_away()
{
    show_mission_buttons(false);
    if (const auto ribbon = first<gui_tax_button>()) ribbon->anchor_to_town_hall();
    hand_schedule.cancel();
    context_spawned = false;
    basic = true;
    hint_pointer = false;
    // A job being shortened keeps its build hint and pointer when the row goes.
    if (mode != ContextMode::shortening_job) build_hint = build_pointer = false;
    // The old buttons shrink on their own while the next row is built. Sent after new buttons were
    // created, this event would dismiss those too.
    perform_event<p_context_box_button>(p_context_box_button::dismiss);
    perform_event<gui_context_tooltip>(gui_context_tooltip::fade_out);
}

} // namespace wb
