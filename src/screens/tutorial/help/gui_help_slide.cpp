/*
 * Shows a two-page list of features and opens an explanation for the one that is tapped. Opening
 * creates the page buttons, and from then until closing each step turns a released pointer into an
 * item number through item_at. That number goes first to the hidden tap sequence and then, less
 * one, to a new gui_help_detail, which reads its texts and icon from the same help_items table.
 * While an explanation exists, the list takes no taps, page turns or back events.
 */
#include "screens/tutorial/help/gui_help_slide.hpp"

#include "art/kit.hpp"
#include "art/town_interaction.hpp"
#include "core/audio.hpp"
#include "data/localisation/localisation.hpp"
#include "runtime/draw.hpp"
#include "runtime/input.hpp"
#include "screens/debug/tap_sequences.hpp"
#include "screens/settings/prompt_actions.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/interaction/_room_view_controller.hpp"
#include "ui/buttons/close_buttons.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

namespace wb {

// The position in this table carries meaning: pages are cut from it by index, and the number given
// to the tap sequences is the index plus one. Moving an entry changes both its place on the screen
// and the sequences that reach it.
const std::array<HelpItem, 12> help_items{{
    {"text_upgrade", "text_upgrade1", &spr::ctx_upgrade, tone::green},
    {"text_move", "text_move1", &spr::ctx_move, tone::yellow},
    {"text_speedup", "text_speedup1", &spr::icon_boost, tone::purple},
    {"text_info", "text_info1", &spr::glyph_info, tone::blue},
    {"text_build", "text_build1", &spr::icon_build, tone::yellow},
    {"text_games", "text_games1", &spr::icon_book, tone::green},
    {"text_clean", "text_clean1", &spr::ctx_sponge, tone::blue},
    {"text_fruit", "text_fruit1", &spr::ctx_fruit, tone::blue},
    {"text_paintother", "text_paintother1", &spr::ctx_crayon, tone::yellow},
    {"text_graf", "text_graf1", &spr::ctx_broom, tone::green},
    {"text_paint", "text_paint1", &spr::ctx_palette, tone::purple},
    {"text_buy", "text_buy1", &spr::icon_cash, tone::green},
}};

namespace {

constexpr int max_page = 2;
constexpr Vec2 off_screen{-512, screen_centre.y};
constexpr Vec2 settings_place{screen_centre.x, screen_centre.y + 56};

// Round the list's centre.
constexpr double first_row = -143;
// Four rows stand at -143, -51, 41 and 133 from the centre, inside a card that runs from -186 to
// 186. The two rows of the second page use the upper two places.
constexpr double row_pitch = 92;
constexpr double tap_height = 32;
constexpr double left_icon = -370;
constexpr double right_icon = 64;
constexpr double left_name = left_icon + 86;
constexpr double right_name = right_icon + 96;
// The left column takes taps from -386 to 0 and the right one from 48 to 370, so the strip between
// them belongs to no item.
constexpr double left_tap_from = left_icon - 16, left_tap_to = 0;
constexpr double right_tap_from = right_icon - 16, right_tap_to = 370;
constexpr double page_button_offset = 550;
constexpr Vec2 close_offset{440, -190};
// As much room above the first row's icons as below the last row's, whose foot is the card's lip: between the
// caption above and the buttons below in the settings.
constexpr Rect card_area = Rect::centred(0, 0, 880, 372);
constexpr double button_scale = 0.66;
constexpr double icon_scale = 0.38;

constexpr TextStyle name_style{
    .size = 30, .colour = colour::white, .halign = HAlign::left, .max_width = 260, .outline = 3};

/// The items of a page: its first item's index and how many rows each column has.
struct PageItems {
    int first;
    int rows;
};

// Page 1 holds indices 0 to 7 in two columns of four, page 2 holds 8 to 11 in two columns of two.
// More items need a change here as well as in max_page.
constexpr PageItems page_items(int page)
{
    return page == 1 ? PageItems{0, 4} : PageItems{8, 2};
}

// The scale multiplies the button, the icon and the icon's small lift alike, so the list and the
// enlarged detail keep the same proportions.
void draw_item_icon(const HelpItem& item, Vec2 centre, double scale = 1)
{
    draw_sprite(spr::button_round, centre.x, centre.y, {.frame = item.tone, .scale = button_scale * scale});
    draw_sprite(*item.icon, centre.x, centre.y - 3 * scale, {.scale = icon_scale * scale});
}

// The detail. Its icon, name and explanation stand as one block in the middle of the card, so that a short
// explanation leaves no empty half under it; the card is as large as the longest explanation needs.
constexpr Rect detail_panel = Rect::centred(0, 0, 800, 600);
constexpr double detail_icon_scale = 2.4;
constexpr double detail_name_height = 56;
constexpr double detail_gap = 26;
constexpr double detail_text_width = 660;
constexpr double detail_text_most = 280; ///< A longer explanation shrinks to this height.
constexpr TextStyle detail_style{.size = 38, .wrap_width = detail_text_width};
constexpr Vec2 detail_close{400, -280};
constexpr double detail_ray_scale = 0.75;
constexpr double detail_ray_margin = 12; ///< The rays' ends keep this far inside the card's edge.

} // namespace

// Items run down the left column first and then down the right. On page 1 a point at (100, 41)
// from the centre lies in column 1, row 2, which gives 0 + 1 * 4 + 2 + 1 = 7, the entry at index
// 6.
int gui_help_slide::item_at(Vec2 point) const
{
    const Vec2 local = point - position();
    const PageItems page = page_items(cur_page);
    for (const auto& [from, to, column] :
         {std::tuple{left_tap_from, left_tap_to, 0}, std::tuple{right_tap_from, right_tap_to, 1}}) {
        if (local.x < from || local.x > to) continue;
        for (int row = 0; row < page.rows; ++row) {
            // Only 16 units above and below a row's centre count, so with rows 92 apart a tap
            // between two of them finds nothing.
            if (std::abs(local.y - (first_row + row * row_pitch)) <= tap_height / 2)
                return page.first + column * page.rows + row + 1;
        }
    }
    return 0;
}

void gui_help_slide::on_create()
{
    Super::on_create();
    set_transition({.closed_at = position(), .open_at = screen_centre});
    Analytics_SendEvent("ShowHelp", as_screen_view);
    caption = localizedString("help_slide");
}

Rect gui_help_slide::card_box() const
{
    return {x + card_area.x, y + card_area.y, card_area.width, card_area.height};
}

// Replaces the transition set at creation. The present position becomes the closed one, so this
// has to be called while the slide still stands where it should return to, not once it has opened.
void gui_help_slide::host_in_settings()
{
    in_settings = true;
    set_transition({.closed_at = position(), .open_at = settings_place});
}

void gui_help_slide::on_destroy()
{
    Super::on_destroy();
    // An explanation is a window of its own and would otherwise stay on the screen without its
    // list.
    destroy_all<gui_help_detail>();
}

void gui_help_slide::on_user_event(int event)
{
    switch (event) {
    case open_or_close: return toggle_window();
    case turn_page:
        // Action 0 steps back and the other action steps forward. The clamp keeps the page within
        // 1 and 2, so page_items and the table index stay in range even if a hidden button's event
        // arrives.
        if (!exists<gui_help_detail>()) show_page(std::clamp(cur_page + (action_id == 0 ? -1 : 1), 1, max_page));
        return;
    case back:
        if (exists<gui_help_detail>()) return;
        // Standing alone, the list closes and then asks for the settings. Inside them it only
        // closes.
        close_window();
        if (!in_settings) scp_delayed_context(context_action::settings);
        return;
    }
}

void gui_help_slide::on_key_release(Key key)
{
    if (key == Key::back && !closed && !in_settings) user_event(back);
}

// The buttons are placed from the window's position at this moment, so they are made here and not
// at creation, when the slide still stands at its closed place.
void gui_help_slide::on_opened()
{
    tween(items_alpha).to(1).over(open_time / 2);
    can_key = true;
    for (const int direction : {0, 1}) {
        const double side = direction == 0 ? -1 : 1;
        auto button =
            widgets.add(createButtonTargeted(x + side * page_button_offset, y, elements_layer(), {this, turn_page},
                                             {.action = direction,
                                              .sprite = spr::button_round,
                                              .frame = tone::yellow,
                                              .icon = direction == 0 ? spr::glyph_left : spr::glyph_right}));
        (direction == 0 ? previous_page : next_page) = button;
    }
    if (!in_settings)
        widgets.add(createButtonTargeted<btn_game_gui_close>(x + close_offset.x, y + close_offset.y, elements_layer(),
                                                             {this, back}));
    // This has to follow the creation of both buttons, because it hides the one that leads nowhere
    // from the current page.
    show_page(cur_page);
    // Paired with the unlock in on_closing; a new way to close the window has to pass through
    // there, or the room view stays locked.
    perform_event<_room_view_controller>(_room_view_controller::lock);
}

void gui_help_slide::on_closing()
{
    // Clearing this at the start of the closing stops on_step from opening an explanation while
    // the list fades.
    can_key = false;
    tween(items_alpha).to(0).over(open_time / 2);
    perform_event<_room_view_controller>(_room_view_controller::unlock);
}

void gui_help_slide::show_page(int page)
{
    cur_page = page;
    for (const auto& [button, shown] : {std::pair{previous_page, page > 1}, std::pair{next_page, page < max_page}}) {
        // The references are empty until on_opened has filled them, and a page may be set before
        // that.
        if (!button) continue;
        button->visible = shown;
        button->can_click = shown;
    }
}

void gui_help_slide::on_step()
{
    if (!can_key || exists<gui_help_detail>() || !pointer().released) return;
    const int item = item_at(pointer().in(View::interface));
    if (item == 0) return;
    // The same tap counts for the hidden sequence and opens the explanation, so entering a
    // sequence means closing each explanation before the next tap.
    hear_tap(item);
    // The list may sit low in the settings window; the explanation stands whole on the screen.
    auto detail = create<gui_help_detail>(Vec2{x, screen_centre.y}, depth - 3);
    // The index has to be set before the window opens, since its default of 0 would show the first
    // item.
    detail->item_index = item - 1;
    detail->user_event(open_or_close);
    fxPlay(snd::click);
}

// Each tap extends the entry, and the whole entry is checked again. An ignored entry is dropped at
// once, a wrong one after a pause, and one that is neither is kept and may be answered with a
// greeting.
void gui_help_slide::hear_tap(int item)
{
    entered_sequence.push_back(item);
    const int tap = ++taps_heard;
    const TapSequence sequence = check_tap_sequence(entered_sequence);
    if (sequence == TapSequence::ignored) return entered_sequence.clear();
    if (sequence == TapSequence::wrong) {
        // A tap within the second still adds to the wrong entry, which goes a second after the last tap.
        after(1s, [this, tap] {
            if (taps_heard == tap) entered_sequence.clear();
        });
        return;
    }
    // An empty answer leaves the caption and the greeted mark as they were.
    if (std::string greeting = answer_tap_sequence(sequence); !greeting.empty()) {
        caption = std::move(greeting);
        greeted = true;
    }
}

void gui_help_slide::on_draw_interface()
{
    if (items_alpha <= 0) return;
    const Placed local({x, y, 1, 1, 0, items_alpha});
    draw_nine_slice(spr::card, card_area, {.frame = tone::blue});
    const PageItems page = page_items(cur_page);
    for (int column = 0; column < 2; ++column) {
        for (int row = 0; row < page.rows; ++row) {
            // This is the index from item_at without its final plus one. The two have to change
            // together, or a tap would open a different item from the one drawn under it.
            const HelpItem& item = help_items[page.first + column * page.rows + row];
            const double row_y = first_row + row * row_pitch;
            draw_item_icon(item, {column == 0 ? left_icon : right_icon, row_y});
            draw_text(column == 0 ? left_name : right_name, row_y, localizedString(item.name), name_style);
        }
    }
}

void gui_help_detail::on_create()
{
    Super::on_create();
    set_transition({.grow = true, .ease = Ease::out_back});
}

void gui_help_detail::on_user_event(int event)
{
    if (event == open_or_close) toggle_window();
}

void gui_help_detail::on_key_release(Key key)
{
    if (key == Key::back && !closed) close_window();
}

void gui_help_detail::on_opened()
{
    widgets.add(createButtonTargeted<btn_game_gui_close>(x + detail_close.x, y + detail_close.y, elements_layer(),
                                                         {this, open_or_close}));
}

// Coordinates are relative to the card's centre. For an icon 200 high and a text 100 high the
// block measures 200 + 26 + 56 + 26 + 100 = 408, so it starts at -204, the icon's centre lies at
// -104, the name at 50, and the text runs from 104 to 204.
gui_help_detail::Layout gui_help_detail::layout() const
{
    // The checked access throws for an index outside the table instead of reading past it.
    const std::string text = localizedString(help_items.at(item_index).detail);
    const double icon_height = spr::button_round.height * button_scale * detail_icon_scale;
    const double text_height = std::min(measure_text(text, detail_style).y, detail_text_most);
    const double top = -(icon_height + detail_gap + detail_name_height + detail_gap + text_height) / 2;
    Layout layout;
    layout.icon = {0, top + icon_height / 2};
    layout.name_row = top + icon_height + detail_gap + detail_name_height / 2;
    layout.text_area = {-detail_text_width / 2, layout.name_row + detail_name_height / 2 + detail_gap,
                        detail_text_width, text_height};
    // A long explanation lifts the icon towards the card's top: the rays shrink to fade out on the card, where they
    // had been cut straight along its edge.
    const double room = layout.icon.y - (detail_panel.y + detail_ray_margin);
    // Half the sprite's width is the rays' radius at scale 1. With the icon at -104 the room is
    // -104 + 300 - 12 = 184, and the scale is whichever is smaller, the usual 0.75 or the one that
    // makes the radius 184.
    layout.ray_scale = std::min(detail_ray_scale, room / (spr::sunray.width / 2.0));
    return layout;
}

Rect gui_help_detail::panel_box() const
{
    return {x + detail_panel.x, y + detail_panel.y, detail_panel.width, detail_panel.height};
}

Rect gui_help_detail::rays_box() const
{
    // Both this box and the drawing take their numbers from layout, so the reported rays match the
    // drawn ones for the item on show.
    const Layout at = layout();
    const double radius = spr::sunray.width / 2.0 * at.ray_scale;
    return Rect::centred(x + at.icon.x, y + at.icon.y, 2 * radius, 2 * radius);
}

void gui_help_detail::on_draw_interface()
{
    draw_backdrop();
    const HelpItem& item = help_items.at(item_index);
    const Placed local(placement());
    draw_nine_slice(spr::panel, detail_panel);
    const Layout at = layout();
    draw_sunray(at.icon, at.ray_scale);
    draw_item_icon(item, at.icon, detail_icon_scale);
    draw_text(0, at.name_row, localizedString(item.name), {.size = 46, .colour = colour::blue, .max_width = 700});
    draw_paragraph(at.text_area, localizedString(item.detail), detail_style);
}

} // namespace wb
