/*
 * Lays out and draws the decoration menu's two panels with their cards and buttons. The outlines
 * are worked out from slid_in and roads_expanded at each call, so the drawing and the pointer test
 * in panels_contain agree even in the middle of a slide. The cards stand at fixed places and don't
 * move along, so they are added when a slide has ended. Whatever changes with the road panel is
 * held in road_widgets, apart from widgets, so that it can be swapped alone.
 */
#include "art/kit.hpp"
#include "art/town_tools.hpp"
#include "core/numbers.hpp"
#include "data/_meta.hpp"
#include "data/localisation/localisation.hpp"
#include "town/tools/decorator/_decorator.hpp"
#include "town/tools/decorator/decorator_buttons.hpp"
#include "ui/drawing/panels.hpp"

// The decoration menu's panels, and what stands on them.
namespace wb {
namespace {

constexpr int default_decoration = 58;
constexpr Seconds self_press_delay = 0.5s;

constexpr Rect decoration_area{790, 492, 540, 280};
constexpr Vec2 first_tree{848, 556};
constexpr Vec2 decoration_size{92, 104};
constexpr Vec2 decoration_pitch{95, 106};

constexpr Vec2 collapsed_roads_corner{316, 606}; ///< The panel's top right.
constexpr Vec2 expanded_roads_corner{464, 474};
constexpr Vec2 smart_road_place{122, 676};
constexpr Vec2 expand_place{270, 676};
constexpr Vec2 retract_place{412, 530};
constexpr Vec2 first_road{42, 682};
constexpr Vec2 road_size{72, 72};
constexpr double road_pitch = 75;
constexpr int roads_per_row = 6;

// The bar's three buttons share the room between the expanded road panel (to x 464) and the decorations (from
// 790), a little apart from both.
constexpr Vec2 bar_centre{627, 666};
// Columns -1, 0 and 1 put the buttons at x 522, 627 and 732; 627 is halfway between 464 and 790.
constexpr double bar_pitch = 105;

const std::vector<std::string>& store_list(const std::string& category)
{
    return the<_meta>().decorator_cats_map[category];
}

Ref<btn_decorator_buildings> create_card(const std::string& entry, Vec2 place, Vec2 size, int colour, int layer)
{
    const auto card = create<btn_decorator_buildings>(place, layer);
    card->item_id = zero_or_int(entry);
    card->set_face(spr::card, colour, size);
    return card;
}

} // namespace

void _decorator::add_bottom_bar()
{
    const auto add = [this](int column, int event, std::string_view label, const Sprite& icon) {
        return widgets.add(createButtonTargeted<btn_template_decorator>(
            bar_centre.x + column * bar_pitch, bar_centre.y, ui_layer(), {this, event},
            {.text = localizedString(label), .icon = icon}));
    };
    erase_button = add(-1, erase_tapped, "erase", spr::tools_erase);
    home_button = add(0, go_back, "back", spr::icon_build);
    place_button = add(1, place_tapped, "place", spr::tools_place);
}

void _decorator::add_decoration_cards()
{
    Vec2 place = first_tree;
    for (const auto& [category, colour] : {std::pair{"trees", tone::green}, std::pair{"flowers", tone::purple}}) {
        for (const std::string& entry : store_list(category)) {
            widgets.add(create_card(entry, place, decoration_size, colour, ui_layer()));
            place.x += decoration_pitch.x;
        }
        // Each category has a row of its own, the trees at y 556 and the flowers at 662. A row
        // doesn't wrap, so a longer list runs on to the right.
        place = {first_tree.x, place.y + decoration_pitch.y};
    }
}

void _decorator::add_road_cards()
{
    deselect_store_cards();
    int index = 0;
    for (const std::string& entry : store_list("roads")) {
        // Rows fill from the bottom up. Index 7 is row 1, column 1, and stands at x 42 + 75 = 117,
        // y 682 - 75 = 607.
        const int row = index / roads_per_row;
        const Vec2 place = first_road + Vec2{index % roads_per_row * road_pitch, -row * road_pitch};
        const auto card = road_widgets.add(create_card(entry, place, road_size, tone::green, ui_layer()));
        // The first road presses itself after half a second, since the deselecting above has left
        // no card chosen.
        if (index++ == 0) card->alarm[btn_parent::dispatch] = frames_in(self_press_delay);
    }
    add_road_panel_button(retract_place, collapse_roads, spr::glyph_down);
}

void _decorator::add_smart_road_button(bool select)
{
    const auto button = road_widgets.add(create<btn_smart_road_placement>(smart_road_place, ui_layer()));
    add_road_panel_button(expand_place, expand_roads, spr::glyph_up);
    // False when the menu opens, which leaves the selection alone. True after the road panel
    // collapses: the road chosen there is dropped and the smart road button presses itself
    // instead.
    if (!select) return;
    destroy_active_ghost();
    deselect_store_cards();
    button->alarm[btn_parent::dispatch] = frames_in(self_press_delay);
}

void _decorator::add_road_panel_button(Vec2 place, int event, const Sprite& glyph)
{
    road_panel_button = road_widgets.add(
        createButtonTargeted(place.x, place.y, ui_layer(), {this, event},
                             {.sprite = spr::button_round, .frame = tone::blue, .size = {60, 60}, .icon = glyph}));
    road_panel_button->ui_time = 0.15s;
}

void _decorator::slide_road_panel(bool expand)
{
    // The old buttons go before the panel moves, as they would stay behind in their places.
    road_widgets.dismiss();
    destroy_active_ghost();
    stop_tweens(roads_expanded);
    tween(roads_expanded).to(expand ? 1 : 0).over(animation_speed);
    // Without this, a quick change of direction would let the earlier call add its buttons too,
    // and both sets would stand on the panel.
    roads_arrival.cancel();
    roads_arrival = after(animation_speed, [this, expand] { expand ? add_road_cards() : add_smart_road_button(true); });
}

void _decorator::select_default_decoration()
{
    for (btn_decorator_buildings* card : all<btn_decorator_buildings>()) {
        // The press comes through the card's own alarm, as if it had been tapped. If no such card
        // exists, nothing is chosen.
        if (card->item_id == default_decoration) card->alarm[btn_parent::dispatch] = 1;
    }
}

void _decorator::put_panels_away()
{
    // The waiting calls are cancelled along with the widgets; one that ran later would put cards
    // on a closed menu.
    arrival.cancel();
    roads_arrival.cancel();
    widgets.dismiss();
    road_widgets.dismiss();
}

Rect _decorator::decoration_panel() const
{
    Rect area = decoration_area;
    // Slides in from the right: at slid_in 0 the panel starts at the screen's edge, at 1 it stands
    // at x 790.
    area.x = std::lerp(screen_width, area.x, slid_in);
    return area;
}

Rect _decorator::road_panel() const
{
    constexpr Vec2 size{560, 320};
    // Half expanded, the corner is at (390, 540). The size never changes, so the left part of the
    // panel hangs off the screen: with its right edge at 390, a width of 560 starts at -170.
    const Vec2 corner = collapsed_roads_corner + (expanded_roads_corner - collapsed_roads_corner) * roads_expanded;
    return {corner.x * slid_in - size.x, corner.y, size.x, size.y};
}

Rect _decorator::road_banner() const
{
    const Rect panel = road_panel();
    // Fully slid in, the banner's middle moves from x 316 - 170 = 146 when collapsed to 464 - 290
    // = 174 when expanded.
    return Rect::centred(panel.right() - 170 - 120 * roads_expanded, panel.y - 6, 220, 58);
}

bool _decorator::panels_contain(Vec2 point) const
{
    // The banner is tested separately because it rises 35 above the panel's top edge.
    return decoration_panel().contains(point) || road_panel().contains(point) || road_banner().contains(point);
}

void _decorator::on_draw_interface()
{
    if (slid_in <= 0) return;
    draw_nine_slice(spr::panel, decoration_panel());
    draw_nine_slice(spr::panel, road_panel());
    draw_title_ribbon(road_banner(), road_tiles_string, tone::purple);
    draw_finish_ribbon();
}

} // namespace wb
