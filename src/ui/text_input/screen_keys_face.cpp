/*
 * Paints the on-screen keyboard from the state that ScreenKeys holds, without changing it. The
 * tray goes down first, then each key is drawn over it with a tone and a glyph chosen by its role,
 * or with its label where the role has no glyph.
 */
#include "ui/text_input/screen_keys_face.hpp"

#include "art/kit.hpp"
#include "runtime/draw.hpp"
#include "runtime/draw_text.hpp"
#include "runtime/screen_keys.hpp"

namespace wb {
namespace {

using Role = ScreenKey::Role;

constexpr double tray_edge = 4;
constexpr double corner_scale = 0.45;
constexpr double lip_share = 0.14;
constexpr double character_size = 32;
constexpr double page_label_size = 24;
constexpr double glyph_share = 0.6;
constexpr double tray_edge_shade = 0.12;
constexpr double held_shade = 0.22;
constexpr double lock_bar_width = 26;

int tone_of(const ScreenKey& key, const ScreenKeys& keys)
{
    switch (key.role) {
    case Role::character:
    case Role::space: return tone::white;
    case Role::enter: return tone::green;
    // Blue covers every state but off; the bar drawn under the arrow in draw_key sets the locked
    // one apart.
    case Role::shift: return keys.shift() == ScreenKeys::Shift::off ? tone::paper : tone::blue;
    default: return tone::paper;
    }
}

Sprite glyph_of(Role role)
{
    switch (role) {
    case Role::shift: return spr::glyph_up;
    case Role::backspace: return spr::glyph_back;
    case Role::enter: return spr::glyph_check;
    case Role::hide: return spr::glyph_down;
    default: return {};
    }
}

void draw_key(const ScreenKey& key, const ScreenKeys& keys)
{
    // Compared by address, so `key` has to be the element itself and not a copy; the loop in
    // draw_screen_keys therefore goes by reference.
    const bool held = &key == keys.held();
    const int tone = tone_of(key, keys);
    const Colour tint = held ? mix(colour::white, colour::ink, held_shade) : colour::white;
    // A held key sinks onto its lip.
    const double sunk = held ? key.area.height * lip_share / 2 : 0;
    // The top moves down and the height shrinks by the same amount, so the lower edge stays put: a
    // held key 100 high starts 7 lower and is 93 high.
    const Rect area{key.area.x, key.area.y + sunk, key.area.width, key.area.height - sunk};
    draw_nine_slice(spr::button, area, {.frame = tone, .scale = corner_scale, .tint = tint});
    // The face above the lip.
    const Rect face{area.x, area.y, area.width, key.area.height * (1 - lip_share)};
    // White and paper keys need dark ink; the green and blue ones take white.
    const Colour ink = tone == tone::white || tone == tone::paper ? colour::ink : colour::white;
    // An empty sprite counts as false, which sends characters, space and page keys on to the label
    // below.
    if (const Sprite glyph = glyph_of(key.role)) {
        const double side = face.height * glyph_share;
        draw_sprite_fitted(glyph, Rect::centred(face.centre().x, face.centre().y, side, side), {.tint = ink});
        if (key.role == Role::shift && keys.shift() == ScreenKeys::Shift::locked)
            draw_rounded_rectangle(Rect::centred(face.centre().x, face.centre().y + side * 0.7, lock_bar_width, 4), 2,
                                   ink);
        return;
    }
    const double size = key.role == Role::page ? page_label_size : character_size;
    draw_text(face.centre().x, face.centre().y, key.label, {.size = size, .colour = ink, .literal = true});
}

} // namespace

void draw_screen_keys(const ScreenKeys& keys)
{
    const Rect tray = ScreenKeys::area();
    // Sand, so that the paper keys stand out from it as the white ones do.
    draw_rectangle(tray, mix(colour::sand, colour::ink, tray_edge_shade));
    // Starts 4 lower than the darker tray beneath, which leaves a thin strip of that as the top
    // edge.
    draw_rectangle({tray.x, tray.y + tray_edge, tray.width, tray.height - tray_edge}, colour::sand);
    for (const ScreenKey& key : keys.keys()) draw_key(key, keys);
}

} // namespace wb
