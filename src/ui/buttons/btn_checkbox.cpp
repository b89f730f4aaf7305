/*
 * Draws and runs tick boxes, radio groups and switch buttons. A tap on a box outside a group flips
 * its own mark; one in a group goes through a shared controller, which clears the group's list
 * before it ticks the tapped box. The three creation functions differ only in the type they make,
 * and hand the new box to one helper that copies the options and then joins the group. Drawing
 * records where the label landed and bounds() reads that record, so the label counts as part of
 * the box only once it has been drawn.
 */
#include "ui/buttons/btn_checkbox.hpp"

#include "art/kit.hpp"
#include "art/ui.hpp"
#include "ui/drawing/text.hpp"

#include <algorithm>

namespace wb {
namespace {

constexpr double label_gap = 12;
constexpr double label_height = 64;
constexpr double stacked_label_distance = 54;
constexpr double toggle_switch_inset = 53; // From the face's right end to the middle of its switch.

_checkbox_controller& groups()
{
    return *create_instance_only_one<_checkbox_controller>();
}

Ref<btn_checkbox> set_up(Ref<btn_checkbox> box, const CheckboxOptions& options)
{
    box->cb_group = options.group;
    box->txt = options.label;
    box->text_align = options.side;
    box->text_max_width = options.max_width;
    box->parent_ = options.parent;
    // follow() records the offset between box and parent as they stand now, so both must already
    // be in their places.
    if (options.follow_parent) box->follow(options.parent);
    // add() files the box under its `cb_group`, so the fields above have to be set first.
    if (options.group != no_group) groups().add(*box);
    return box;
}

} // namespace

void btn_checkbox::on_create()
{
    Super::on_create();
    set_face(spr::ui_checkbox);
    f_c = colour::ink;
    text_size = 26;
    do_pulse = false;
}

void btn_checkbox::on_dispatch()
{
    // A tap on a ticked box of a group leaves it ticked, and the parent's event is not run for
    // grouped boxes.
    if (cb_group != no_group) return groups().choose(*this);
    checked = !checked;
    if (call_parent_event_without_group) perform_event(parent_, parent_user_event);
}

void btn_checkbox::draw_content() const
{
    draw_sprite(sprite_index, 0, 0, {.frame = checked ? 1 : 0, .tint = image_blend});
    TextStyle style = label_style();
    Rect area = Rect::centred(txt_x, txt_y, text_max_width, label_height);
    // From the middle of the box to the middle of the label's area. With a face 60 wide and a
    // label 100 wide it is 80 + 12 = 92, so the label begins at 42, which is 12 past the face's
    // edge at 30.
    const double beside = (face_size().x + text_max_width) / 2 + label_gap;
    switch (text_align) {
    case LabelSide::right:
        area.x += beside;
        style.halign = HAlign::left;
        break;
    case LabelSide::left:
        area.x -= beside;
        style.halign = HAlign::right;
        break;
    case LabelSide::top: area.y -= stacked_label_distance; break;
    case LabelSide::bot: area.y += stacked_label_distance; break;
    }
    // An empty label resets the record, so that bounds() shrinks back to the box alone.
    drawn_label = txt.empty() ? Rect{} : draw_label(area, txt, style);
}

Rect btn_checkbox::bounds() const
{
    const Rect box = Super::bounds();
    if (drawn_label.width <= 0 || drawn_label.height <= 0) return box;
    const Rect label{x + drawn_label.x, y + drawn_label.y, drawn_label.width, drawn_label.height};
    const double left = std::min(box.x, label.x);
    const double top = std::min(box.y, label.y);
    return {left, top, std::max(box.right(), label.right()) - left, std::max(box.bottom(), label.bottom()) - top};
}

void btn_checkbox_switch::on_create()
{
    Super::on_create();
    set_face(spr::ui_switch);
    // The dest scales equal the default resting scales, so bounce() shows no dip on a switch.
    p_xscale_dest = p_yscale_dest = 1;
}

void btn_checkbox_circle::on_create()
{
    Super::on_create();
    set_face(spr::ui_radio);
}

void _checkbox_controller::on_create()
{
    singleton();
}

void _checkbox_controller::add(btn_checkbox& box)
{
    // try_emplace() leaves an existing list alone and tells whether the number is new, which picks
    // the box that starts ticked.
    const auto [group, is_new] = checkbox_groups_map.try_emplace(box.cb_group);
    group->second.emplace_back(&box);
    if (is_new) box.checked = true;
}

void _checkbox_controller::choose(btn_checkbox& box)
{
    if (const auto group = checkbox_groups_map.find(box.cb_group); group != checkbox_groups_map.end()) {
        // Boxes that are gone must leave the list before the loop below follows its references.
        std::erase_if(group->second, [](Ref<btn_checkbox> member) { return !member; });
        for (const Ref<btn_checkbox> member : group->second) member->checked = false;
    }
    // Comes after the loop, because the box is in the list too and would be cleared with the rest.
    box.checked = true;
}

Ref<btn_checkbox> scp_create_checkbox(double x, double y, int layer, const CheckboxOptions& options)
{
    return set_up(create<btn_checkbox>(x, y, layer), options);
}

Ref<btn_checkbox> scp_create_checkbox_switch(double x, double y, int layer, const CheckboxOptions& options)
{
    return set_up(create<btn_checkbox_switch>(x, y, layer), options);
}

Ref<btn_checkbox> scp_create_checkbox_circle(double x, double y, int layer, const CheckboxOptions& options)
{
    return set_up(create<btn_checkbox_circle>(x, y, layer), options);
}

void btn_toggle::on_create()
{
    Super::on_create();
    action_id = -1;
}

void btn_toggle::on_step()
{
    Super::on_step();
    // Set on every step, so a change of `disabled` recolours the face by itself, and a frame given
    // at creation does not last.
    image_index = disabled ? tone::grey : tone::blue;
}

void btn_toggle::on_dispatch()
{
    if (disabled) return;
    // Flips before anyone is told, so that parent and target find the new value.
    state = !state;
    tell_parent();
    tell_target();
    speak_label();
}

void btn_toggle::draw_content() const
{
    Super::draw_content();
    const Vec2 centre = switch_area().centre();
    draw_sprite(spr::ui_switch, centre.x, centre.y, {.frame = state && !disabled ? 1 : 0});
}

Rect btn_toggle::switch_area() const
{
    // On a face of 220 by 76 the switch is centred 110 - 53 = 57 to the right and 5.5 above the
    // middle, as the lip does not count.
    return Rect::centred(face_size().x / 2 - toggle_switch_inset, face_top().centre().y, spr::ui_switch.width,
                         spr::ui_switch.height);
}

Rect btn_toggle::caption_area() const
{
    Rect area = Super::caption_area();
    // Ends the label 12 before the switch; the minimum keeps a label area that already ends sooner
    // from growing.
    area.width = std::min(area.width, switch_area().x - label_gap - area.x);
    return area;
}

} // namespace wb
