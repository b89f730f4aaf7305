/*
 * Lets the user pick a language by its flag and runs the switch. scp_spawn_flag_button creates the
 * button, gives it a code and raises show_language, which loads the name and flag that
 * draw_content paints. A tap or the pick event ends in switch_language, which changes the language
 * first and tells the button's target afterwards.
 */
#include "ui/language/btn_flag_lang.hpp"

#include "art/kit.hpp"
#include "core/first_hour.hpp"
#include "core/globals.hpp"
#include "data/localisation/language_files.hpp"
#include "data/localisation/localisation.hpp"
#include "screens/settings/settings.hpp"

namespace wb {
namespace {

constexpr double spawn_drop = 40;

// Round the button's centre.
constexpr Rect card_area = Rect::centred(0, 0, btn_flag_lang::size.x, btn_flag_lang::size.y);
constexpr Rect flag_area = Rect::centred(0, -24, 120, 80);
constexpr Vec2 tick_centre{76, -64};
constexpr double name_y = 41;
constexpr TextStyle name_style{.size = 26, .max_width = 160};

} // namespace

void btn_flag_lang::on_create()
{
    Super::on_create();
    set_face(spr::card, tone::blue, size);
    do_pulse = false;
    p_xscale_dest = p_yscale_dest = 0.85;
}

void btn_flag_lang::on_user_event(int event)
{
    switch (event) {
    case show_language: return load_language();
    case pick: return switch_language();
    default: return Super::on_user_event(event);
    }
}

void btn_flag_lang::load_language()
{
    // For the code "de" the key is "lang_de"; without such a string the name becomes "DE", and
    // without a flag sprite the globe stands in.
    const std::string key = "lang_" + lang_code;
    text = has_localized_string(key) ? localizedString(key) : to_upper(lang_code);
    flag = load_sprite(flag_file(lang_code));
    if (!flag) flag = spr::icon_globe;
}

void btn_flag_lang::on_dispatch()
{
    // Super is not called, as switch_language tells the target itself. The pick event skips these
    // two checks.
    if (may_dispatch() && !settings_overlay_active()) switch_language();
}

void btn_flag_lang::switch_language()
{
    choose_language(lang_code);
    relabel_open_screens();
    tell_target();
    reset_guides();
}

void btn_flag_lang::draw_content() const
{
    // Compared at each draw, so the highlight moves as soon as the language changes.
    const bool in_force = lang_code == global().lang;
    if (in_force) draw_rounded_rectangle(card_area.grown(5), 25, colour::green);
    draw_nine_slice(spr::card, card_area, {.frame = in_force ? tone::green : tone::blue});
    draw_sprite_fitted(flag, flag_area);
    draw_text(0, name_y, text, name_style);
    if (!in_force) return;
    draw_circle(tick_centre, 20, colour::green);
    draw_sprite(spr::glyph_check, tick_centre.x, tick_centre.y, {.scale = 0.34});
}

Ref<btn_flag_lang> scp_spawn_flag_button(const Object& owner, double x, double y, std::string_view code)
{
    const auto button = create<btn_flag_lang>(x, y + spawn_drop, owner.elements_layer());
    button->lang_code = language_code(code);
    // The code has to be set first: show_language builds the key and the flag's file name from it.
    button->user_event(btn_flag_lang::show_language);
    return button;
}

} // namespace wb
