/*
 * Offers random towns of other players to visit, up to five at a time. Once the window is open,
 * build adds the buttons and ask_for_towns fetches a list of ids; lay_out_rows hands them to the
 * player cache and, a second later, creates the rows, each of which fills itself from that cache.
 * The flags awaits_answer and refresh_locked keep a refresh from starting before the previous one
 * is done. A tap on a row takes the window away through dismiss_for_visit, not close_window, and
 * then starts the visit.
 */
#include "screens/social/friends/gui_explore.hpp"

#include "art/kit.hpp"
#include "art/social.hpp"
#include "core/audio.hpp"
#include "core/numbers.hpp"
#include "core/text.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "player/avatars.hpp"
#include "player/player_cache.hpp"
#include "runtime/draw.hpp"
#include "server/http/requests.hpp"
#include "server/replies/player_replies.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/fwd.hpp"
#include "town/interaction/gui_context_box.hpp"
#include "town/interaction/hud/gui_playername.hpp"
#include "town/screens_above.hpp"
#include "town/town_scene.hpp"
#include "ui/buttons/close_buttons.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/dialogs/dialog_guard.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

namespace wb {

namespace {
const plays<gui_explore> plays_explore_screen{explore_screen};
const plays<gui_explore> plays_row_yields_to_explore{row_holding_screens};
} // namespace
namespace {

// The panel is 640 high, so its lower edge starts at -400 + 320 = -80, above y = 0.
constexpr Vec2 closed_place{screen_centre.x, -400};
constexpr Frames opening_delay{11};
constexpr Seconds refresh_lock_time = 1s;
constexpr Seconds rows_delay = 1s;
// Far more than the five rows shown: the whole list goes to the player cache, and the first ids
// become rows.
constexpr int towns_asked = 50;

// Round the window's centre.
constexpr Rect panel_area = Rect::centred(0, 0, 720, 640);
constexpr Rect title_area = Rect::centred(0, -300, 380, 72);
constexpr Vec2 close_offset{340, -296};
// With row_spacing 95 the rows lie at -200, -105, -10, 85 and 180. The bed under the last one is
// 92 high and ends at 226, just above the refresh button, whose top is at 262 - 35 = 227.
constexpr double first_row = -200;
constexpr Vec2 row_size{640, 84};
constexpr Vec2 refresh_offset{0, 262};
constexpr Vec2 refresh_size{300, 70};

// Round a tile's centre.
constexpr Vec2 picture_offset{-268, 0};
constexpr double picture_size = 66;
constexpr Vec2 level_offset{-236, 26};
// The mayor's name over her town's, each in a box of its own that holds the marks over and under its line: in one box
// the two overlapped wherever a script stacks its letters as high as Burmese does.
constexpr Rect mayor_area{-220, -36, 300, 38};
// Starts at -36 + 38 = 2, where the mayor's box ends, so the two touch without overlapping.
constexpr Rect hometown_area{-220, 2, 300, 30};
constexpr Rect visit_area = Rect::centred(220, 0, 170, 56);

/// The towns of a list, which servers send as a JSON array or as ids joined by ",".
std::vector<UserId> ids_in(std::string_view list)
{
    // Both forms give the same result: ["12","0","34"] and 12,0,34 each yield 12 and 34, since ids
    // that are not above 0 are dropped. Order and duplicates are kept.
    std::vector<UserId> ids;
    for (const std::string& piece : split_pieces(list, "[],\" "))
        if (const std::int64_t id = zero_or_int64(piece); id > 0) ids.push_back(id);
    return ids;
}

} // namespace

void btn_explore_visit::on_create()
{
    Super::on_create();
    width = row_size.x;
    height = row_size.y;
    set_face(spr::panel, 0, row_size);
    do_pulse = false;
    cr_mode = Entrance::from_right;
    // lay_out_rows sets iUID only after the row is created, so the first fill waits a frame.
    event_after(Frames{1}, fill);
}

void btn_explore_visit::on_user_event(int event)
{
    if (event != fill) return Super::on_user_event(event);
    // Whether the mayor came or not, the row looks for her again.
    const auto look_again = [this](const std::optional<PlayerCacheAnswer>& /*answer*/) { user_event(fill); };
    const player_cache_entry* const entry =
        scp_get_player_cache(iUID, on_answer<PlayerCacheAnswer>(self(), look_again));
    // Not cached yet: the row keeps its default texts, and the callback raises fill again once the
    // answer is in.
    if (!entry) return;
    sUserName = entry->sUserName;
    sChatName = entry->sChatName;
    iLevel = entry->iLevel;
    loaded = true;
}

void btn_explore_visit::on_dispatch()
{
    // gui_explore is a modal itself, so a modal on screen blocks the tap only when that window is
    // not there.
    if (modal_is_showing() && !exists<gui_explore>()) return;
    if (dialog_is_open()) return;
    fxPlay(snd::click);
    if (const auto window = first<gui_explore>()) window->dismiss_for_visit();
    // The name panel is given the mayor, town and level before visit_town starts the visit.
    if (const auto panel = first<gui_playername>()) {
        panel->sVisitingUserName = sUserName;
        panel->sVisitingChatName = sChatName;
        panel->iVisitingLevel = iLevel;
    }
    if (iUID != 0) visit_town(iUID);
    perform_event<gui_context_box>(context_box_event::remove_row);
}

void btn_explore_visit::draw_content() const
{
    draw_face();
    const player_cache_entry* const entry = scp_get_player_cache_nr(iUID);
    if (entry) draw_avatar(*entry, picture_offset, picture_size);
    draw_sprite(spr::icon_star, level_offset.x, level_offset.y, {.scale = 0.26});
    draw_text(level_offset.x, level_offset.y + 1, string_thousands(iLevel),
              {.size = iLevel > 99 ? 16.0 : 18.0, .colour = colour::white, .outline = 2});
    draw_label(mayor_area, sChatName, {.size = 30, .halign = HAlign::left});
    draw_label(hometown_area, sUserName, {.size = 22, .colour = colour::faded_ink, .halign = HAlign::left});
    // The green button is only painted; the whole row takes the tap.
    draw_nine_slice(spr::button, visit_area, {.frame = tone::green});
    draw_label(visit_area.grown(-8), localizedString("visit_town"),
               {.size = 26, .colour = colour::white, .max_width = visit_area.width - 20, .outline = 3});
}

void gui_explore::on_create()
{
    Super::on_create();
    set_transition({.closed_at = closed_place, .open_at = position(), .ease = Ease::in_out_sine});
    // Offline, the window goes before its opening is scheduled, so no request is made.
    if (!is_online()) {
        scpGetUserConfirm({.title = "error_short", .body = "no_net", .isAcknowledge = true});
        destroy();
        return;
    }
    after(opening_delay, [this] { open_window(); });
}

void gui_explore::on_destroy()
{
    remove_tiles();
    Super::on_destroy();
}

void gui_explore::on_user_event(int event)
{
    switch (event) {
    case open_or_close:
        // This event only ever closes here; the opening is scheduled by on_create.
        if (!closed) close_window();
        return;
    case build_controls: return build();
    case dismiss_tiles: return remove_tiles();
    case refresh:
        // awaits_answer holds from the press until lay_out_rows, and refresh_locked for a second
        // after that.
        if (awaits_answer || refresh_locked) return;
        awaits_answer = true;
        after(Frames{4}, [this] { ask_for_towns(); });
        return;
    }
}

void gui_explore::on_key_release(Key key)
{
    if (key == Key::back && takes_back_key(*this)) close_window();
}

void gui_explore::on_opening()
{
    Analytics_SendEvent("ShowExplore", as_screen_view);
    Analytics_SendEvent("ExploreMenuOpen");
    perform_event<gui_context_box>(context_box_event::remove_row);
}

void gui_explore::on_opened()
{
    build();
}

void gui_explore::build()
{
    tween(title_alpha).from(0).to(1).over(0.5s);
    widgets.add(createButtonTargeted<btn_game_gui_close>(x + close_offset.x, y + close_offset.y, elements_layer(),
                                                         {this, open_or_close}));
    widgets.add(createButtonTargeted(x + refresh_offset.x, y + refresh_offset.y, elements_layer(), {this, refresh},
                                     {.text = localizedString("findcity1"),
                                      .sprite = spr::button,
                                      .frame = tone::blue,
                                      .size = refresh_size,
                                      .icon = spr::glyph_again}));
    if (towns.empty()) {
        // This request does not come through the refresh event, so the flag is set by hand;
        // without it a press on refresh could send a second request.
        awaits_answer = true;
        ask_for_towns();
    } else {
        lay_out_rows();
    }
}

/// A list that did not come lays out the towns of the last one that did.
void gui_explore::ask_for_towns()
{
    const auto take_answer = [this](const std::optional<CitiesAnswer>& answer) {
        // When the very first answer fails, towns is still empty and lay_out_rows ends up showing
        // the line for no towns.
        if (answer) towns = answer->dList;
        lay_out_rows();
    };
    scp_http_request(
        on_answer<CitiesAnswer>(self(), take_answer), "getRandomCities.php",
        {{"id", std::to_string(the<_player>().iUID)}, {"n", std::to_string(towns_asked)}, {"e", "1"}, {"r", "1"}});
}

void gui_explore::lay_out_rows()
{
    remove_tiles();
    // Cleared before the check for a closed window, so an answer that arrives late still ends the
    // wait, though it makes no rows.
    awaits_answer = false;
    if (closed) return;
    const std::vector<UserId> ids = ids_in(towns);
    no_towns = ids.empty();
    if (!ids.empty()) {
        // Asking for all the ids at once gives the cache a second to fill before the rows look up
        // their own players.
        scp_get_player_cache(ids);
        // The ids are captured by copy because the local list is gone when the timer fires. A list
        // of three ids gives three rows.
        after(rows_delay, [this, ids] {
            for (int row = 0; row < std::min<int>(rows_per_page, std::ssize(ids)); ++row) {
                const auto tile = createButtonParented<btn_explore_visit>(x, y + first_row + row_spacing * row,
                                                                          elements_layer(), {this, noone});
                tile->iUID = ids[row];
                tiles.push_back(tile);
            }
        });
    }
    // The first layout is the window filling itself, not a refresh, so only later ones are counted
    // as such.
    if (!std::exchange(first_fill, false)) Analytics_SendEvent("ExploreRefreshList");
    ++fill_count;
    // The lock lasts as long as rows_delay. A refresh that started sooner could clear the tiles
    // before the delayed rows exist, and two sets would then stand on top of each other.
    refresh_locked = true;
    after(refresh_lock_time, [this] { refresh_locked = false; });
}

void gui_explore::remove_tiles()
{
    // The list is emptied before the rows are told to go, so the further call from on_destroy
    // finds none of them.
    for (const auto& tile : std::exchange(tiles, {})) perform_event(Target(tile), btn_parent::dismiss);
}

void gui_explore::dismiss_for_visit()
{
    Analytics_SendEvent("ExploreMenuExit");
    Analytics_SendEvent("ShowCity", as_screen_view);
    // The rows are destroyed outright instead of being sent the dismiss event that remove_tiles
    // uses.
    for (const auto& tile : std::exchange(tiles, {})) destroy_instance(tile);
    destroy();
}

void gui_explore::on_closing()
{
    Analytics_SendEvent("ExploreMenuExit");
    tween(title_alpha).to(0).over(0.3s);
    remove_tiles();
    restore_context_row();
    Analytics_SendEvent("ShowCity", as_screen_view);
}

void gui_explore::on_draw_interface()
{
    draw_backdrop();
    const Placed local(placement());
    draw_nine_slice(spr::panel, panel_area);
    draw_title_ribbon(title_area, localizedString("findcity"), tone::purple);
    if (no_towns) {
        // As the social hub's empty lists do: a picture over the line, rather than a line alone in a bare panel.
        draw_sprite(spr::social_icon, 0, -60, {.frame = social_icon::visit, .scale = 1.3});
        draw_paragraph(Rect::centred(0, 70, row_size.x - 40, 80), localizedString("nobody_to_explore"),
                       {.size = 30, .colour = colour::faded_ink});
        return;
    }
    // All five beds are painted whether or not a row stands on them, so they also show while an
    // answer is awaited or when fewer than five towns came.
    for (int row = 0; row < rows_per_page; ++row)
        draw_rounded_rectangle(Rect::centred(0, first_row + row_spacing * row, row_size.x + 12, row_size.y + 8), 24,
                               colour::sand, 0.6);
}

} // namespace wb
