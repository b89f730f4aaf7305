/*
 * Lays out the confirm dialog around its own centre: it measures the body, grows the panel upwards
 * to hold it, makes the answer buttons and draws the result. The body's area comes first, the
 * panel is derived from it, and the bounds and the stars' corners from the panel. Buttons and box
 * are separate widgets at offsets from the dialog's position, so a longer body does not move them.
 * Which buttons appear follows from `bType` and `isAcknowledge`, so both must be settled before
 * the buttons are made.
 */
#include "art/kit.hpp"
#include "art/ui.hpp"
#include "core/_mgc.hpp"
#include "data/localisation/localisation.hpp"
#include "ui/buttons/btn_never_show.hpp"
#include "ui/dialogs/confirm_layouts.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

#include <algorithm>

namespace wb {
namespace {

// Round the dialog's centre.
constexpr double panel_width = 600;
constexpr double panel_bottom = 222;
constexpr double body_width = 520;
// The body's top stays between these two: a short text still gets an area reaching up to -100, and
// a long one stops at -260 and shrinks instead.
constexpr double least_body_top = -100;
constexpr double most_body_top = -260;
// The title ribbon is 80 high and centred on the panel's top edge, so it hangs 40 into the panel;
// this leaves 16 between it and the body.
constexpr double title_room = 56;
constexpr double plain_top_margin = 30;
constexpr Vec2 acknowledge_offset{0, 142};
// Under the question, with room above the round buttons too.
constexpr Vec2 box_offset{-140, 72};
constexpr double two_row_button_height = 62;
constexpr double default_y_offset = -100;
constexpr double body_size = 30;

constexpr int connect_layout = 2;
constexpr int ribbon_layout = 8;

/// The buttons of a three-button layout hop, and come in one after the other.
void enliven(btn_parent& button, const ConfirmButton& slot, const ConfirmLayout& layout)
{
    button.alarm[btn_parent::spawn] = slot.spawn_frame;
    button.tween_mode = btn_parent::Idle::hop;
    button.p_time = layout.two_rows ? 1s : 1.5s;
    if (layout.two_rows)
        button.height = two_row_button_height;
    else
        button.cr_mode = btn_parent::Entrance::stamp;
}

} // namespace

int p_gui_user_confirm::buttons_layer() const
{
    // A lower depth is nearer the viewer, so the buttons lie in front of the panel.
    return depth - confirm_buttons_lead;
}

void p_gui_user_confirm::add_buttons()
{
    const ConfirmLayout layout = confirm_layout(bType);
    const auto add = [&](const ConfirmButton& slot, const Callback& answer, const std::string& label, Sprite sign) {
        const auto button =
            createButtonTargeted(*slot.type, x + slot.offset.x, y + slot.offset.y, buttons_layer(), answer,
                                 {.text = label, .parent = {this, answered}, .frame = slot.tone});
        // The sign stands in for a missing label, but gives way to an icon the button already has.
        if (label.empty() && !button->icon) button->icon = sign;
        if (layout.ext && !isAcknowledge) enliven(*button, slot, layout);
        return widgets.add(button);
    };

    // A button whose answer is missing tells nobody: it only closes the dialog.
    const auto answer_of = [this](const std::function<void()>& given, int event) {
        return given ? Callback{this, event} : Callback{};
    };
    const Callback yes = answer_of(on_yes, yes_chosen);
    const Callback no = answer_of(on_no, no_chosen);
    if (isAcknowledge) {
        btn_yes = add({layout.yes.type, acknowledge_offset, layout.yes.tone}, yes, yes_text, spr::glyph_check);
    } else {
        // In the social layout the third button and the no button send their events to the game
        // object, in place of `on_ext` and `on_no`. The yes button keeps its own answer.
        const bool social = bType == social_layout;
        const Target game = Target::all<_mgc>();
        if (layout.ext)
            btn_ext = add(*layout.ext, social ? Callback{game, _mgc::register_account} : answer_of(on_ext, ext_chosen),
                          ext_text, spr::glyph_question);
        btn_yes = add(layout.yes, yes, yes_text, spr::glyph_check);
        btn_no = add(layout.no, social ? Callback{game, _mgc::link_google} : no, no_text, spr::glyph_cross);
        // Set after `add`, these icons apply even to a button with a label. The two-row case
        // compares with the translated word, so it holds just when the caller passed that same
        // translation.
        if (bType == connect_layout || (layout.two_rows && yes_text == localizedString("connect")))
            btn_yes->icon = spr::icon_globe;
        if (bType == ribbon_layout) btn_yes->icon = spr::glyph_check;
    }
    if (never_show_again) add_box();
}

void p_gui_user_confirm::add_box()
{
    cb_not_again = widgets.add(createButtonTargeted<btn_never_show>(x + box_offset.x, y + box_offset.y, buttons_layer(),
                                                                    {this, box_toggled}, {.scale = 0.8}));
    cb_not_again->state = stat;
    cb_not_again->label = cb_text;
    cb_not_again->label_w = 440;
}

Rect p_gui_user_confirm::body_area() const
{
    const bool two_rows = !isAcknowledge && confirm_layout(bType).two_rows;
    const double bottom = two_rows ? 24 : never_show_again ? 48 : 84;
    const double wanted = measure_text(body, {.size = body_size * text_body_scale, .wrap_width = body_width}).y;
    // One unit more than the measured height keeps the text from being shrunk by rounding. With
    // the bottom at 84, a body 250 high gives a top of -167; one 100 high would give -17 and is
    // held at -100; one of 400 is held at -260, which leaves 344 to shrink into.
    const double top = std::clamp(bottom - wanted - 1, most_body_top, least_body_top);
    return {-body_width / 2, top, body_width, bottom - top};
}

Rect p_gui_user_confirm::panel_area() const
{
    const double top = body_area().y - (draw_title && !title.empty() ? title_room : plain_top_margin);
    return {-panel_width / 2, top, panel_width, panel_bottom - top};
}

Rect p_gui_user_confirm::bounds() const
{
    // The panel is relative to the centre, so its corner is scaled before the position is added: a
    // top of -156 at scale 0.5 with `y` at 400 lands on 322.
    const Rect panel = panel_area();
    return {x + panel.x * image_xscale, y + panel.y * image_yscale, panel.width * image_xscale,
            panel.height * image_yscale};
}

void p_gui_user_confirm::on_draw_interface()
{
    if (do_fade) scp_fade_back(backdrop_alpha * image_alpha_2);
    const Placed local(placement());
    draw_content();
    if (!star) return;
    const Rect panel = panel_area();
    for (const Vec2 corner : {Vec2{panel.x, panel.y}, Vec2{panel.right(), panel.bottom()}}) {
        // A flight of 0 keeps both stars at the centre and 1 puts them on the corners; halfway,
        // the corner (-300, -156) gives (-150, -78).
        const Vec2 at = corner * star_flight;
        draw_sprite(spr::icon_star, at.x, at.y, {.angle = corner.x < 0 ? 20.0 : -20.0, .alpha = image_alpha_1});
    }
}

void p_gui_user_confirm::draw_content() const
{
    draw_titled_panel(panel_area(), draw_title ? title : "");
    Rect area = body_area();
    if (use_spinner) draw_sunray(area.centre(), 0.6, image_alpha_2);
    if (is_loading) {
        const int frame = static_cast<int>(frame_count() / 3);
        return draw_sprite(spr::ui_spinner, 0, area.centre().y, {.frame = frame, .alpha = image_alpha_2});
    }
    area.x += x_offset;
    // Only the difference from the default counts: -100 moves nothing and -80 lowers the text by
    // 20. The panel is sized from the unshifted area and does not follow.
    area.y += y_offset - default_y_offset;
    draw_paragraph(area, body, {.size = body_size * text_body_scale, .alpha = image_alpha_3});
}

} // namespace wb
