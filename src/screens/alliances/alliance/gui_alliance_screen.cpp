/*
 * Builds, steers and draws the body of the alliance window for whichever tab `state` names. A
 * rebuild destroys the old widgets and creates those of the current tab, while drawing picks its
 * routine from the same `state`, so a change of tab needs both the new value and a rebuild. Button
 * presses arrive as the action event, with `action_id` telling which button it was. Tapped member
 * rows report through select and forget, which store the member and raise one shared event. The
 * widgets are separate objects kept in Ref fields and have to be destroyed by hand.
 */
#include "screens/alliances/alliance/gui_alliance_screen.hpp"

#include "art/kit.hpp"
#include "art/player.hpp"
#include "art/ui.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "player/levels.hpp"
#include "runtime/draw.hpp"
#include "screens/alliances/alliance/alliance_profile.hpp"
#include "screens/alliances/alliance/gui_alliance.hpp"
#include "screens/alliances/alliance/gui_alliance_create.hpp"
#include "screens/alliances/alliance/gui_alliance_list.hpp"
#include "server/http/game_data.hpp"
#include "server/http/requests.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/interaction/hud/gui_playername.hpp"
#include "ui/buttons/icon_buttons.hpp"
#include "ui/drawing/text.hpp"

#include <nlohmann/json.hpp>

namespace wb {
namespace {

// Within the frame, from its top left.
constexpr Rect members_list{30, 20, 600, 610};
constexpr Rect missions_list{660, 20, 590, 610};
// The founder's buttons stand low enough to leave the experience under the level bar clear.
constexpr Vec2 invite_at{180, 590};
// Positions are button centres: at 230 wide, Invite covers 65 to 295 and Edit 325 to 555, which
// leaves 30 between them.
constexpr Vec2 edit_at{440, 590};
constexpr Vec2 admin_button_size{230, 60};
constexpr Vec2 level_badge_at{70, 506};

constexpr Seconds invite_panel_delay = 0.4s;

/// In front of the window's buttons.
constexpr int dialog_above = 10;

} // namespace

void alliance_level_display::on_draw_interface()
{
    draw_sprite(spr::level_up_star, x, y, {.scale = 0.28});
    draw_text(x, y + 4, std::to_string(level), {.size = 30, .colour = colour::white, .outline = 3});
}

// Turns an area measured from the frame's corner into window coordinates: with the frame at 100,
// 50 the members list's corner 30, 20 becomes 130, 70. The size stays.
Rect gui_alliance_screen::in_frame(Rect area) const
{
    return {frame.x + area.x, frame.y + area.y, area.width, area.height};
}

void gui_alliance_screen::on_create()
{
    // The count includes this new window, so more than one means another already stands, and this
    // one gives way before it asks the server for anything.
    if (count<gui_alliance_screen>() > 1) {
        destroy();
        return;
    }
    Analytics_SendEvent("AllianceScreenOpen");
    // The public fields such as alliance_name are references into this record, so assigning the
    // record as a whole refreshes them all.
    shown_alliance = the<_player>().alliance;
    if (const auto panel = first<gui_playername>()) panel->alliance_name = alliance_name;
    after(Frames{1}, [this] {
        dFriends.clear();
        ask_friends();
        // The alliance as it is now: the player's copy is as old as her last start or donation, and nothing tells a
        // member that a founder who left handed it on, nor what the others gave meanwhile.
        ask_own_alliance();
    });
}

/// Everything but the name, which the founder's edit writes here itself. The founder comes too: a window opened
/// before the learner's alliance had come (a join whose answer brought no alliance asks for it afterwards) would
/// otherwise never name her.
void gui_alliance_screen::copy_alliance()
{
    // alliance_name refers into the record that the next line overwrites, so its text is moved out
    // first and put back afterwards.
    std::string name = std::move(alliance_name);
    shown_alliance = the<_player>().alliance;
    alliance_name = std::move(name);
}

void gui_alliance_screen::on_destroy()
{
    remove_widgets();
    // remove_widgets leaves btn_friend and btn_gift alone, so the member card's buttons get a call
    // of their own, here as in rebuild_tab.
    remove_card_buttons();
    Analytics_SendEvent("AllianceScreenClose");
}

void gui_alliance_screen::on_user_event(int event)
{
    switch (event) {
    case rebuild: return rebuild_tab();
    case leave_confirmed: return send_leave();
    case action: return run_action();
    case leave_acknowledged: return after_leave();
    case member_selected_event: return take_member();
    case refreshed: return take_refresh();
    case gift_pressed: return ask_gift_time();
    }
}

void gui_alliance_screen::remove_widgets()
{
    destroy_instance(sub_list);
    for (Ref<btn_parent>* button :
         {&btn_leave, &btn_invite, &btn_edit, &btn_visit, &btn_donate_cash, &btn_donate_stars})
        destroy_instance(*button);
    destroy_instance(level_badge);
    member_selected = false;
}

// Clears first and builds second, so it can run again for the tab already shown without doubling
// its widgets. The donations tab creates nothing here and hands over to ask_donation_status.
void gui_alliance_screen::rebuild_tab()
{
    remove_widgets();
    remove_card_buttons();
    // Without a controller nobody counts as founder; `first` is tested before `the` is used.
    const bool admin = first<gui_alliance_controller>() && the<gui_alliance_controller>().user_admin;
    switch (state) {
    case gui_alliance_controller::info_tab: {
        sub_list = create<gui_alliance_list>(0, 0, elements_layer());
        sub_list->area = in_frame(missions_list);
        sub_list->screen = this;
        if (admin) {
            const auto button = [this](Vec2 at, Action act, const char* label, int tone) {
                const auto made = createButtonTargeted(frame.x + at.x, frame.y + at.y, elements_layer(), {this, action},
                                                       {.action = act,
                                                        .text = localizedString(label),
                                                        .sprite = spr::button,
                                                        .frame = tone,
                                                        .size = admin_button_size});
                made->ignore_click_arr = {Target::all<gui_alliance_info_dialog>(), Target::all<gui_alliance_create>()};
                return made;
            };
            btn_invite = button(invite_at, invite_action, "invite", tone::green);
            btn_edit = button(edit_at, edit_action, "edit", tone::blue);
        }
        level_badge =
            create<alliance_level_display>(frame.x + level_badge_at.x, frame.y + level_badge_at.y, elements_layer());
        // The badge gets a level worked out from the experience, as the cached level may lag
        // behind it.
        level_badge->level = level_of(alliance_level, alliance_xp).level;
        return;
    }
    case gui_alliance_controller::members_tab:
        sub_list = create<gui_alliance_list>(0, 0, elements_layer());
        sub_list->area = in_frame(members_list);
        sub_list->is_members_list = true;
        sub_list->is_admin = admin;
        sub_list->screen = this;
        if (jump_to_member_invitation) sub_list->event_after(invite_panel_delay, gui_alliance_list::open_invite);
        return;
    case gui_alliance_controller::donations_tab: return ask_donation_status();
    case gui_alliance_controller::no_tab: return;
    }
}

gui_alliance_screen::LevelRange gui_alliance_screen::level_of(int cached_level, double xp)
{
    // The cached level is only a starting point and is raised to at least 1, so a record with
    // level 0 still gives a usable level.
    const int level = alliance_level_by_xp(std::max(1, cached_level), xp);
    // The leading `::wb::` is needed: inside this class the plain name means the nested struct,
    // which also carries the level.
    const ::wb::LevelRange range = level_range(level);
    return {level, range.start, range.end};
}

void gui_alliance_screen::run_action()
{
    // An open info dialog blocks every action but the gift, so choose_or_send_gift can be entered
    // while a dialog stands.
    if (exists<gui_alliance_info_dialog>() && action_id != gift_action) return;
    switch (action_id) {
    case leave_action: return confirm_leave();
    case invite_action:
        // Both `state` and the invitation flag must be set before rebuild_tab below, which reads
        // them to build the members list and to schedule its invite panel.
        state = gui_alliance_controller::members_tab;
        jump_to_member_invitation = true;
        if (auto controller = first<gui_alliance_controller>())
            controller->highlight_tab(gui_alliance_controller::members_tab);
        Analytics_SendEvent("AllianceScreenAddMember");
        return rebuild_tab();
    case edit_action: {
        // A smaller depth lies in front: a window at depth 100 puts the form at 90. The form is
        // told that it edits, then filled with the present values.
        const auto edit = create<gui_alliance_create>(screen_centre, depth - dialog_above);
        edit->is_create = false;
        edit->selected_badge = alliance_icon;
        edit->alliance_name_inject = alliance_name;
        edit->alliance_info_inject = alliance_info;
        edit->is_private = the<_player>().alliance.is_private;
        Analytics_SendEvent("AllianceScreenEditPushed");
        return;
    }
    case visit_action: return visit_member();
    case gift_action: return choose_or_send_gift();
    case add_friend_action: return ask_friendship();
    case remove_friend_action: return end_friendship();
    case donate_action: return donate(cash_donation);
    case donate_stars_action: return donate(star_donation);
    }
}

// Empty while there is no list, as on the donations tab. The caller gets its own vector, so later
// changes to the list's rows do not disturb a loop over it.
std::vector<Ref<alliance_profile>> gui_alliance_screen::member_rows() const
{
    if (!sub_list) return {};
    return sub_list->member_rows;
}

void gui_alliance_screen::select(alliance_profile& row)
{
    if (exists<gui_alliance_info_dialog>()) return;
    // Every row is cleared before the tapped one is marked, so at most one stays selected, also
    // when the same row is tapped twice.
    for (const auto& other : member_rows()) other->selected = false;
    row.selected = true;
    member_selected = true;
    clean_selected_alliance_member_info = false;
    // The member's record is kept here beside the row, and all fields are filled before the event
    // that announces the selection.
    selected_alliance_member_map = row.alliance_member_map;
    selected_member_pending_fr_request = row.pending_friend_request;
    user_event(member_selected_event);
}

void gui_alliance_screen::forget(const alliance_profile& row)
{
    // A row that goes away without being the selected one must not clear the card of another
    // member.
    if (!row.selected) return;
    member_selected = false;
    // The same event as in select follows, with the two flags the other way round, so its handler
    // can tell a cleared card from a new one.
    clean_selected_alliance_member_info = true;
    selected_alliance_member_map = {};
    user_event(member_selected_event);
}

void gui_alliance_screen::on_draw_interface()
{
    switch (state) {
    case gui_alliance_controller::info_tab: return draw_info_tab();
    case gui_alliance_controller::members_tab: return draw_members_tab();
    case gui_alliance_controller::donations_tab: return draw_donations_tab();
    case gui_alliance_controller::no_tab: return;
    }
}

} // namespace wb
