/*
 * Lets the player choose a colour for one building, previews it and writes it to the building on
 * apply. The choice lives in paint, which swatches, the reset button and, once touched, the picker
 * all set; the building keeps its old colour until apply_paint(). The controls are built when the
 * panel has opened and again after each switch between picker and palette, which is a saved
 * option. The creator has to set info_object before the panel opens, since the starting colour is
 * read from it then.
 */
#include "town/tools/panels/gui_color_slide.hpp"

#include "art/kit.hpp"
#include "art/town_tools.hpp"
#include "core/globals.hpp"
#include "core/layers.hpp"
#include "core/options.hpp"
#include "data/localisation/localisation.hpp"
#include "runtime/input.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/images.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/objects/p_building.hpp"
#include "town/town.hpp"
#include "town/town_layer.hpp"
#include "ui/dialogs/dialog_guard.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/effects/town_effects.hpp"
#include "ui/lists/obj_color_square2.hpp"

#include <algorithm>

namespace wb {
namespace {

enum Mode { picker_mode = 0, palette_mode = 1 };

constexpr Colour white_paint{254, 254, 254};
constexpr Colour darkest_paint{70, 70, 70};
// Applies to free picks: 40, 40, 39 adds up to 119 and becomes darkest_paint, while 40, 40, 40
// adds up to 120 and stays.
constexpr int darkest_picked_sum = 120;
// Matched exactly and for swatches alone, so other dark colours of the palette are kept as they
// are.
constexpr int black_swatch_sum = 96;

// The panel is 1024 wide, so at this x its right edge is at -532 + 512 = -20, just past the left
// of the screen.
constexpr Vec2 off_screen{-532, screen_centre.y};

// Round the panel's centre.
constexpr Rect panel_area = Rect::centred(0, 10, 1024, 620);
constexpr Rect preview_area = Rect::centred(256, -50, 380, 360);
constexpr Vec2 picker_place{-212, -6};
constexpr Vec2 first_swatch{-362, -156};
constexpr double swatch_pitch = 100;
constexpr int swatches_per_row = 4;
constexpr Vec2 mode_place{-448, -238};
constexpr Vec2 reset_place{-212, 250};
constexpr Vec2 close_place{150, 230};
constexpr Vec2 apply_place{362, 230};

int sum_of(Colour colour)
{
    return colour.red + colour.green + colour.blue;
}

/// Pure white would mean "unpainted", and black would hide the shading.
Colour as_paint(Colour colour, bool too_dark)
{
    return colour == colour::white ? white_paint : too_dark ? darkest_paint : colour;
}

} // namespace

void gui_color_slide::on_create()
{
    Super::on_create();
    set_transition({.closed_at = off_screen, .ease = Ease::in_out_sine});
    palette = paint_palette();
}

void gui_color_slide::on_user_event(int event)
{
    switch (event) {
    case open_or_close: return toggle_window();
    case add_controls: return build_controls();
    case apply: return apply_paint();
    case switch_mode: return change_mode();
    case swatch_tapped:
        // The button's action_id is the index into the palette that add_swatches() gave it.
        paint = as_paint(palette.at(action_id), sum_of(palette.at(action_id)) == black_swatch_sum);
        return;
    case reset:
        paint = colour::white;
        // Otherwise the next on_step() would put the picker's colour back over the reset.
        follows_picker = false;
        return;
    }
}

void gui_color_slide::on_opening()
{
    // Read here as well as in build_controls(), so the preview has the right colour while the
    // panel is still sliding in.
    if (info_object) paint = info_object->paint;
    Analytics_SendEvent("ShowPaintingBuilding", true);
}

void gui_color_slide::on_opened()
{
    build_controls();
}

void gui_color_slide::on_key_release(Key key)
{
    if (key == Key::back && !dialog_is_open()) close_window();
}

void gui_color_slide::on_closing()
{
    restore_context_row(open_time + 0.3s);
    Analytics_SendEvent("ShowCity", true);
}

// Makes the controls for the current mode. It starts from the building's stored colour, so a
// switch of mode drops a choice that has not been applied.
void gui_color_slide::build_controls()
{
    // After a switch of mode this comes from a delayed event, by which time the panel may be
    // closing.
    if (closed) return;
    if (info_object) paint = info_object->paint;
    const bool has_picker = options().Color_Mode == picker_mode;
    has_picker ? add_picker() : add_swatches();

    const auto add = [this](Vec2 offset, int event, const ButtonOptions& look) {
        const Vec2 place = screen_centre + offset;
        widgets.add(createButtonTargeted(place.x, place.y, elements_layer(), {this, event}, look))->ui_time = 0.2s;
    };
    add(close_place, open_or_close, {.text = localizedString("cancel"), .frame = tone::red, .size = {196, 80}});
    add(apply_place, apply,
        {.text = localizedString("paint_apply"), .frame = tone::green, .size = {196, 80}, .icon = spr::glyph_check});
    add(reset_place, reset, {.text = localizedString("paint_reset"), .size = {260, 66}, .text_size = 26});
    // The icon stands for where the button leads: the palette from the picker, and back from the
    // palette.
    add(mode_place, switch_mode,
        {.sprite = spr::button_round,
         .frame = tone::blue,
         .icon = has_picker ? Sprite(spr::tools_palette) : Sprite(spr::glyph_back)});
}

void gui_color_slide::add_picker()
{
    cp = widgets.add(create<obj_color_square2>(screen_centre + picker_place, elements_layer()));
    // Setting the colour does not make the panel follow the picker. Until a touch, an unpainted
    // building thus stays pure white and is not turned into white_paint by on_step().
    cp->set_colour(paint);
    // The callback belongs to the picker, so it holds a reference to the panel that it can test
    // before use.
    cp->when_touched = [panel = self()] {
        if (panel) panel->follows_picker = true;
    };
}

void gui_color_slide::add_swatches()
{
    for (int index = 0; index < std::ssize(palette); ++index) {
        const int row = std::min(index / swatches_per_row, 3);
        // Index 6 gives column 2 and row 1, which is 200 right and 100 down from the first swatch.
        const Vec2 place =
            screen_centre + first_swatch + Vec2{index % swatches_per_row * swatch_pitch, row * swatch_pitch};
        const auto swatch = createButtonTargeted<btn_game_gui_swatch>(place.x, place.y, elements_layer(),
                                                                      {this, swatch_tapped}, {.action = index});
        widgets.add(swatch)->chip = palette[index];
    }
}

// The picker is polled each step while it is being followed, and its colour passes through
// as_paint() before it counts as chosen.
void gui_color_slide::on_step()
{
    if (!cp || !follows_picker) return;
    const Colour picked = cp->chosen_colour();
    paint = as_paint(picked, sum_of(picked) < darkest_picked_sum);
}

// The old controls are dismissed first, and the new ones come after open_time. Following stops at
// once, so a picker on its way out cannot change paint.
void gui_color_slide::change_mode()
{
    options().Color_Mode = options().Color_Mode == picker_mode ? palette_mode : picker_mode;
    saveGame();
    follows_picker = false;
    widgets.dismiss();
    event_after(open_time, add_controls);
}

void gui_color_slide::apply_paint()
{
    // A second tap while the panel slides out must not paint, report and save again.
    if (closed) return;
    if (info_object) {
        info_object->paint = paint;
        create<vfx_dustpoof>(info_object->position(), layer_reward_gui_elements);
        scp_surface_controller_redraw_surface_view_0();
        Analytics_SendEvent(global().is_visitor ? "ExplorePrankPaint" : "MetaPaintMyBuilding");
        // A visited town's colours are uploaded on their own; the player's own town goes through
        // its normal save.
        global().is_visitor ? upload_visited_colours() : perform_event<_town>(_town::save);
    }
    close_window();
}

void gui_color_slide::on_draw_interface()
{
    draw_backdrop();
    const Placed local(placement());
    draw_titled_panel(panel_area, localizedString("paintbuilding"));
    if (!info_object) return;
    draw_sunray(preview_area.centre(), 0.9);
    // The preview is drawn with the chosen paint, not with the colour stored in the building.
    draw_town_picture(info_object->object_id, info_object->building_level, preview_area, paint);
}

void btn_game_gui_swatch::on_create()
{
    Super::on_create();
    set_face(spr::button, tone::white, {90, 92});
    do_pulse = false;
    ui_time = 0.2s;
}

void btn_game_gui_swatch::draw_content() const
{
    // The chip is drawn 8 inside the face, over a shape 2 larger on each side that is left showing
    // as its rim.
    const Rect pot = face_top().grown(-8);
    draw_face();
    draw_rounded_rectangle(pot.grown(2), 21, mix(chip, colour::ink, 0.25));
    draw_rounded_rectangle(pot, 19, chip);
}

} // namespace wb
