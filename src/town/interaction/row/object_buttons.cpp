/*
 * Gives each button for a tapped town object or a mode its action, text key, icon and colour. The
 * base class asks for them through design(), so a button's behaviour follows from its action
 * number, and two kinds with the same number start the same action. The one exception is the close
 * button, which also looks at the tutorial.
 */
#include "town/interaction/row/object_buttons.hpp"

#include "art/kit.hpp"
#include "art/town_interaction.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/neighbours.hpp"

namespace wb {
namespace {
using Design = p_context_box_button::Design;
} // namespace

Design obj_context_info::design() const
{
    return {context_action::building_detail, "ctx_info", spr::glyph_info, tone::blue};
}

Design obj_context_upgrade::design() const
{
    return {context_action::upgrade_mode, "ctx_upgrade", spr::ctx_upgrade, tone::green};
}

// Has the same action as upgrade: buying a plot goes through the upgrade mode, under another text
// and icon.
Design obj_context_buy_plot::design() const
{
    return {context_action::upgrade_mode, "ctx_buy", spr::icon_cash, tone::green};
}

// Opens the mode; the finish itself waits for the confirm button there.
Design obj_context_speed::design() const
{
    return {context_action::finish_now_mode, "ctx_finish", spr::icon_boost, tone::purple};
}

Design obj_context_clean_all::design() const
{
    return {context_action::clean_all, "ctx_clean_all", spr::ctx_broom, tone::green};
}

Design obj_context_move::design() const
{
    return {context_action::move, "ctx_move", spr::ctx_move, tone::yellow};
}

Design obj_context_paint::design() const
{
    return {context_action::paint, "ctx_paint", spr::ctx_palette, tone::purple};
}

// Same action and look as obj_context_paint, so a change to one usually belongs in the other.
Design obj_context_spray::design() const
{
    return {context_action::paint, "ctx_paint", spr::ctx_palette, tone::purple};
}

Design obj_context_graff::design() const
{
    return {context_action::graffiti_prank, "ctx_graffiti", spr::ctx_crayon, tone::yellow};
}

Design obj_context_fruit::design() const
{
    return {context_action::fruit_prank, "ctx_fruit", spr::ctx_fruit, tone::blue};
}

Design obj_context_clean::design() const
{
    return {context_action::clean, "ctx_clean", spr::ctx_sponge, tone::blue};
}

Design obj_context_cancel::design() const
{
    return {context_action::close_menu, "close", spr::glyph_cross, tone::red};
}

Design obj_context_bm_confirm::design() const
{
    return {context_action::confirm, "yes", spr::glyph_check, tone::green};
}

Design obj_context_bm_cancel::design() const
{
    return {context_action::cancel_mode, "cancel", spr::glyph_cross, tone::red};
}

// Must keep the action of obj_context_bm_cancel, since the back key taps either one to leave a
// mode.
Design obj_context_reward_cancel::design() const
{
    return {context_action::cancel_mode, "cancel", spr::glyph_cross, tone::red};
}

Design obj_context_confirm_destroy::design() const
{
    return {context_action::demolish, "ctx_demolish", spr::ctx_bin, tone::red};
}

Design obj_context_cancel_destroy::design() const
{
    return {context_action::cancel_demolish, "back", spr::glyph_back, tone::blue};
}

void obj_context_cancel::on_release()
{
    // Asked at release, so the tutorial's state at that moment counts and not the one at creation.
    if (!in_tutorial_mode()) Super::on_release();
}

} // namespace wb
