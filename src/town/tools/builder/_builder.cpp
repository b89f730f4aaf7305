/*
 * Runs the build menu, a panel of category tabs and paged building cards that slides up over the
 * town. Its buttons send events to on_user_event, which opens, closes, turns pages or switches
 * erasing. The tab, category and page are shared state: turn_to and turn_page change them, and
 * show_page then rebuilds the cards from them. Closing settles the ghosts, clears the panels and
 * gives the town back before it moves on to the decorator or the town.
 */
#include "town/tools/builder/_builder.hpp"

#include "art/kit.hpp"
#include "core/first_hour.hpp"
#include "core/globals.hpp"
#include "core/numbers.hpp"
#include "data/_meta.hpp"
#include "data/localisation/localisation.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/interaction/neighbours.hpp"
#include "town/tools/builder/builder_buttons.hpp"
#include "town/tools/builder/building_info.hpp"
#include "town/tools/decorator/_decorator.hpp"
#include "town/town.hpp"
#include "ui/panels/layout.hpp"

#include <array>

namespace wb {
namespace {

struct Tab {
    std::string_view category;
    std::string_view label;
    std::string_view event;
    std::string_view screen_view;
    int colour;
};

// A row's index is also its button's action, its place in the column, its icon's frame and its
// cards' my_category, so reordering rows affects all of these and decorations_tab.
constexpr std::array<Tab, 5> tabs{{
    {"residences", "residential", "BuildResidentialOpen", "ShowBuildResidential", tone::blue},
    {"businesses", "businesses", "BuildBusinessOpen", "ShowBuildBusiness", tone::red},
    {"recreation", "recreation", "BuildRecreationOpen", "ShowBuildRecreation", tone::green},
    {"landmarks", "strCat3", "BuildLandMarkOpen", "ShowBuildLandmark", tone::purple},
    {"", "strCat2", "BuildDecorationOpen", "ShowBuildDecoration", tone::yellow},
}};
constexpr int decorations_tab = 4;
// Five cards from x 344 at a pitch of 196 put the last at 1128, short of the right arrow at 1248.
constexpr int cards_per_page = 5;
constexpr Seconds rearm_delay = 0.5s;

constexpr double panel_top = 452;
// The tabs reach as far towards the cards as the left arrow between them leaves room for, so that "Monumentos" beside
// its icon keeps the tabs' own size.
constexpr Vec2 first_tab{106, 490};
constexpr Vec2 tab_size{196, 52};
constexpr double tab_pitch = 50;
constexpr Vec2 first_card{344, 592};
constexpr double card_pitch = 196;
constexpr double left_arrow_x = 228;
constexpr double right_arrow_x = 1248;
constexpr Vec2 erase_place{screen_width - 112, 0.36 * screen_height};

} // namespace

void _builder::on_user_event(int event)
{
    switch (event) {
    case open_or_close: return closed ? open() : close();
    case ghost_erased: return check_last_ghost();
    case cancel:
        // may_close is asked before do_build is cleared, so a refused cancel leaves the menu as it
        // was.
        if (closed || in_tutorial_mode() || !may_close()) return;
        do_build = false;
        return close();
    case show_tab: return choose_tab(action_id);
    case next_page: return turn_page(1);
    case previous_page: return turn_page(-1);
    case erase_on: erase_mode = true; return;
    case erase_off: erase_mode = false; return;
    // The flag has to be set first, because close reads it to choose where to go.
    case leave_for_decorator: opening_decorator = true; return close_after_asking();
    case toggle_erasing: return switch_erasing();
    }
}

void _builder::open()
{
    take_over_town();
    // The widgets wait until the slide is over. The handle is kept so that closing early can
    // cancel them.
    arrival = after(animation_speed, [this] { add_widgets(); });
    erase_btn = widgets.add(
        createButtonTargeted<builder_erase_btn>(erase_place.x, erase_place.y, ui_layer(), {this, toggle_erasing}));
    Analytics_SendEvent(tutorial_runs() ? "ShowTutorialBuildResidential" : "ShowBuildResidential", true);
    global().close_from_decoration = false;
}

void _builder::close()
{
    const bool guided = in_tutorial_mode();
    // A guided player can leave only at the step that confirms the building.
    if (guided && !tutorial_awaits(tutorial_step::confirm_building)) return;
    Analytics_SendEvent(tutorial_runs() ? "TutorialBuildMenuExit" : "BuildMenuExit");
    if (!may_close()) return;

    settle_ghosts();
    put_panels_away();
    give_town_back();
    // The exchange resets the flag, so the next close leads to the town again.
    if (std::exchange(opening_decorator, false)) {
        open_other_menu(the<_decorator>());
    } else {
        return_to_town();
        Analytics_SendEvent("ShowCity", true);
    }
    perform_event<_town>(_town::save);
    if (guided) tutorial_step_done();
}

void _builder::discard_changes()
{
    destroy_all<p_ghost>();
}

void _builder::put_panels_away()
{
    // Both delayed calls have to go, or they would add widgets or arm a card after the menu has
    // closed.
    arrival.cancel();
    rearming.cancel();
    widgets.dismiss();
    destroy_all<building_info>();
    erase_mode = false;
}

void _builder::turn_to(int tab)
{
    current_tab = tab;
    current_category = tabs[tab].category;
    // Pages count from 1, and a new category starts at its first.
    current_page = 1;
}

void _builder::choose_tab(int tab)
{
    if (closed || in_tutorial_mode() || tab < 0 || tab >= std::ssize(tabs)) return;
    Analytics_SendEvent(tabs[tab].event);
    Analytics_SendEvent(tabs[tab].screen_view, true);
    destroy_active_ghost();
    // Decorations have a menu of their own, so tab 0 is made current instead and the builder is
    // left through its own event.
    turn_to(tab == decorations_tab ? 0 : tab);
    if (tab != decorations_tab) return show_page();
    perform_event<building_info>(btn_parent::dismiss);
    user_event(leave_for_decorator);
}

void _builder::turn_page(int by)
{
    // A page without entries is refused, so current_page stays on one that has cards to show.
    if (closed || page_entries(current_page + by).empty()) return;
    current_page += by;
    show_page();
}

void _builder::note_placement()
{
    if (erase_btn) erase_btn->visible = true;
    // The finish buttons are remade only if the one to dismiss is not there yet, so further
    // placements leave them alone.
    if (!dismiss_exists) create_finish_buttons(true);
}

void _builder::switch_erasing()
{
    if (closed || in_tutorial_mode()) return;
    if (erase_mode) return stop_erasing();
    // A card still waiting to be armed after an earlier erase would otherwise come back in the
    // middle of this one.
    rearming.cancel();
    user_event(erase_on);
    destroy_active_ghost();
}

void _builder::stop_erasing()
{
    user_event(erase_off);
    // Drops a wait already under way, so that repeated stops arm the card once, half a second
    // after the last.
    rearming.cancel();
    rearming = after(rearm_delay, arm_selected_card);
}

void _builder::check_last_ghost()
{
    if (closed) return;
    // Prices are refreshed after each erased ghost; the rest applies only when no placed ghost is
    // left, and takes the menu back to its state before the first placement.
    perform_event<building_info>(p_store_card::refresh_price);
    if (!placed_ghosts().empty()) return;
    if (erase_btn) erase_btn->visible = false;
    stop_erasing();
    create_finish_buttons(false);
}

void _builder::add_widgets()
{
    const auto add_arrow = [this](double at, int event, const Sprite& glyph) {
        return widgets.add(
            createButtonTargeted<paginator_arrow>(at, first_card.y, ui_layer(), {this, event}, {.icon = glyph}));
    };
    add_tabs();
    left_arrow = add_arrow(left_arrow_x, previous_page, spr::glyph_left);
    right_arrow = add_arrow(right_arrow_x, next_page, spr::glyph_right);
    show_page();
    create_finish_buttons(false);
}

void _builder::add_tabs()
{
    for (int index = 0; index < std::ssize(tabs); ++index) {
        const auto tab = createButtonTargeted<btn_builder_section>(first_tab.x, first_tab.y + index * tab_pitch,
                                                                   ui_layer(), {this, show_tab},
                                                                   {.action = index,
                                                                    .text = localizedString(tabs[index].label),
                                                                    .frame = tabs[index].colour,
                                                                    .size = tab_size});
        widgets.add(tab)->icon_subimg = index;
    }
}

void _builder::show_page()
{
    // The cards of the previous page are sent away before new ones are made in the same places.
    perform_event<building_info>(btn_parent::dismiss);
    Vec2 place = first_card;
    for (const std::string& entry : page_entries(current_page)) {
        // An entry is an id with an optional level: "12-3" gives item 12 at level 3, and "12"
        // gives item 12 at level 0, as the missing dash makes substr take the whole string.
        const std::size_t dash = entry.find('-');
        const auto card = create<building_info>(place, cards_layer());
        card->item_id = zero_or_int(entry.substr(0, dash));
        card->my_level = dash == std::string::npos ? 0 : zero_or_int(entry.substr(dash + 1));
        card->my_category = current_tab;
        card->image_index = tabs[current_tab].colour;
        place.x += card_pitch;
    }
    if (left_arrow) left_arrow->visible = current_page > 1;
    // Looks one page ahead: with seven entries the arrow shows on page 1 and hides on page 2. The
    // tutorial keeps the player on the first page.
    if (right_arrow) right_arrow->visible = !tutorial_runs() && !page_entries(current_page + 1).empty();
}

std::vector<std::string> _builder::page_entries(int page) const
{
    return scp_paginator_get_page_from_list(the<_meta>().builder_cats_map[current_category], cards_per_page, page);
}

Rect _builder::panel_area() const
{
    // At slid_in 0 the top lies at the screen's bottom edge, and at 1 it lies at 452. The panel
    // reaches 40 past each side and, once fully in, 60 below the screen, which keeps those edges
    // out of sight.
    return {-40, std::lerp(screen_height, panel_top, slid_in), screen_width + 80, screen_height - panel_top + 60};
}

bool _builder::panels_contain(Vec2 point) const
{
    return panel_area().contains(point);
}

Rect _builder::opaque_band() const
{
    if (slid_in <= 0) return {};
    // Between the rows of its rounded corners the panel's face is opaque from edge to edge, past both sides of the
    // screen and its bottom.
    const double face_top = panel_area().y + spr::panel.corner;
    // Starts below the upper corners, where the panel first covers the full width; above that line
    // the town can show through beside the curves.
    return {0, face_top, screen_width, screen_height - face_top};
}

void _builder::on_draw_interface()
{
    // With the panel fully out, the ribbon is skipped as well.
    if (slid_in <= 0) return;
    draw_nine_slice(spr::panel, panel_area());
    draw_finish_ribbon();
}

} // namespace wb
