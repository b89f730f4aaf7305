/*
 * Runs a paged window of newly unlocked buildings on a chain of timed steps. A frame after
 * creation announce() records the whole list as shown, opens the window and starts the first page,
 * and the buttons follow two seconds later. Each page goes through show_page(), which loads the
 * job's details and drives page_alpha and revealed, the two values that draw_page() turns into the
 * picture's entrance. is_loading blocks page turns while one is under way, and loaded holds back
 * closing by tap or back key until the buttons have had time to appear.
 */
#include "town/tools/panels/gui_building_unlocked.hpp"

#include "art/kit.hpp"
#include "core/audio.hpp"
#include "core/numbers.hpp"
#include "data/localisation/localisation.hpp"
#include "player/currencies.hpp"
#include "rewards/rewards.hpp"
#include "runtime/input.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/catalogue.hpp"
#include "town/images.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/tools/gains.hpp"
#include "town/unlocks.hpp"
#include "ui/buttons/icon_buttons.hpp"
#include "ui/dialogs/dialog_guard.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

#include <fmt/format.h>

namespace wb {
namespace {

constexpr Seconds page_exit_time = 0.5s;

// Round the popup's centre.
constexpr Rect panel_area = Rect::centred(0, 0, 700, 440);
constexpr Rect name_area = Rect::centred(0, -146, 520, 52);
constexpr Rect picture_area = Rect::centred(0, 22, 320, 260);
constexpr Rect tap_area = Rect::centred(0, 0, 300, 290);
constexpr Vec2 badge_place{180, -70};
constexpr Vec2 counter_place{284, 172};
constexpr double arrow_offset = 280;
constexpr double ok_offset = 216;

} // namespace

void gui_building_unlocked::on_create()
{
    Super::on_create();
    open_time = 0.4s;
    set_transition({.fade = true, .grow = true, .ease = Ease::out_back});
    list_building = announced_buildings();
    after(Frames{1}, [this] { announce(); });
}

void gui_building_unlocked::on_destroy()
{
    Super::on_destroy();
    restore_context_row(Frames{1});
}

void gui_building_unlocked::on_user_event(int event)
{
    switch (event) {
    case open_or_close: return toggle_window();
    case add_buttons: return create_buttons();
    case turn_page: return change_page(action_id == previous ? -1 : 1);
    }
}

// The marks are saved before the window opens, so leaving the game halfway does not announce the
// same buildings again.
void gui_building_unlocked::announce()
{
    for (const std::string& key : list_building) scp_mark_building_unlocked(key);
    scp_save_unlocked_buildings();
    scp_player_save();
    open_window();
    // show_page() reads list_building[building_index], so an empty list must not get that far.
    if (list_building.empty()) return close_window();
    fxPlay(snd::fanfare);
    show_page(0.8s);
    event_after(2s, add_buttons);
}

void gui_building_unlocked::on_key_release(Key key)
{
    if (key == Key::back && loaded && !dialog_is_open()) close_window();
}

void gui_building_unlocked::on_closing()
{
    Analytics_SendEvent("NotifBuildingUnlockOK");
    forget_unlocked_buildings();
}

void gui_building_unlocked::create_buttons()
{
    // This runs on a delayed event, and the window may have been closed in the meantime; the same
    // goes for the timer below.
    if (closed) return;
    update_arrows();
    after(1s, [this] {
        if (closed) return;
        b_yes = widgets.add(
            createButtonTargeted<btn_simple_yes>(x, y + ok_offset, elements_layer(), {this, open_or_close}));
    });
    // Counted from announce(), the arrows come at 2s, the OK button at 3s and closing by tap or
    // back key at 3.5s.
    after(1.5s, [this] { loaded = true; });
}

void gui_building_unlocked::update_arrows()
{
    // Brings one arrow in line with the page. An unwanted arrow is dismissed and its reference
    // emptied at once, so a later page that needs it makes a new one; an arrow that is already
    // there stays as it is.
    const auto keep = [this](Ref<btn_parent>& arrow, bool wanted, Direction way, double offset, const Sprite& glyph) {
        if (!wanted) return perform_event(std::exchange(arrow, {}), btn_parent::dismiss);
        if (arrow) return;
        arrow = widgets.add(
            createButtonTargeted(x + offset, y + picture_area.centre().y, elements_layer(), {this, turn_page},
                                 {.action = way, .sprite = spr::button_round, .frame = tone::blue, .icon = glyph}));
    };
    keep(btn_prev, building_index > 0, previous, -arrow_offset, spr::glyph_left);
    // With three buildings the last index is 2, and 2 + 1 < 3 fails, so the last page has no next
    // arrow.
    keep(btn_next, building_index + 1 < std::ssize(list_building), next, arrow_offset, spr::glyph_right);
}

void gui_building_unlocked::change_page(int by)
{
    // The range is checked before building_index changes, as show_page() uses it unchecked.
    const int page = building_index + by;
    if (closed || is_loading || page < 0 || page >= std::ssize(list_building)) return;
    building_index = page;
    is_loading = true;
    update_arrows();
    tween(page_alpha).to(0).over(page_exit_time);
    // The old name and picture stay in the fields until the fade is over, so the page going out is
    // still drawn with its own data. A whole turn blocks the next for 0.5s + 1s.
    after(page_exit_time, [this] { show_page(0s); });
}

// Loads the current page and starts its entrance after the delay. A missing detail is read as an
// empty string.
void gui_building_unlocked::show_page(Seconds delay)
{
    const std::string& key = list_building[building_index];
    b_id = zero_or_int(scp_get_building_detail(key, "Job_ID").value_or(""));
    b_lvl = zero_or_int(scp_get_building_detail(key, "Job_Level").value_or(""));
    b_name = get_name_dbjob(b_id, b_lvl);

    stop_tweens(page_alpha);
    stop_tweens(revealed);
    tween(page_alpha).from(0).to(1).over(0.3s).delay(delay);
    // An upgrade first shows the present level for a second; a new building has no earlier picture
    // and lands at once.
    tween(revealed).from(0).to(1).over(0.4s).delay(delay + (b_lvl > 0 ? 1s : 0s));
    is_loading = true;
    after(delay + 1s, [this] { is_loading = false; });
}

void gui_building_unlocked::on_global_release()
{
    // The area is measured from the window's centre. It reaches 150 to each side and 145 down, so
    // the centres of the arrows at 280 and of the OK button at 216 lie outside it.
    if (loaded && tap_area.contains(pointer().position - position())) close_window();
}

void gui_building_unlocked::on_draw_interface()
{
    draw_backdrop();
    const Placed local(placement());
    draw_sunray({}, 2.4);
    draw_titled_panel(panel_area,
                      localizedString(b_lvl > 0 ? "building_upgrade_unlocked_title" : "building_unlocked_title"));
    // Without this the counter would read 1/0.
    if (list_building.empty()) return;
    draw_text_outline_auto(counter_place.x, counter_place.y,
                           fmt::format("{}/{}", building_index + 1, list_building.size()), 30, 100, colour::yellow);
    draw_page();
}

void gui_building_unlocked::draw_page() const
{
    const Placed page({.alpha = page_alpha});
    draw_label(name_area, b_name, {.size = 38});
    draw_sunray(picture_area.centre(), 0.7, revealed);
    // For b_lvl 2, level 2 fades out here while level 3 lands over it with a badge of 3. For b_lvl
    // 0 just level 1 is drawn, without a badge.
    if (b_lvl > 0) draw_town_picture(b_id, b_lvl, picture_area, colour::white, {.alpha = 1 - revealed});

    // in_back dips below 0 at first, so the picture swells a little past 1.4 before it shrinks to
    // its true size.
    const double scale = std::lerp(1.4, 1.0, eased(Ease::in_back, revealed));
    const Placed landing({.xscale = scale, .yscale = scale, .alpha = revealed});
    draw_town_picture(b_id, b_lvl + 1, picture_area);
    if (b_lvl > 0) draw_level_badge(b_lvl + 1, badge_place, 84);
}

} // namespace wb
