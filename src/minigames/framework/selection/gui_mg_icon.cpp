/*
 * Runs one tile of the game selection screen, from its data to its taps. `show` fills it from a
 * `GameTile` and ties it to the screen; until then it neither scrolls nor takes taps. A tap is a
 * press and a release on the tile with little travel between, held together by `pressed_at`;
 * `take_tap` then stores the choice in the screen and raises one of its user events. Drawing and
 * hit tests share the same offsets from the tile's centre, so a badge and its touch area move
 * together.
 */
#include "minigames/framework/selection/gui_mg_icon.hpp"

#include "accounts/account_record.hpp"
#include "accounts/registry.hpp"
#include "art/kit.hpp"
#include "art/minigames.hpp"
#include "core/audio.hpp"
#include "data/config.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/framework/catalogue.hpp"
#include "minigames/framework/progress/cefr.hpp"
#include "minigames/framework/progress/unlocks.hpp"
#include "minigames/framework/selection/gui_mg_select.hpp"
#include "runtime/draw_text.hpp"
#include "runtime/input.hpp"
#include "screens/social/fwd.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/dialogs/dialog_guard.hpp"
#include "ui/drawing/panels.hpp"

#include <fmt/format.h>

namespace wb {

namespace {

// Round the tile's centre.
constexpr Rect tile_area = Rect::centred(0, 0, 286, 326);
constexpr Rect picture_area = Rect::centred(0, -72, 256, 156);
constexpr double name_y = 32;
constexpr double medals_y = 78;
constexpr double medal_step = 58;
constexpr Rect level_bar{-56, 111, 180, 24};
constexpr Vec2 rank_at{-116, -138};
constexpr Vec2 badge_at{114, -138};

// Taps within these distances of the badge centres count as taps on the badges; the rest of the
// tile starts the game.
constexpr double rank_reach = 30;
constexpr double badge_reach = 26;
constexpr double most_tap_travel = 15;
constexpr Vec2 hand_offset{70, -70};
constexpr int hint_layout = 11;

// Indexed by level less one; the sixth repeats the first's green. Should `highest_cefr_level` grow
// without a tone added here, the new entries would silently be 0.
constexpr int level_tones[highest_cefr_level] = {tone::green,  tone::blue, tone::yellow,
                                                 tone::purple, tone::red,  tone::green};

} // namespace

bool tiles_are_covered()
{
    // Asked both at the press and at the release, so a window that opens in between cancels the
    // tap.
    return dialog_is_open() || exists<gui_leader_board>() || level_up_popup.exists();
}

void gui_mg_icon::on_create()
{
    // The tile must already stand at its unscrolled place when it is created, because each step
    // works out `y` from this value.
    ystart = y;
    hit_size = {tile_area.width, tile_area.height};
    tween_scale().from(0.6).to(1).over(0.25s).ease(Ease::out_back);
    tween(image_alpha).from(0).to(1).over(0.15s);
}

void gui_mg_icon::show(const GameTile& game, Ref<gui_mg_select> screen)
{
    // Assigns only the `GameTile` part of this object; the tile's own fields, such as its position
    // and tweens, stay as they are.
    static_cast<GameTile&>(*this) = game;
    _parent = screen;
    // The video tile has no medals, level or badges, so it leaves before any of them is looked up
    // by game number.
    if (mg_id == video_tile) {
        picture = spr::mg_videos;
        return;
    }
    picture = minigame_picture(mg_id);
    stars = medals_of(mg_id);
    is_new = is_new_minigame(mg_id);
    // Needs both the game's config entry at 1 and the account's record that its update prompt was
    // answered. The badge then offers the note again, until a tap on it clears the flag for this
    // tile.
    show_new_content_notification = config_number(fmt::format("root.R1.updated_games.mg{}", mg_id)) == 1 &&
                                    current_account().prompts.has_answered_update(mg_id);
}

std::vector<Sprite> gui_mg_icon::foresee_pictures(const std::vector<GameTile>& games)
{
    std::vector<Sprite> pictures;
    for (const GameTile& game : games) pictures.push_back(minigame_picture(game.mg_id));
    // These calls repeat the sprites and scales used in the drawing below, such as the medal at
    // 0.5 both plain and as a silhouette. A scale changed there should be changed here too.
    foresee([&pictures] {
        draw_nine_slice(spr::panel, tile_area);
        draw_sprite(spr::mg_picture_frame, 0, 0);
        draw_sprite_stretched(spr::mg_videos, picture_area);
        for (const Sprite& picture : pictures) draw_sprite_stretched(picture, picture_area);
        draw_sprite(spr::mg_medal, 0, 0, {.scale = 0.5});
        draw_sprite(spr::mg_medal, 0, 0, {.scale = 0.5, .silhouette = true});
        draw_sprite(spr::icon_trophy, 0, 0, {.scale = 0.52});
        draw_sprite(spr::icon_lock, 0, 0, {.scale = 0.8});
    });
    return pictures;
}

void gui_mg_icon::on_step()
{
    // Computed afresh from the resting place rather than added up, so no error gathers: with
    // `ystart` 500 and 120 scrolled, `y` is 380. The hand is moved afterwards, so that it follows
    // the new position.
    if (_parent) y = ystart - _parent->scrolled();
    if (hand) hand->move_to(position() + hand_offset);
}

void gui_mg_icon::on_press()
{
    // Tiles can scroll beneath the title, so a press on the title must not count as one on the
    // tile behind it.
    const auto title = first<gui_mg_select_title>();
    if (!tiles_are_covered() && !(title && title->is_under_pointer())) pressed_at = pointer().position;
}

void gui_mg_icon::on_release()
{
    // Without a press that began on this tile there is no tap, as when the pointer was dragged
    // here from elsewhere.
    if (!pressed_at || !_parent || tiles_are_covered()) return;
    const Vec2 travel = pointer().position - *pressed_at;
    // Each axis is checked by itself: a travel of 15 by 15 still counts as a tap, one of 16 by 0
    // is taken for a drag.
    if (std::abs(travel.x) > most_tap_travel || std::abs(travel.y) > most_tap_travel) return;
    fxPlay(snd::click);
    take_tap(pointer().position - position());
}

void gui_mg_icon::on_global_release()
{
    // Forgets a press that ended off the tile, which a later release here could otherwise
    // complete. `on_release` needs the value, so it has to run before this.
    pressed_at.reset();
}

void gui_mg_icon::take_tap(Vec2 offset)
{
    // A locked tile only explains itself, naming the game before it; the screen's selection stays
    // untouched.
    if (locked) {
        scpGetUserConfirmCustomText({.body = replace_all(localizedString("unlock_hint"), "&&MG_NAME&&", previous_mg),
                                     .isAcknowledge = true,
                                     .bType = hint_layout});
        return;
    }
    // Set before any event is raised, so that the screen already holds the choice whichever event
    // follows.
    _parent->selected_mg = mg_id;
    // A tap at (-100, -120) lies about 24 px from the trophy's centre, within the reach of 30, and
    // opens the leaderboard.
    if (is_defined<gui_leader_board>() && mg_id != video_tile && distance(offset, rank_at) <= rank_reach)
        return _parent->user_event(gui_mg_select::open_leaderboard);
    if (show_new_content_notification && distance(offset, badge_at) <= badge_reach) {
        show_new_content_notification = false;
        return _parent->user_event(gui_mg_select::show_update_note);
    }
    _parent->user_event(gui_mg_select::start_selected);
}

std::optional<int> gui_mg_icon::rank() const
{
    // Keeps two cases apart: no value while the screen has no response, and 0 when there is one
    // but this game is not in it.
    if (!_parent || _parent->response_map.empty()) return std::nullopt;
    return _parent->r_map.contains(mg_id) ? _parent->r_map.at(mg_id) : 0;
}

void gui_mg_icon::on_draw_interface()
{
    // While this is in scope, coordinates count from the tile's centre, which the constants above
    // rely on.
    const Placed local(placement());
    draw_nine_slice(spr::panel, tile_area);
    draw_sprite_stretched(picture, picture_area, {.tint = locked ? colour::faded_ink : colour::white});
    draw_sprite(spr::mg_picture_frame, picture_area.centre().x, picture_area.centre().y);
    draw_text(0, name_y, game_name,
              {.size = 30, .colour = locked ? colour::faded_ink : colour::ink, .max_width = picture_area.width});
    if (locked) return draw_sprite(spr::icon_lock, 0, picture_area.centre().y, {.scale = 0.8});
    if (mg_id == video_tile) return;
    draw_progress();
    draw_badges();
}

void gui_mg_icon::draw_progress() const
{
    // Starting one step left of the centre sets a row of three evenly. With 2 stars the first two
    // medals are plain and the rest are sand silhouettes.
    for (int medal = 0; medal < plays_to_unlock; ++medal)
        draw_sprite(spr::mg_medal, (medal - 1) * medal_step, medals_y,
                    {.scale = 0.5, .tint = medal < stars ? colour::white : colour::sand, .silhouette = medal >= stars});
    draw_text(level_bar.x - 36, level_bar.centre().y - 1, cefr_name(standing.level),
              {.size = 22, .colour = colour::faded_ink});
    // Level 3 takes the third tone, yellow. The clamp keeps a level of 0, or one above the
    // highest, inside the array.
    draw_bar(level_bar, standing.progress / 100, level_tones[std::clamp(standing.level, 1, highest_cefr_level) - 1]);
}

void gui_mg_icon::draw_badges() const
{
    // Without a rank the trophy is only the way to the leaderboard.
    if (const std::optional<int> place = rank(); place && (*place > 0 || is_defined<gui_leader_board>())) {
        // A rank above 0 gives a white trophy with its number; a rank of 0 gives a silver one
        // without.
        draw_sprite(spr::icon_trophy, rank_at.x, rank_at.y,
                    {.scale = 0.52, .tint = *place > 0 ? colour::white : colour::silver});
        if (*place > 0) draw_text(rank_at.x, rank_at.y - 10, to_text(*place), {.size = 22, .max_width = 34});
    }
    // Both badges use the same corner, so an update hides the new badge.
    if (show_new_content_notification) {
        draw_sprite(spr::button_round, badge_at.x, badge_at.y, {.frame = tone::blue, .scale = 0.56});
        draw_sprite(spr::glyph_info, badge_at.x, badge_at.y - 3, {.scale = 0.36});
    } else if (is_new) {
        const Rect pill = Rect::centred(badge_at.x - 16, badge_at.y, 88, 36);
        draw_rounded_rectangle(pill, 18, colour::red);
        draw_text(pill.centre().x, pill.centre().y - 1, localizedString("new_badge"),
                  {.size = 22, .colour = colour::white, .max_width = 76});
    }
}

} // namespace wb
