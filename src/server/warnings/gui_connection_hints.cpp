/*
 * Shows a popup with two picture cards side by side and the word between them. Opening and closing
 * both run through the open_or_close event: creation schedules it for the next frame, and the
 * close button and the back key send it again.
 */
#include "server/warnings/gui_connection_hints.hpp"

#include "art/connection.hpp"
#include "art/kit.hpp"
#include "data/localisation/localisation.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"
#include "ui/fwd.hpp"

namespace wb {
namespace {

// Round the popup's centre.
constexpr Rect panel_area = Rect::centred(0, 0, 953, 562);
constexpr Vec2 close_offset{462, -267};
// With cards 380 wide, the inner edges lie at 238.25 - 190 = 48.25 from the centre. The gap of
// 96.5 holds the middle text, which may be 80 wide.
constexpr double tip_offset = 238.25;
constexpr Vec2 card_size{380, 440};
constexpr double picture_y = -56;
constexpr double caption_y = 146.5;
constexpr Vec2 caption_size{330, 116};

constexpr Seconds fade_time = 0.35s;

void draw_tip(double x, const Sprite& picture, int card_tone, std::string_view key)
{
    nine_slice_center(spr::card, x, 12, card_size.x, card_size.y, {.frame = card_tone});
    draw_sprite(picture, x, picture_y);
    draw_paragraph(Rect::centred(x, caption_y, caption_size.x, caption_size.y), localizedString(key), {.size = 30});
}

} // namespace

void gui_connection_hints::on_create()
{
    Super::on_create();
    open_time = fade_time;
    set_transition({.fade = true, .ease = Ease::out_back, .linger = 0s});
    event_after(Frames{1}, open_or_close);
}

// The key does nothing before the close button exists, or while a confirm dialog is open.
void gui_connection_hints::on_key_release(Key key)
{
    // It holds back every window behind it, so it takes the key as its close button would.
    if (key == Key::back && !closed && !widgets.empty() && !exists<p_gui_user_confirm>()) user_event(open_or_close);
}

void gui_connection_hints::on_opening()
{
    widgets.add(createButtonTargeted(x + close_offset.x, y + close_offset.y, elements_layer(), {this, open_or_close},
                                     {.parent = {this, no_event}, .sprite = spr::button_close}));
}

void gui_connection_hints::on_draw_interface()
{
    draw_backdrop();
    // The backdrop is drawn before this placement applies; what follows is measured from the
    // popup's centre.
    const Placed local(placement());
    draw_titled_panel(panel_area, localizedString("improve_connection"));
    draw_tip(-tip_offset, spr::connection_wifi, tone::blue, "connect_wifi");
    draw_tip(tip_offset, spr::connection_move, tone::green, "move_connect");
    draw_text(0, 0, localizedString("connection_or"), {.size = 34, .max_width = 80});
}

} // namespace wb
