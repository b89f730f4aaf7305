/*
 * Builds and draws the views of the friend-code window, with one switch for the widgets and one
 * for the painting. build_widgets goes by ui_action_id and on_draw_interface by draw_id, so the
 * two can stand for different views while one gives way to the next. Each button except the player
 * tile reports to run_action and carries the action that tells it apart. Message views paint the
 * pieces that lay_out stored, so lay_out has to run before such a view is drawn. Positions are
 * offsets from the window's centre: widgets add x and y themselves, while the drawing relies on
 * the window's placement.
 */
#include "screens/social/friends/gui_friend_code.hpp"

#include "art/kit.hpp"
#include "art/social.hpp"
#include "data/localisation/localisation.hpp"
#include "player/player_cache.hpp"
#include "runtime/draw.hpp"
#include "screens/social/friends/btn_person.hpp"
#include "ui/buttons/close_buttons.hpp"
#include "ui/buttons/icon_buttons.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"
#include "ui/text_input/text_boxes.hpp"

// The friend-code window's views: which widgets each builds and what it draws.
namespace wb {
namespace {

// Round the window's centre.
constexpr Rect panel_area = Rect::centred(0, 0, 900, 540);
// Centred on the panel's top edge, which is at -270 for a height of 540, so half of the ribbon
// stands above the panel.
constexpr Rect title_area = Rect::centred(0, -270, 420, 72);
constexpr Vec2 close_offset{430, -250};
constexpr double buttons_y = 190;
constexpr Vec2 wide_button{230, 80};
// From centre to centre: with buttons 230 wide, 30 is left between neighbours. The pair for no and
// yes stands half of this to either side, at -130 and 130, and so keeps the same gap.
constexpr double buttons_apart = 260;

// The main view.
constexpr Rect unique_code_label = Rect::centred(0, -180, 760, 44);
constexpr Rect own_code_box = Rect::centred(0, -110, 340, 80);
constexpr Rect entry_label = Rect::centred(0, -20, 760, 44);
constexpr Vec2 entry_offset{0, 60};
constexpr double entry_width = 440;

// The share view.
constexpr double share_y = -30;
constexpr double share_pitch = 180;
constexpr double share_label_y = 60;

// A message, one line under the other.
constexpr double message_top = -175;
constexpr double message_pitch = 52;
constexpr double message_width = 780;
constexpr double question_gap = 24;

// The reward view.
constexpr Rect your_friend_label = Rect::centred(0, -192, 760, 48);
constexpr Vec2 tile_offset{0, -48};
constexpr double tile_scale = 1.9;
constexpr Rect friend_name_area = Rect::centred(0, 86, 600, 44);
constexpr Rect add_your_label = Rect::centred(0, 134, 780, 44);

struct ShareChannel {
    int action;
    int icon;
    const char* label;
};

/// What a desktop can do: post from a web page, or copy the message for an e-mail or a text message.
constexpr ShareChannel channels[] = {{gui_friend_code::twitter, social_icon::twitter, "share_post"},
                                     {gui_friend_code::email, social_icon::email, "share_email"},
                                     {gui_friend_code::sms, social_icon::sms, "share_sms"}};

// Centres the row of channels on 0 whatever their number, by measuring each index from half the
// last one. Three channels stand at -180, 0 and 180. Dividing by 2.0 keeps the half for an even
// number, so four would begin at -270.
double channel_x(std::size_t index)
{
    return (static_cast<double>(index) - (std::size(channels) - 1) / 2.0) * share_pitch;
}

} // namespace

// Makes a wide button that reports to run_action and records it in view_buttons. The callers here
// ignore the returned reference, so that list is the window's handle on the button.
Ref<btn_parent> gui_friend_code::add_button(Vec2 offset, int action, const std::string& label, int frame)
{
    const auto button = createButtonTargeted(
        x + offset.x, y + offset.y, elements_layer(), {this, run_action},
        {.action = action, .text = label, .sprite = spr::button, .frame = frame, .size = wide_button});
    view_buttons.push_back(button);
    return button;
}

void gui_friend_code::build_widgets()
{
    // A closed window gets no new widgets, and back_allowed stays as it was.
    if (closed) return;
    back_allowed = true;
    // Unlike the view's own buttons, this one is kept from view to view and made only when it is
    // missing. The added and reward views go without it and offer the rewards button instead.
    if (!btn_close && ui_action_id != added && ui_action_id != reward_view)
        btn_close = createButtonTargeted<btn_game_gui_close>(x + close_offset.x, y + close_offset.y, elements_layer(),
                                                             {this, run_action}, {.action = close});
    // Emptying the field along with the destruction lets the test above make a new button for the
    // next view that needs one.
    if (ui_action_id == added || ui_action_id == reward_view) destroy_instance(std::exchange(btn_close, {}));
    const Vec2 left{-buttons_apart, buttons_y};
    const Vec2 middle{0, buttons_y};
    const Vec2 right{buttons_apart, buttons_y};
    switch (ui_action_id) {
    case main_view:
        box = create<tb_player_name>(x + entry_offset.x, y + entry_offset.y, elements_layer());
        box->placeholder = localizedString("enter_friend_code");
        box->inset_w = entry_width;
        add_button(left, share, localizedString("share"), tone::purple);
        add_button(middle, copy, localizedString("friend_code_copy"), tone::blue);
        add_button(right, confirm, localizedString("confirm"), tone::green);
        return;
    case share_view:
        for (std::size_t index = 0; index < std::size(channels); ++index) {
            const auto button = createButtonTargeted<btn_icon_center>(x + channel_x(index), y + share_y,
                                                                      elements_layer(), {this, run_action},
                                                                      {.action = channels[index].action,
                                                                       .sprite = spr::button_round,
                                                                       .frame = tone::blue,
                                                                       .icon = spr::social_icon});
            // The options name the sheet of icons; the picture from that sheet is chosen here, on
            // the finished button.
            button->icon_subimg = channels[index].icon;
            view_buttons.push_back(button);
        }
        add_button(middle, back, localizedString("back"), tone::white);
        return;
    case confirm_request:
        add_button({-buttons_apart / 2, buttons_y}, back, localizedString("no"), tone::red);
        add_button({buttons_apart / 2, buttons_y}, yes, localizedString("yes"), tone::green);
        return;
    // These four outcomes differ only in the text drawn for them, so they share one button, which
    // leads back.
    case not_found:
    case already_rewarded:
    case not_added:
    case own_code: add_button(middle, back, localizedString("back"), tone::white); return;
    case added: add_button(middle, rewards, localizedString("rewards"), tone::yellow); return;
    case reward_view:
        // friend_id has to be known before this view is built, because the tile is given it once,
        // here. The tile reports no event to the window, as its event is noone.
        tile = createButtonParented<btn_person>(x + tile_offset.x, y + tile_offset.y, elements_layer(), {this, noone});
        tile->iUID = friend_id;
        tile->in_popup = true;
        scp_change_button_parent_scale(*tile, tile_scale, tile_scale);
        // The lambda holds its own reference to the tile and tests it, since the view may change
        // and the tile be gone before the 0.2 seconds are over.
        after(0.2s, [tile = tile] {
            if (tile) tile->can_click = false;
        });
        add_button(middle, rewards, localizedString("rewards"), tone::yellow);
        return;
    }
}

// Fixes the message from the name and the code held at the time of the call, so s_friend_name and
// s_input_code must be set first. A later change to either shows only after another call.
void gui_friend_code::lay_out(const std::string& key)
{
    message = code_message_pieces(localizedString(key), s_friend_name, s_input_code);
}

// Gives each piece a line of its own, the picked-out name or code included: from a top of -175 the
// first three are centred on -175, -123 and -71. The pieces are drawn as literal text, having been
// localised in lay_out.
void gui_friend_code::draw_message(double top) const
{
    for (std::size_t line = 0; line < message.size(); ++line) {
        const MessagePiece& piece = message[line];
        const Rect area = Rect::centred(0, top + message_pitch * static_cast<double>(line), message_width, 48);
        draw_label(area, piece.text,
                   {.font = piece.picked_out ? Font::interface : Font::reading,
                    .size = piece.picked_out ? 38.0 : 30.0,
                    .colour = piece.picked_out ? colour::purple : colour::ink,
                    .alpha = texts_in,
                    .max_width = message_width,
                    .literal = true});
    }
}

void gui_friend_code::on_draw_interface()
{
    // Being closed does not end the drawing by itself: the window is painted until openness has
    // come down to 0.
    if (closed && openness == 0) return;
    draw_backdrop();
    // The areas below are centred on 0 and rely on this placement, which holds for as long as the
    // object lives. The backdrop is drawn before it.
    const Placed local(placement());
    draw_nine_slice(spr::panel, panel_area);
    draw_title_ribbon(title_area, localizedString(draw_id == share_view ? "share" : "friend_code"), tone::purple);
    const TextStyle plain{.font = Font::reading, .size = 30, .alpha = texts_in, .max_width = message_width};
    switch (draw_id) {
    case main_view: {
        draw_label(unique_code_label, localizedString("friend_code_unique_code"), plain);
        draw_nine_slice(spr::inset, own_code_box);
        // Read afresh at each draw, so the dots give way to the code as soon as there is one,
        // without a call to say so.
        const std::string own = code();
        draw_label(own_code_box.grown(-8), own.empty() ? "..." : own,
                   {.size = 44, .colour = colour::purple, .alpha = texts_in, .literal = true});
        draw_label(entry_label, localizedString("friend_code_tb_title"), plain);
        return;
    }
    case share_view:
        for (std::size_t index = 0; index < std::size(channels); ++index)
            draw_label(Rect::centred(channel_x(index), share_y + share_label_y, 160, 36),
                       localizedString(channels[index].label), {.size = 24, .alpha = texts_in, .max_width = 160});
        return;
    case confirm_request:
        // The question follows the message, however long it is: after three pieces it is centred
        // on -175 + 156 + 24 = 5.
        draw_message(message_top);
        draw_label(Rect::centred(0, message_top + message_pitch * static_cast<double>(message.size()) + question_gap,
                                 message_width, 48),
                   localizedString("friend_code_sure"), {.size = 34, .alpha = texts_in});
        return;
    // The block of lines is centred on -40: one piece stands at -40 itself, three at -92, -40 and
    // 12. The size becomes a double before 1 is taken off, so an empty message cannot wrap round
    // to a huge number.
    case not_found:
    case already_rewarded:
    case added:
    case not_added:
        // A short message stands in the middle of the panel, over the button.
        return draw_message(-40 - message_pitch * (static_cast<double>(message.size()) - 1) / 2);
    case own_code:
        draw_paragraph(Rect::centred(0, -40, message_width, 200), localizedString("friend_code_cant_use_own"),
                       {.font = Font::reading, .size = 32, .alpha = texts_in, .wrap_width = message_width});
        return;
    case reward_view: {
        draw_label(your_friend_label, localizedString("friend_code_your_friend"), {.size = 34, .alpha = texts_in});
        // Looked up at each draw, so the name's place stays empty until the cache has the player
        // and fills by itself afterwards.
        const player_cache_entry* entry = scp_get_player_cache_nr(friend_id);
        if (entry)
            draw_label(friend_name_area, entry->sChatName,
                       {.size = 36, .colour = colour::purple, .alpha = texts_in, .literal = true});
        draw_label(add_your_label, localizedString("friend_code_add_your"), plain);
        return;
    }
    }
}

} // namespace wb
