/*
 * Holds the boxes for a country's name, its dial code, a national number and a one-time code. The
 * two country boxes share one drop-down list: each waits a frame, then set_up adds its arrow and
 * gets the list, so btn_drop and drop_menu are empty until then. The arrow sends toggle_list back
 * to its box, which passes its text to the list before toggling it. A known country name carries
 * its dial code over to the dial-code box, while the other two boxes mainly tighten the limit and
 * filter they inherit.
 */
#include "ui/text_input/phone_boxes.hpp"

#include "art/kit.hpp"
#include "core/globals.hpp"
#include "platform/device.hpp"
#include "runtime/services.hpp"
#include "ui/buttons/option_buttons.hpp"
#include "ui/language/fwd.hpp"
#include "ui/text_input/ui_country_drop_list.hpp"

#include <algorithm>

namespace wb {
namespace {

constexpr int list_lead = 20;
constexpr double arrow_side = 44;
constexpr double arrow_inset = 30;
constexpr double arrow_gap = 8;
constexpr int otp_digits = 4;

} // namespace

void p_country_box::on_create()
{
    Super::on_create();
    destroy_older_twins();
    placeholder.clear();
    halign = HAlign::left;
    uses_overlay = false;
    after(Frames{1}, [this] { set_up(); });
}

void p_country_box::set_up()
{
    add_arrow();
    // The text stops short of the arrow.
    const double arrow_left = inset_w / 2 - arrow_inset - arrow_side / 2;
    // For a box 170 wide the arrow's left side is at 85 - 30 - 22 = 33 and the text starts at -68,
    // which leaves 33 - 8 + 68 = 93.
    override_max_text_width = arrow_left - arrow_gap - text_area().x;
    drop_menu = create_instance_only_one<ui_country_drop_list>(screen_centre.x, screen_centre.y, depth - list_lead);
}

void p_country_box::add_arrow()
{
    btn_drop =
        createButtonTargeted(x + inset_w / 2 - arrow_inset, y + 2, elements_layer(), {this, toggle_list},
                             {.sprite = spr::button_round, .size = {arrow_side, arrow_side}, .icon = spr::glyph_down});
    btn_drop->do_pulse = false;
    btn_drop->follow(this);
}

void p_country_box::on_destroy()
{
    Super::on_destroy();
    destroy_instance(btn_drop);
    // The list belongs to all the boxes that point to it, so the last of them to go takes it
    // along.
    const auto is_another = [this](const p_country_box* box) { return box != this && box->drop_menu == drop_menu; };
    if (std::ranges::none_of(all<p_country_box>(), is_another)) destroy_instance(drop_menu);
}

void p_country_box::on_user_event(int event)
{
    // The other events, such as clear and start_following, still have to reach the base class.
    if (event != toggle_list) return Super::on_user_event(event);
    if (!drop_menu || exists<gui_select_language>()) return;
    drop_menu->input_text = text;
    drop_menu->user_event(ui_country_drop_list::open_or_close);
}

void tb_country_phone_num::on_create()
{
    Super::on_create();
    inset_w = 170;
    limit = 4;
    number_only = true;
    keyboard_kind = KeyboardKind::phone;
}

void tb_country_phone_num::set_up()
{
    Super::set_up();
    // A code that the screen has filled in is kept; on a PC the box is left as it is.
    if (global().isPC || !text.empty()) return;
    const Country* country = find_country(device().country());
    // The language stands in for an unknown country. "en" is no country code, so it is mapped to
    // US; if the lookup fails again, the box stays empty.
    if (!country) country = find_country(global().lang == "en" ? "US" : global().lang);
    if (country) text = country->dial_code;
}

bool tb_country_phone_num::refuses_tap() const
{
    // Without an arrow the list is open or set_up has not run yet. A tap on the arrow is left to
    // the arrow, or both would toggle the list.
    return Super::refuses_tap() || !btn_drop || btn_drop->is_under_pointer();
}

void tb_country_phone_num::on_activated()
{
    // The base version is not called, so no keyboard opens. drop_open is read after the wait,
    // because the arrow may have opened the list meanwhile and a second toggle would close it.
    after(0.3s, [this] {
        if (!drop_open) user_event(toggle_list);
    });
}

void tb_country_phone_num::on_list_toggled(bool open)
{
    if (btn_close) btn_close->visible = !open;
    if (open) {
        drop_open = true;
        // btn_drop is emptied before the arrow is dismissed, so taps are refused at once and the
        // closing branch knows that it must add a new arrow.
        perform_event(std::exchange(btn_drop, {}), btn_parent::dismiss);
    } else if (!btn_drop) {
        add_arrow();
    }
}

void tb_country_phone_num::draw_content() const
{
    // A "+" alone would look like a country chosen.
    double caret_x = text_area().x;
    // The plus is drawn but not stored: a text of 44 shows as +44.
    if (!text.empty()) caret_x = draw_text(text_area().x, y_off, plus_char + text, text_style()).right() + 4;
    draw_caret({caret_x, y_off});
}

void tb_country_code::on_create()
{
    Super::on_create();
    limit = 32;
    can_space = true;
}

void tb_country_code::set_up()
{
    Super::set_up();
    const Country* country = find_country(device().country());
    if (!country) return;
    text = country->name;
    // The number goes out with the country the box names, as if its name had been typed.
    if (const auto box = first<tb_country_phone_num>(); box && box->text.empty()) box->text = country->dial_code;
}

void tb_country_code::on_text_changed()
{
    if (!drop_menu) return;
    drop_menu->input_text = text;
    // Each change sets the alarm anew, so the search waits until typing has paused for a second.
    drop_menu->alarm[ui_country_drop_list::search_soon] = frames_in(1s);
}

void tb_country_code::on_return()
{
    // The whole name must match exactly; otherwise the dial code and the list stay as they are.
    const auto country = std::ranges::find(country_table(), text, &Country::name);
    if (country == country_table().end()) return;
    if (const auto box = first<tb_country_phone_num>()) box->text = country->dial_code;
    close_country_list();
}

void tb_phone_number::on_create()
{
    Super::on_create();
    destroy_older_twins();
    limit = 15;
    number_only = true;
    keyboard_kind = KeyboardKind::phone;
    halign = HAlign::left;
    placeholder = localizedString("enter_phone_number");
}

std::string tb_phone_number::filtered(std::string typed) const
{
    std::string digits = Super::filtered(std::move(typed));
    // Tested after the base filter, so a typed " 0791" first loses its space and then its 0,
    // giving 791.
    if (digits.starts_with('0')) digits.erase(0, 1);
    return digits;
}

void tb_otp::on_create()
{
    Super::on_create();
    destroy_older_twins();
    limit = otp_digits;
    number_only = true;
    keyboard_kind = KeyboardKind::phone;
    placeholder = to_upper(localizedString("enter_code"));
}

/// A big button in front of the box takes the tap; one of a window behind it does not.
bool tb_otp::refuses_tap() const
{
    return Super::refuses_tap() || std::ranges::any_of(all<btn_setting_element>(), [this](const Object* button) {
               return button->depth <= depth && button->is_under_pointer();
           });
}

void tb_otp::draw_content() const
{
    if (text.empty() && !collect_text) return Super::draw_content();
    // Four cells make five equal gaps: at a width of 510 the pitch is 102 and the centres are
    // -153, -51, 51 and 153.
    const double pitch = inset_w / (otp_digits + 1);
    for (int cell = 0; cell < otp_digits; ++cell) {
        const double centre = -inset_w / 2 + (cell + 1) * pitch;
        draw_rounded_rectangle(Rect::centred(centre, inset_h / 2 - 14, pitch * 0.6, 4), 2, colour::sand);
        draw_text(centre, y_off - 2, substring(text, cell, 1), {.size = text_size + 8, .colour = f_c});
        // The caret marks the first empty cell; with all four digits in, no cell matches and it is
        // gone.
        if (cell == char_count(text)) draw_caret({centre, y_off - 2});
    }
}

} // namespace wb
