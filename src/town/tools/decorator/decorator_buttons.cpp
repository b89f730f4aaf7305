/*
 * Turns taps on the decoration cards into a selected card with a fresh ghost, and draws those
 * cards and the buttons of the bar below. Both kinds of card go through choose, which asks the
 * menu for place mode, turns away a locked or too dear item, and notes whether roads shape
 * themselves before the base card arms the ghost. The affordability it tests is worked out
 * earlier, when the catalogue is read.
 */
#include "town/tools/decorator/decorator_buttons.hpp"

#include "art/kit.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/images.hpp"
#include "town/tools/decorator/_decorator.hpp"
#include "town/tools/decorator/b_ghost_decorator.hpp"
#include "town/tools/decorator/smart_roads.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

namespace wb {
namespace {

constexpr double price_height = 22;
constexpr double road_overhang = 9; ///< A road's image has room round it for the joins.
// The piece for roads on all four sides: 1 + 2 + 4 + 8 = 15, and entry 15 of the road table is 42.
constexpr int crossing_id = 42;
// A locked card's level stands clear of the sides of its small face, in the faded ink of the build cards' locks.
constexpr double lock_margin = 14;
constexpr TextStyle lock_style{.size = 17, .colour = colour::faded_ink};

} // namespace

void btn_decorator_buildings::on_create()
{
    Super::on_create();
    do_pulse = false;
    ignore_click_arr = {Target::all<p_modal_gui>()};
}

const Type& btn_decorator_buildings::ghost_type() const
{
    return type_of<b_ghost_decorator>();
}

void btn_decorator_buildings::read_catalogue()
{
    // The base reading comes first, because it sums the two costs that are compared below. A
    // balance equal to the cost is enough.
    Super::read_catalogue();
    is_affordable = base_cash <= the<_player>().iCash && cost_star <= the<_player>().iSpecial1;
}

void btn_decorator_buildings::on_dispatch()
{
    choose(false);
    // Tested after choosing, since a refused card returns without being selected. Road pieces are
    // left out of this tracking.
    if (selected && !is_road_id(item_id)) track_selection();
}

void btn_decorator_buildings::choose(bool smart_roads)
{
    _decorator& menu = the<_decorator>();
    menu.user_event(_decorator::place_mode);
    // The menu is already in place mode by now, but the smart road flag keeps its old value.
    // Acknowledging the message sends deselect back to this card.
    if (i_locked || !is_affordable) return refuse_purchase({this, deselect});
    // Set before selecting, because select creates the new ghost at once.
    menu.use_smart_road_placement = smart_roads;
    select();
}

void btn_decorator_buildings::draw_content() const
{
    const Rect top = face_top();
    // Ends 22 above the bottom of the face, which leaves that strip to the price.
    const Rect picture{top.x + 6, top.y + 5, top.width - 12, top.height - price_height - 5};
    draw_card_face();
    if (selected) draw_sunray(picture.centre(), width / 460);
    draw_town_picture(item_id, 1, picture.grown(is_road_id(item_id) ? road_overhang : 0), colour::white,
                      {.alpha = i_locked ? 0.2 : 1});
    if (i_locked) {
        draw_sprite(spr::icon_lock, 0, top.y + 22, {.scale = 0.28});
        const Rect lock{top.x + lock_margin, top.y + 42, top.width - 2 * lock_margin, top.height - 42};
        TextStyle style = lock_style;
        style.max_width = lock.width;
        draw_paragraph(lock, t_lock_text, style);
    } else {
        draw_text(0, top.bottom() - price_height / 2, "$" + t_cost_cash, {.size = 19, .max_width = top.width - 8});
    }
}

void btn_smart_road_placement::on_create()
{
    Super::on_create();
    // Must be set before the set-up alarm started by the base goes off, as the price is read for
    // this id.
    item_id = smart_road_id;
    text = localizedString("smart_placement");
    set_face(spr::card, tone::blue, {220, 76});
}

void btn_smart_road_placement::on_dispatch()
{
    choose(true);
    Analytics_SendEvent("BuildDecorationRoadOpen");
}

void btn_smart_road_placement::draw_content() const
{
    const Rect top = face_top();
    const Rect picture{top.x + 8, top.y + 6, 92, top.height - 12};
    draw_card_face();
    if (selected) draw_sunray(picture.centre(), 0.2);
    draw_town_picture(crossing_id, 1, picture);
    draw_paragraph({picture.right() + 4, top.y + 4, top.right() - picture.right() - 16, top.height - 8}, text,
                   {.size = 24});
}

void btn_template_decorator::on_create()
{
    Super::on_create();
    set_face(spr::button, tone::paper, {100, 96});
    icon_scale = 0.48;
    text_size = 20;
    do_pulse = false;
    ui_time = 0.25s;
    ignore_click_arr = {Target::all<p_modal_gui>()};
}

void btn_template_decorator::draw_content() const
{
    const Rect top = face_top();
    draw_face();
    draw_icon({0, top.y + 30});
    // Only a paper face takes the plain style with the button's own text size.
    const TextStyle style = to_int(image_index) == tone::paper ? TextStyle{.size = text_size} : label_style();
    draw_label({top.x + 6, top.bottom() - 32, top.width - 12, 30}, text, style);
}

} // namespace wb
