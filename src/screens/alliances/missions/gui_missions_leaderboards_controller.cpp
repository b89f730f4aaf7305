/*
 * Opens and runs the missions window, with one body at a time under its tabs. A switch_tab event
 * brings the wanted tab in action_id; show_tab compares it with action, the tab shown, then closes
 * the old body and creates the new one. A wish to start on the rewards waits in
 * force_rewards_screen until there is a missions body to pass it to. Closing by the button and by
 * the back key both run through the open_or_close event.
 */
#include "screens/alliances/missions/gui_missions_leaderboards_controller.hpp"

#include "art/kit.hpp"
#include "core/_mgc.hpp"
#include "core/globals.hpp"
#include "core/layers.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "runtime/draw.hpp"
#include "screens/alliances/missions/gui_mission_leaderboards.hpp"
#include "screens/alliances/missions/gui_missions.hpp"
#include "screens/alliances/missions/missions_window.hpp"
#include "server/telemetry/analytics.hpp"
#include "ui/buttons/close_buttons.hpp"
#include "ui/buttons/plain_buttons.hpp"
#include "ui/drawing/panels.hpp"

namespace wb {
namespace {

constexpr Rect frame_area{20, 100, 1240, 600};
constexpr double tab_row = 58;
constexpr Vec2 tab_size{280, 68};
constexpr Vec2 close_place{1212, 52};
constexpr Vec2 body_offset{0, 40};
constexpr Seconds tabs_rest = 1s;
constexpr double tab_text_size = 34;
// In front of the town and its buttons, behind dialogs.
constexpr int window_layer = layer_modals + 1000;

} // namespace

// A window that is already open is reused. One just created has no body yet, so the flag is left
// set for show_tab to pick up; an existing body is switched at once and the flag cleared again.
void open_missions_window(bool on_rewards)
{
    auto window = first<gui_missions_leaderboards_controller>();
    if (!window) window = create<gui_missions_leaderboards_controller>(screen_centre, window_layer);
    if (!on_rewards) return;
    window->force_rewards_screen = true;
    if (window->body) {
        window->body->show_tab(gui_missions::rewards_tab);
        window->force_rewards_screen = false;
    }
}

void gui_missions_leaderboards_controller::on_create()
{
    Super::on_create();
    set_transition({.fade = true});
    Analytics_SendEvent("MissionUIOpen");
    _mgc& game = the<_mgc>();
    Analytics_SendEvent(game.npe_mission_open ? "ShowMissionFirst" : "ShowMission", as_screen_view);
    // Cleared after the screen view above has read npe_mission_open; the other way round it would
    // report "ShowMission" every time.
    game.npe_mission_open = game.npe_alliance_open = false;

    btn_close = widgets.add(createButtonTargeted<btn_game_gui_close>(close_place.x, close_place.y, elements_layer(),
                                                                     {this, open_or_close}));
    const bool in_alliance = the<_player>().alliance.alliance_id != 0;
    // With two tabs the centres lie 150 to either side of the middle (280 / 2 + 10), which leaves
    // a gap of 20 between them. A lone missions tab sits in the middle.
    const double first_x = in_alliance ? screen_centre.x - tab_size.x / 2 - 10 : screen_centre.x;
    btn_missions = widgets.add(createButtonTargeted<btn_simple_rect>(
        first_x, tab_row, elements_layer(), {this, switch_tab},
        {.action = missions_tab, .text = localizedString("edu_title"), .frame = tone::blue, .size = tab_size}));
    tab_buttons.push_back(btn_missions);
    // Only a member sees how her alliance stands.
    if (in_alliance) {
        const std::string& language = global().lang;
        // These languages get smaller lettering to fit the tab: 34 * 0.6 = 20.4 instead of 34 *
        // 0.8 = 27.2.
        const bool long_words = language == "my" || language == "vi" || language == "id";
        btn_leaderboards = widgets.add(createButtonTargeted<btn_simple_rect>(
            screen_centre.x + tab_size.x / 2 + 10, tab_row, elements_layer(), {this, switch_tab},
            {.action = leaderboards_tab,
             .text = localizedString("leaderboards"),
             .frame = tone::grey,
             .size = tab_size,
             .text_size = tab_text_size * (long_words ? 0.6 : 0.8)}));
        tab_buttons.push_back(btn_leaderboards);
    }
    for (const auto& button : tab_buttons) {
        button->ignore_click_arr = {Target::all<gui_leaderboard_dialog>()};
        button->do_pulse = false; // A tab keeps still.
    }
    btn_close->ignore_click_arr = {Target::all<gui_leaderboard_dialog>()};
    open_window();
    // Waiting a frame lets open_missions_window set force_rewards_screen before show_tab reads it.
    after(Frames{1}, [this] {
        action_id = missions_tab;
        user_event(switch_tab);
    });
}

void gui_missions_leaderboards_controller::on_destroy()
{
    Analytics_SendEvent("MissionUIClose");
    destroy_instance(body);
    destroy_instance(leaderboards);
    Super::on_destroy();
}

void gui_missions_leaderboards_controller::on_user_event(int event)
{
    switch (event) {
    case open_or_close:
        widgets.dismiss();
        if (body) body->user_event(gui_missions::close);
        destroy_instance(leaderboards);
        destroy();
        return;
    case switch_tab: return show_tab(action_id);
    }
}

void gui_missions_leaderboards_controller::on_back()
{
    user_event(open_or_close);
}

void gui_missions_leaderboards_controller::show_tab(int tab)
{
    // Tapping the tab already shown does not reload it. The first call gets through because action
    // starts at -1, which is no tab.
    if (tab == action) return;
    action = tab;
    for (const auto& button : tab_buttons) {
        button->image_index = button->action_id == tab ? tone::blue : tone::grey;
        // The tabs stay locked until the timer below sets can_click again after tabs_rest, so
        // quick taps cannot build one body after another.
        button->lock();
    }
    if (body) body->user_event(gui_missions::close);
    destroy_instance(leaderboards);
    if (tab == leaderboards_tab) {
        Analytics_SendEvent("MissionUILeaderboardsTabOpen");
        leaderboards = create<gui_mission_leaderboards>(position() + body_offset, elements_layer());
    }
    if (tab == missions_tab) {
        // The first showing is left out, as on_create has already reported the window's opening.
        if (!open_first) Analytics_SendEvent("MissionUIMissionTabOpen");
        body = create<gui_missions>(position() + body_offset, elements_layer());
        // The flag is spent here, so that coming back from the leaderboards later starts on the
        // missions again.
        if (std::exchange(force_rewards_screen, false)) body->show_tab(gui_missions::rewards_tab);
    }
    open_first = false;
    after(tabs_rest, [this] {
        for (const auto& button : tab_buttons) button->can_click = true;
    });
}

void gui_missions_leaderboards_controller::on_draw_interface()
{
    draw_backdrop();
    draw_nine_slice(spr::panel, frame_area);
}

} // namespace wb
