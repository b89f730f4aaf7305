/*
 * Runs the way into alliances, the buttons its windows share and the tabbed window of the player's
 * own alliance. gui_alliance reads the player's record when created: with an alliance id it
 * creates gui_alliance_controller and destroys itself, otherwise it slides in, builds its buttons
 * once open and leads on to the join, create or invitations window. The flag actually_close,
 * inherited from p_alliance, decides at closing whether the HUD returns and at destruction whether
 * the context row does. The controller keeps one gui_alliance_screen for its tabs and tells it to
 * rebuild when the tab or the leadership changes.
 */
#include "screens/alliances/alliance/gui_alliance.hpp"

#include "art/kit.hpp"
#include "art/town_interaction.hpp"
#include "art/ui.hpp"
#include "core/_mgc.hpp"
#include "core/layers.hpp"
#include "core/numbers.hpp"
#include "data/config.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "runtime/draw.hpp"
#include "runtime/values.hpp"
#include "screens/alliances/alliance/gui_alliance_create.hpp"
#include "screens/alliances/alliance/gui_alliance_find.hpp"
#include "screens/alliances/alliance/gui_alliance_invitations.hpp"
#include "screens/alliances/alliance/gui_alliance_screen.hpp"
#include "screens/alliances/fwd.hpp"
#include "server/fwd.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/hud/hud.hpp"
#include "ui/buttons/close_buttons.hpp"
#include "ui/buttons/plain_buttons.hpp"
#include "ui/dialogs/dialog_guard.hpp"
#include "ui/dialogs/gui_alliance_info_dialog.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

#include <fmt/core.h>

namespace wb {
namespace {

constexpr double closed_y = -600;
constexpr double panel_height = 500;
// Three buttons need the wider panel: the outer ones reach 280 + 125 = 405 from the centre, past
// the 400 that half the default width of 800 gives.
constexpr double wide_panel = 900;
constexpr Seconds row_return = 0.3s;

// Round the entry window's centre.
constexpr double title_y = -200;
constexpr double buttons_y = 30;
constexpr double two_buttons_x = 160;
constexpr double three_buttons_x = 280;
constexpr Vec2 button_size{250, 250};
constexpr Vec2 badge_offset{0, -20};
constexpr Vec2 label_offset{0, 80};

// The controller's frame and its tabs.
constexpr Rect frame_area{5, 80, 1276, 640};
constexpr double tab_row = 44;
constexpr Vec2 tab_size{260, 64};
constexpr double tab_gap = 280;
constexpr Vec2 close_place{1230, 40};

bool hints_are_open()
{
    return exists<gui_connection_hints>();
}

} // namespace

void p_alliance::on_create()
{
    Super::on_create();
    actually_close = true;
}

void p_alliance::on_destroy()
{
    Super::on_destroy();
    if (actually_close) restore_context_row(row_return);
}

void btn_alliance::on_create()
{
    Super::on_create();
    // A card of its own colour, or on the window's panel it would show only by its lower edge.
    set_face(spr::card, tone::blue, button_size);
    do_pulse = false;
    draw_texts = false;
}

void btn_alliance::on_tapped()
{
    lock();
    after(click_cooldown, [this] { can_click = true; });
}

void btn_alliance::draw_content() const
{
    draw_face();
    if (icon) draw_sprite(icon, badge_offset.x, badge_offset.y, {.frame = icon_subimg, .scale = icon_scale});
    draw_label(Rect::centred(label_offset.x, label_offset.y, width - 30, 50), text,
               {.size = 34, .colour = colour::ink, .max_width = width - 30});
    if (!show_notif_nr) return;
    const Vec2 corner{width / 2 - 10, -height / 2 + 10};
    draw_circle(corner, 24, colour::red);
    draw_text(corner.x, corner.y, std::to_string(notif_nr), {.size = 26, .colour = colour::white, .outline = 2});
}

namespace {

constexpr double big_text_margin = 20;

int tone_of(int look)
{
    switch (look) {
    case btn_alliance_big::disabled_look: return tone::grey;
    case btn_alliance_big::second_look: return tone::blue;
    case btn_alliance_big::yes_look: return tone::yellow;
    }
    return tone::green;
}

} // namespace

void btn_alliance_big::on_create()
{
    Super::on_create();
    set_face(spr::button, tone_of(btn_color_enabled), {250, 80});
    do_pulse = false;
}

void btn_alliance_big::on_step()
{
    Super::on_step();
    // The look is taken afresh every step, so code that flips enabled or changes a look number
    // need not touch the face.
    image_index = tone_of(enabled ? btn_color_enabled : btn_color_disabled);
}

void btn_alliance_big::on_tapped()
{
    // A disabled button also skips the parent's lock, so a press on it starts no cooldown and it
    // can be used as soon as it is enabled.
    if (enabled) Super::on_tapped();
}

void btn_alliance_big::on_dispatch()
{
    if (enabled) Super::on_dispatch();
}

void btn_alliance_big::draw_content() const
{
    draw_face();
    draw_label(Rect::centred(0, -4, width - big_text_margin, height - 16), text,
               {.size = text_size, .colour = colour::white, .max_width = width - big_text_margin, .outline = 3});
}

Ref<btn_alliance_big> create_alliance_big_button(Vec2 at, int layer, const Callback& target, const std::string& text,
                                                 int look, Vec2 size)
{
    const auto button = createButtonTargeted<btn_alliance_big>(at.x, at.y, layer, target, {.text = text});
    // on_create() has already given the button the default look and a size of 250 by 80, so both
    // are replaced here. The look must go into btn_color_enabled as well as the face, or the next
    // on_step() would paint the button green again.
    button->btn_color_enabled = look;
    button->set_face(spr::button, tone_of(look), size);
    return button;
}

void gui_alliance::on_create()
{
    Super::on_create();
    _mgc& game = the<_mgc>();
    Analytics_SendEvent(game.npe_alliance_open ? "ShowAllianceFirst" : "ShowAlliance", as_screen_view);
    if (game.npe_alliance_open) game.npe_alliance_open = game.npe_mission_open = false;
    cash_required = config_number("root.R1.Alliance_Cash");
    level_required = config_number("root.R1.Alliance_Level");
    set_transition({.closed_at = Vec2{x, closed_y}, .ease = Ease::linear});

    // Returning here skips open_window(), so on_opening() never hides the HUD and no AllianceOpen
    // event is sent for a player who already has an alliance.
    if (the<_player>().alliance.alliance_id != 0) {
        create<gui_alliance_controller>(screen_centre, depth);
        destroy();
        return;
    }
    // Settled once, before the window opens: build() reads the same flag for its button places, so
    // panel width and layout agree even if the notifications change meanwhile.
    has_notifications = !the<_player>().alliance_notifications.empty();
    if (has_notifications) width = wide_panel;
    open_window();
}

void gui_alliance::on_user_event(int event)
{
    switch (event) {
    case open_or_close:
        if (!closed) close_window();
        return;
    case build_buttons: return build();
    case join:
        if (hints_are_open()) return;
        Analytics_SendEvent("AllianceJoinButtonPushed");
        create<gui_alliance_find>(position(), depth);
        return hand_over();
    case create_new: return try_to_create();
    case invitations:
        if (hints_are_open()) return;
        Analytics_SendEvent("AllianceInviteButtonPushed");
        create<gui_alliance_invitations>(screen_centre, elements_layer());
        close_window();
        return;
    }
}

void gui_alliance::try_to_create()
{
    if (hints_are_open()) return;
    Analytics_SendEvent("AllianceCreateButtonPushed");
    const _player& player = the<_player>();
    // The level is tested before the cash, so a player short of both hears only of the level.
    // Having exactly the required level or price is enough.
    if (player.iLevel < level_required) {
        show_info_dialog(localizedString("alliance"), localizedString("alliance_create_level_error"), dialog_layer());
        return;
    }
    if (player.iCash < creation_price) {
        show_info_dialog(localizedString("alliance"),
                         replace_all(localizedString("alliance_no_cash_error"), "&&CASH&&", cash_text(cash_required)),
                         dialog_layer());
        return;
    }
    create<gui_alliance_create>(position(), depth);
    hand_over();
}

void gui_alliance::hand_over()
{
    // Must come before close_window(): on_closing() reads the flag to decide on the HUD, and
    // p_alliance::on_destroy() reads it again for the context row. Left true, the town's controls
    // would return while the next alliance window is up.
    actually_close = false;
    close_window();
}

void gui_alliance::on_key_release(Key key)
{
    // The back key counts only once the window has come down to the centre and build() has made
    // the close button. While it slides from -600, y is above the centre and the key is ignored,
    // as it is while a dialog is open.
    if (key != Key::back || closed || y < screen_centre.y || !btn_close || dialog_is_open()) return;
    close_window();
}

void gui_alliance::on_opening()
{
    scp_show_HUD(false);
    Analytics_SendEvent("AllianceOpen");
}

void gui_alliance::on_opened()
{
    build();
}

void gui_alliance::build()
{
    // The close button doubles as the mark that the window is built, so a build_buttons event
    // after on_opened() adds no second set.
    if (btn_close) return;
    btn_close = widgets.add(createButtonTargeted<btn_game_gui_close>(x + width / 2 - 30, y - panel_height / 2 + 30,
                                                                     elements_layer(), {this, open_or_close}));
    const auto add = [this](double offset, const char* label, Event event, Sprite picture, int frame, int colour) {
        const auto button =
            createButtonParented<btn_alliance>(x + offset, y + buttons_y, elements_layer(), {this, event});
        button->image_index = colour;
        button->text = localizedString(label);
        button->icon = picture;
        button->icon_subimg = frame;
        button->icon_scale = 1;
        button->ignore_click_arr = {Target::all<gui_alliance_info_dialog>()};
        widgets.add(button);
        return button;
    };
    // With notifications the buttons stand at -280, 0 and 280, which leaves 30 between buttons 250
    // wide; without them two stand at -160 and 160, with 70 between.
    const double side = has_notifications ? three_buttons_x : two_buttons_x;
    if (has_notifications) {
        btn_invitations = add(-side, "invitation", invitations, spr::icon_people, 0, tone::blue);
        btn_invitations->show_notif_nr = true;
        btn_invitations->notif_nr = static_cast<int>(the<_player>().alliance_notifications.size());
    }
    btn_join = add(has_notifications ? 0 : -side, "join", join, spr::ctx_shield, 0, tone::green);
    btn_create = add(side, "create", create_new, spr::alliance_badge, 0, tone::yellow);
}

void gui_alliance::on_closing()
{
    if (actually_close) scp_show_HUD(true);
    Analytics_SendEvent("AllianceClose");
}

void gui_alliance::on_draw_interface()
{
    draw_backdrop();
    const Placed local(placement());
    draw_nine_slice(spr::panel, Rect::centred(0, 0, width, panel_height));
    draw_title_ribbon(Rect::centred(0, title_y, 380, 72), to_upper(localizedString("alliance")), tone::purple);
}

void open_alliance_donations()
{
    if (exists<gui_alliance_controller>()) return;
    const auto controller = create<gui_alliance_controller>(screen_centre, layer_gui_elements);
    // switch_tab reads its tab from action_id, so the number goes in first. Creation has already
    // shown the info tab, unlogged, and this second change is the one that is logged, as
    // AllianceScreenDonationOpen.
    controller->action_id = gui_alliance_controller::donations_tab;
    controller->user_event(gui_alliance_controller::switch_tab);
}

void gui_alliance_controller::on_create()
{
    Super::on_create();
    set_transition({.fade = true});
    hide_buff_indicators(true);
    show_mission_buttons(false);
    user_admin = leads_alliance();

    const std::vector<Target> ignore = {Target::all<gui_alliance_info_dialog>(), Target::all<gui_alliance_create>()};
    const auto close_button = widgets.add(createButtonTargeted<btn_game_gui_close>(
        close_place.x, close_place.y, elements_layer(), {this, open_or_close}));
    close_button->ignore_click_arr = ignore;
    const std::pair<Tab, const char*> tabs[] = {
        {info_tab, "alliance"}, {members_tab, "members"}, {donations_tab, "donation"}};
    for (const auto& [tab, label] : tabs) {
        // The tab number gives the place: number 1 sits at the screen's centre, 0 and 2 lie 280 to
        // its left and right.
        const auto button = widgets.add(createButtonTargeted<btn_simple_rect>(
            screen_centre.x + (tab - 1) * tab_gap, tab_row, elements_layer(), {this, switch_tab},
            {.action = tab, .text = to_upper(localizedString(label)), .frame = tone::grey, .size = tab_size}));
        button->ignore_click_arr = ignore;
        button->do_pulse = false; // A tab keeps still.
        tab_buttons.push_back(button);
    }
    open_window();
    show_tab(info_tab);
}

void gui_alliance_controller::on_destroy()
{
    // The body is created outside widgets, so dismissing them does not remove it and it is
    // destroyed by hand.
    destroy_instance(screen);
    hide_buff_indicators(false);
    show_mission_buttons(true);
    restore_context_row(row_return);
    Super::on_destroy();
}

void gui_alliance_controller::on_user_event(int event)
{
    switch (event) {
    case open_or_close:
        widgets.dismiss();
        destroy();
        return;
    case switch_tab: return show_tab(static_cast<Tab>(action_id));
    case tab_event: return send_tab_event();
    }
}

bool gui_alliance_controller::leads_alliance()
{
    const _player& player = the<_player>();
    // A founder id of 0 never counts, or it would match a player whose own iUID is 0.
    return player.alliance.alliance_creator.user.User_ID != 0 &&
           player.alliance.alliance_creator.user.User_ID == player.iUID;
}

/// The founder who left handed the alliance on to the learner: the tab shown gives her what its founder has.
void gui_alliance_controller::take_alliance()
{
    if (!exists<_player>() || the<_player>().alliance.alliance_id == 0) return;
    const bool leads = leads_alliance();
    if (screen) screen->user_event(gui_alliance_screen::refreshed);
    // The screen is refreshed on every change, but rebuilt only when leadership has passed to or
    // from the player, and user_admin is set before that rebuild.
    if (leads == user_admin) return;
    user_admin = leads;
    if (screen) screen->user_event(gui_alliance_screen::rebuild);
}

void gui_alliance_controller::on_back()
{
    user_event(open_or_close);
}

void gui_alliance_controller::highlight_tab(Tab tab)
{
    // Sets state without rebuilding the screen, since the caller may be the screen itself.
    // show_tab() then takes a tap on this tab as a repeat and does nothing.
    state = tab;
    for (const auto& button : tab_buttons) button->image_index = button->action_id == tab ? tone::purple : tone::grey;
}

void gui_alliance_controller::show_tab(Tab tab)
{
    if (tab == state) return;
    highlight_tab(tab);
    if (!screen) {
        screen = create<gui_alliance_screen>(0, 0, elements_layer());
        if (screen) screen->frame = frame_area;
    }
    if (screen) {
        screen->state = tab;
        screen->user_event(gui_alliance_screen::rebuild);
    }
    user_event(tab_event);
}

void gui_alliance_controller::send_tab_event()
{
    static constexpr const char* events[] = {"AllianceScreenAllianceOpen", "AllianceScreenMemberOpen",
                                             "AllianceScreenDonationOpen"};
    // state indexes the names, so they must stand in tab order, and the range test keeps other
    // values out. The info tab shown on opening is not logged; coming back to it later is, because
    // first_init is cleared by the first pass.
    if (state >= info_tab && state <= donations_tab && !(state == info_tab && first_init))
        Analytics_SendEvent(events[state]);
    first_init = false;
}

void gui_alliance_controller::on_draw_interface()
{
    draw_rectangle(screen_area, colour::purple, 0.85 * openness);
    draw_nine_slice(spr::panel, frame_area);
}

} // namespace wb
