/*
 * Shows the level reached as a window with the learner's avatar, a level badge and a track of all
 * the levels. The level is read once when the window is created, so the title, the badge and the
 * track agree for as long as it is up. The button comes when the window has opened, and it and the
 * back key send the same closing event.
 */
#include "screens/social/profile/gui_mg_lvl_up_popup.hpp"

#include "art/kit.hpp"
#include "core/audio.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/evaluation/placement.hpp"
#include "minigames/framework/progress/cefr.hpp"
#include "player/_player.hpp"
#include "player/avatars.hpp"
#include "runtime/values.hpp"
#include "ui/buttons/icon_buttons.hpp"
#include "ui/drawing/panels.hpp"

#include <algorithm>

namespace wb {

namespace {
const plays<gui_mg_lvl_up_popup> plays_level_up_popup{level_up_popup};
} // namespace
namespace {

// Round the popup's centre.
constexpr Rect panel_area = Rect::centred(0, 0, 700, 400);
constexpr Vec2 avatar_place{0, -56};
constexpr Rect track_area = Rect::centred(0, 104, 550, 22);
// The first and last badges sit on the ends of the track, so n levels leave n - 1 gaps.
constexpr double crown_step = track_area.width / (highest_cefr_level - 1);

} // namespace

void gui_mg_lvl_up_popup::on_create()
{
    Super::on_create();
    // The track divides and counts by this level, so a value outside the range would put the bar
    // past its ends.
    cefr_level = std::clamp(the<_player>().cur_cefr_level, 1, highest_cefr_level);
    set_transition({.fade = true, .grow = true, .ease = Ease::linear});
    open_window();
    fxPlay(snd::fanfare);
}

void gui_mg_lvl_up_popup::on_back()
{
    user_event(open_or_close);
}

void gui_mg_lvl_up_popup::on_opened()
{
    widgets.add(createButtonTargeted<btn_icon_center>(x, y + panel_area.bottom(), elements_layer(),
                                                      {this, open_or_close},
                                                      {.frame = tone::green, .icon = spr::glyph_check, .scale = 0.85}));
}

void gui_mg_lvl_up_popup::on_draw_interface()
{
    draw_backdrop();
    const Placed local(placement());
    draw_sunray({}, 2);
    draw_titled_panel(panel_area,
                      replace_all(localizedString("cefr_level_reached"), "&&var&&", skill_level_name(cefr_level)));
    draw_circle(avatar_place, 92, colour::white);
    draw_avatar(the<_player>().i_curent_acc_avatar, avatar_place, 170);
    draw_level_badge(cefr_level, avatar_place.x + 72, avatar_place.y + 50, 76);
    draw_track();
}

void gui_mg_lvl_up_popup::draw_track() const
{
    // The filled share comes to (level - 1) / (highest - 1): empty at level 1, full at the
    // highest, and ending under the current badge in between.
    draw_bar(track_area, crown_step * (cefr_level - 1) / track_area.width, tone::yellow);
    for (int level = 1; level <= highest_cefr_level; ++level) {
        const Vec2 place{track_area.x + crown_step * (level - 1), track_area.centre().y};
        if (level == cefr_level) draw_sunray(place, 0.35);
        draw_circle(place, 30, colour::sand);
        // Levels still ahead are faded; the current one is larger and has a sunray behind it.
        draw_level_badge(level, place.x, place.y, level == cefr_level ? 94 : 64, level <= cefr_level ? 1 : 0.4);
    }
}

} // namespace wb
