/*
 * A small modal popup with a text, an optional player card and one or two round buttons, each able
 * to send an event to the popup's parent. create_popup_screen fills in the fields right after
 * creation, and the window opens a frame later, so on_opened builds its buttons from finished
 * settings. Button taps and the back key both end in press. The leaving flag it sets bars a second
 * press and stops this popup from counting as open, while its window may still be closing.
 */
#include "screens/social/friends/popup_screen.hpp"

#include "art/kit.hpp"
#include "art/social.hpp"
#include "core/audio.hpp"
#include "player/avatars.hpp"
#include "runtime/draw.hpp"
#include "ui/buttons/icon_buttons.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

#include <algorithm>

namespace wb {
namespace {

// Round the popup's centre.
constexpr Rect panel_area = Rect::centred(0, 0, 640, 420);
constexpr double buttons_y = 145; ///< Clear of two lines of text under a player.
constexpr double buttons_apart = 150;
constexpr double button_scale = 1.1;
constexpr Vec2 avatar_place{-200, -90};
constexpr double avatar_size = 110;
constexpr double info_left = -120;
constexpr double info_width = 200;
constexpr double info_top = -140;
constexpr double info_pitch = 38;
constexpr double text_width = 500;
constexpr double text_with_player = 40;
constexpr double text_alone = -60;

} // namespace

void popup_screen::on_create()
{
    // One popup at a time: the first keeps its buttons and its player.
    if (std::ranges::count_if(all<popup_screen>(), [](const popup_screen* popup) { return !popup->leaving; }) > 1) {
        // Keeps on_draw_interface quiet if it is still called for this instance after destroy().
        refused = true;
        destroy();
        return;
    }
    Super::on_create();
    set_transition({.grow = true});
    // The frame's wait gives create_popup_screen time to set the text, the events and the number
    // of buttons, which on_opened reads.
    after(Frames{1}, [this] { open_window(); });
}

void popup_screen::show_player(const PersonCard& card)
{
    player = card;
    // A card that is not known selects the layout with text alone.
    draw_player_info = card.is_known();
}

void popup_screen::on_user_event(int event)
{
    switch (event) {
    case open_or_close: return toggle_window();
    case first_pressed: return press(btn_1_event);
    case second_pressed: return press(btn_2_event);
    }
}

void popup_screen::on_opened()
{
    const int layer = elements_layer();
    // A single button sits in the middle and has a fixed check mark; btn_1_sprite counts only when
    // there are two.
    if (btns_number == 1) {
        btn_1 = widgets.add(createButtonTargeted<btn_icon_center>(
            x, y + buttons_y, layer, {this, first_pressed},
            {.sprite = spr::button_round, .frame = tone::green, .icon = spr::glyph_check, .scale = button_scale}));
        return;
    }
    // Of two buttons the first stands on the left in blue and the second on the right in red. Each
    // falls back to a standard icon when the opener gave no sprite.
    btn_1 = widgets.add(createButtonTargeted<btn_icon_center>(x - buttons_apart, y + buttons_y, layer,
                                                              {this, first_pressed},
                                                              {.sprite = spr::button_round,
                                                               .frame = tone::blue,
                                                               .icon = btn_1_sprite ? btn_1_sprite : spr::glyph_back,
                                                               .scale = button_scale}));
    btn_2 = widgets.add(createButtonTargeted<btn_icon_center>(x + buttons_apart, y + buttons_y, layer,
                                                              {this, second_pressed},
                                                              {.sprite = spr::button_round,
                                                               .frame = tone::red,
                                                               .icon = btn_2_sprite ? btn_2_sprite : spr::glyph_check,
                                                               .scale = button_scale}));
}

void popup_screen::press(int event)
{
    // A second tap during the closing would otherwise send the parent its event twice.
    if (closed || leaving) return;
    // Set before the event goes out: the parent may open another popup in its handler, and
    // create_popup_screen would refuse it while this one still counted as open.
    leaving = true;
    // An opener that has gone, or an event it does not handle, leaves a plain close.
    if (event != no_event && _parent.exists()) perform_event(_parent, event);
    close_window();
}

void popup_screen::on_key_release(Key key)
{
    // An empty btn_1 means that the buttons are not there yet, so the key has nothing to press.
    if (key != Key::back || leaving || !btn_1 || !takes_back_key(*this)) return;
    // The key only ever closes: it presses the button that does nothing else, or turns down a question that has no
    // no button; where each button does something (sends a request, pays a reward, removes a friend) it waits for a
    // tap.
    if (btn_1_event == plain_close || back_declines) return press(plain_close);
    // The count is checked because btn_2_event has a button behind it only when there are two.
    if (btns_number == 2 && btn_2_event == plain_close) press(btn_2_event);
}

void popup_screen::on_draw_interface()
{
    if (refused) return;
    draw_backdrop();
    const Placed local(placement());
    draw_nine_slice(spr::panel, panel_area);
    if (draw_player_info) {
        draw_avatar(player.avatar, avatar_place, avatar_size);
        const std::pair<int, std::string_view> lines[] = {{social_icon::person, player.name},
                                                          {social_icon::town, player.town},
                                                          {social_icon::alliance, player.alliance}};
        for (int line = 0; line < 3; ++line) {
            // The rows fall at -120, -82 and -44, beside the avatar, which is centred at -90.
            const double line_y = info_top + 20 + info_pitch * line;
            draw_sprite(spr::social_icon, info_left, line_y, {.frame = lines[line].first, .scale = 0.26});
            draw_label(Rect{info_left + 24, line_y - 18, info_width + 120, 36}, lines[line].second,
                       {.size = line == 0 ? 30.0 : 26.0,
                        .colour = line == 2 ? colour::faded_ink : colour::ink,
                        .halign = HAlign::left,
                        .max_width = info_width + 120});
        }
        // The box runs from -20 to 100, between the last row and the buttons centred at 145. Here
        // the text size is fixed; text_scale applies only to the layout without a player.
        draw_paragraph(Rect::centred(0, text_with_player, text_width, 120), text,
                       {.font = Font::reading, .size = 30, .wrap_width = text_width});
        return;
    }
    draw_paragraph(Rect::centred(0, text_alone, text_width, 200), text,
                   {.font = Font::reading, .size = base_text_size * text_scale, .wrap_width = text_width});
}

// Creates a popup from the options, or returns an empty reference while another is open, so
// callers have to test the result before using it.
Ref<popup_screen> create_popup_screen(const PopupOptions& options, int layer)
{
    if (popup_is_open()) return {};
    const auto popup = create<popup_screen>(screen_centre, layer);
    popup->_parent = options.parent;
    popup->btn_1_event = options.yes_event;
    popup->btn_1_sprite = options.yes_sprite;
    popup->btn_1_image_index = options.yes_frame;
    popup->text = options.text;
    popup->show_player(options.player);
    // The no_event_given value marks a question without a second button. Any other value, even one
    // that only closes, brings up two.
    if (options.no_event != PopupOptions::no_event_given) {
        popup->btns_number = 2;
        popup->btn_2_event = options.no_event;
        popup->btn_2_sprite = options.no_sprite;
        popup->btn_2_image_index = options.no_frame;
    }
    return popup;
}

bool popup_is_open()
{
    // This is the same test as in on_create, so a popup on its way out blocks neither the check
    // here nor the creation.
    return std::ranges::any_of(all<popup_screen>(), [](const popup_screen* popup) { return !popup->leaving; });
}

} // namespace wb
