/*
 * Lets the player search for alliances, look at one and ask to join it. The widgets are built once
 * the window is open, and an unfiltered list is asked for at once; later searches come from the
 * text field. Answers end in take_list, which replaces the rows, and a tapped row hands itself to
 * select. That copies the row's record into selected, which the detail panel, the join button and
 * the join request read from then on. join_clicked is raised by send_join and lowered by
 * take_join, so one request is under way at a time.
 */
#include "screens/alliances/alliance/gui_alliance_find.hpp"

#include "art/kit.hpp"
#include "art/ui.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "player/mission_progress.hpp"
#include "runtime/draw.hpp"
#include "runtime/keyboard.hpp"
#include "runtime/values.hpp"
#include "server/http/game_data.hpp"
#include "server/http/requests.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/interaction/hud/hud.hpp"
#include "ui/buttons/close_buttons.hpp"
#include "ui/dialogs/dialog_guard.hpp"
#include "ui/dialogs/gui_alliance_info_dialog.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"
#include "ui/lists/ui_scroller.hpp"
#include "ui/text_input/tb_text_left_aligned.hpp"

#include <fmt/core.h>
#include <nlohmann/json.hpp>
#include <optional>

namespace wb {
namespace {

constexpr double closed_y = -600;

// Round the window's centre.
constexpr Rect panel_area = Rect::centred(0, 0, 1180, 660);
constexpr Rect title_area = Rect::centred(0, -318, 380, 72);
constexpr Vec2 close_offset{560, -300};
constexpr Vec2 find_offset{-230, -240};
constexpr Rect list_area = Rect::centred(-230, 60, 640, 510);
constexpr Rect list_window = Rect::centred(-230, 60, 630, 500);
// Centre of the first row. The list window's top edge is 60 - 250 = -190, and half a row is 45, so
// at -145 the row starts flush with that edge.
constexpr double first_row = -145;
// Rows of height 90 leave a gap of 10. Five of them, as many as a search asks for, take 500, the
// height of list_window.
constexpr double row_pitch = 100;
constexpr Vec2 row_size{610, 90};
constexpr Rect detail_area = Rect::centred(330, 10, 440, 560);
constexpr Vec2 detail_badge{330, -170};
constexpr Rect detail_name = Rect::centred(330, -40, 420, 60);
constexpr Rect detail_founder = Rect::centred(330, 10, 420, 40);
// Counted from the badge's centre, not the window's: the coin lands at (330 + 58, -170 + 60) =
// (388, -110).
constexpr Vec2 detail_level_coin{58, 60};
constexpr Rect detail_members = Rect::centred(330, 70, 420, 50);
constexpr Rect detail_members_label = Rect::centred(330, 110, 420, 30);
constexpr Vec2 join_offset{330, 210};
constexpr Vec2 join_size{250, 80};

// Round a row's centre.
constexpr Vec2 row_badge{-255, 0};
constexpr Rect row_name{-200, -38, 400, 40}; ///< Above the founder's box, as the marks under its line are.
constexpr Rect row_founder{-200, 2, 400, 34};
constexpr Rect row_level = Rect::centred(230, 0, 120, 40);

/// The founder's name after a crown.
void draw_crowned(Rect area, const std::string& name, double size, HAlign align = HAlign::centre)
{
    // At size 28 the crown is 36.4 wide, so in a box of 420 the name may take 420 - 36.4 - 8 =
    // 375.6. When centred, crown, gap and name are treated as one block: a name 100 wide makes it
    // 144.4, and it starts 72.2 left of the centre.
    const double crown = size * 1.3;
    const double name_width = std::min(area.width - crown - 8, measure_text(name, {.size = size}).x);
    const double left = align == HAlign::left ? area.x : area.centre().x - (crown + 8 + name_width) / 2;
    draw_sprite(spr::alliance_rank, left + crown / 2, area.centre().y, {.frame = 2, .scale = crown / 64});
    draw_label(
        {left + crown + 8, area.y, area.width - crown - 8, area.height}, name,
        {.size = size, .colour = colour::faded_ink, .halign = HAlign::left, .max_width = area.width - crown - 8});
}

// Strictly less: an alliance of 30 out of 30 is full, and so is a record whose limit is 0.
bool has_room(const alliance_record& alliance)
{
    return alliance.current_users < alliance.max_user;
}

} // namespace

void gui_alliance_list_element::on_create()
{
    Super::on_create();
    set_face(spr::panel, 0, row_size);
    draw_texts = false;
    do_pulse = false;
    cr_mode = Entrance::from_right;
}

// The cast gives null when the parent is gone or is another kind of screen, and the tap then does
// nothing.
void gui_alliance_list_element::on_tapped()
{
    if (auto* screen = dynamic_cast<gui_alliance_find*>(_parent.first())) screen->select(*this);
}

void gui_alliance_list_element::draw_content() const
{
    // Yellow marks the chosen row; select clears the flag on the others before setting it here.
    draw_nine_slice(spr::panel, Rect::centred(0, 0, row_size.x, row_size.y),
                    {.tint = clicked ? colour::yellow : colour::white});
    draw_sprite(spr::alliance_badge, row_badge.x, row_badge.y, {.frame = alliance.icon, .scale = 0.6});
    std::string name = alliance.name;
    if (alliance.is_private) name += " (" + localizedString("private") + ")";
    draw_label(row_name, name, {.size = 30, .colour = colour::ink, .halign = HAlign::left, .max_width = 400});
    draw_crowned(row_founder, alliance.alliance_creator.user.Chat_Name, 24, HAlign::left);
    draw_label(row_level, localizedString("level") + " " + std::to_string(alliance.level),
               {.size = 26, .colour = colour::ink});
}

void gui_alliance_find::on_create()
{
    Super::on_create();
    set_transition({.closed_at = Vec2{x, closed_y}, .ease = Ease::linear});
    // Opening waits one frame, so on_create has returned before the window starts to move.
    after(Frames{1}, [this] { open_window(); });
}

// Repeats the cleanup of on_closing for a window that is destroyed without being closed first.
// After a normal close remove_rows finds an empty array, so the second run does no harm.
void gui_alliance_find::on_destroy()
{
    remove_rows();
    destroy_instance(tb_find);
    Super::on_destroy();
}

// Receives the events that the buttons, the text field and the success dialog were given as their
// target. A tapped row does not pass through here; it calls select directly.
void gui_alliance_find::on_user_event(int event)
{
    switch (event) {
    case open_or_close:
        if (!closed) close_window();
        return;
    case build_widgets: return build();
    case join_pressed: return send_join();
    case joined_seen: return open_alliance();
    case search: return send_search();
    }
}

void gui_alliance_find::on_key_release(Key key)
{
    // Back is left alone while the on-screen keyboard or a dialog is up, so that one press does
    // not also take away the window behind them.
    if (key == Key::back && !closed && !keyboard().is_visible() && !dialog_is_open()) close_window();
}

void gui_alliance_find::on_opening()
{
    scp_show_HUD(false);
    Analytics_SendEvent("AllianceJoinOpen");
}

void gui_alliance_find::on_opened()
{
    build();
}

// Reached from on_opened and from the build_widgets event. The text field doubles as the sign that
// the widgets exist, so a second call changes nothing.
void gui_alliance_find::build()
{
    if (tb_find) return;
    widgets.add(createButtonTargeted<btn_game_gui_close>(x + close_offset.x, y + close_offset.y, elements_layer(),
                                                         {this, open_or_close}));
    btn_join = widgets.add(create_alliance_big_button(position() + join_offset, elements_layer(), {this, join_pressed},
                                                      localizedString("join")));
    btn_join->ignore_click_arr = {Target::all<gui_alliance_info_dialog>()};
    // Needs btn_join, which set_join_button tests for; called before the button was made, it would
    // return without giving it a look.
    set_join_button(JoinState::nothing_chosen);
    list = widgets.add(create_scroller({list_window.x + x, list_window.y + y, list_window.width, list_window.height},
                                       elements_layer()));
    list->ignore_click_arr = {Target::all<gui_alliance_info_dialog>()};

    tb_find = create<tb_text_left_aligned>(position() + find_offset, elements_layer());
    tb_find->can_space = true;
    tb_find->placeholder = localizedString("find_alliance_placeholder");
    tb_find->inset_w = 600;
    tb_find->create_find_button = true;
    // The field reports back through this pair: its event arrives in on_user_event as search and
    // runs send_search.
    tb_find->_parent = this;
    tb_find->_parent_event = search;
    tb_find->trigger_on_close = true;
    tb_find->ignore_click_arr = {Target::all<gui_alliance_info_dialog>()};
    tb_find->user_event(tb_text_left_aligned::add_find_button);

    // No query goes with this first request, so there can be something to choose from before the
    // player has typed a word.
    ask_alliances({"alliance", "search"}, nullptr);
}

/// Alliances that did not come leave the list as it was.
void gui_alliance_find::ask_alliances(const GameDataMessage& message, const Json& query)
{
    // take_list runs even without an answer. send_search has already removed the rows by then, so
    // this brings back the rows of the last list that did arrive.
    const auto take_answer = [this](const std::optional<AllianceListAnswer>& answer) {
        if (answer) alliances_list = answer->items;
        take_list();
    };
    get_game_data(on_answer<AllianceListAnswer>(self(), take_answer), message, query);
}

// Only requested really disables the button. In the nothing_chosen and full states it stays
// pressable: send_join answers the first with a dialog of its own, and sends the second to the
// server, whose refusal take_join shows.
void gui_alliance_find::set_join_button(JoinState state)
{
    if (!btn_join) return;
    const bool asked = state == JoinState::requested;
    btn_join->text = localizedString(asked ? "requested" : "join");
    // Without a choice, or at a full alliance, it only looks closed: a press tells the learner why it cannot join.
    btn_join->enabled = !asked;
    btn_join->btn_color_enabled =
        state == JoinState::open ? btn_alliance_big::default_look : btn_alliance_big::disabled_look;
}

// The order of the tests matters. An id of 0 means no choice, whatever the other fields hold, and
// a request already made outranks a lack of room: 30 out of 30 with on_join_request set is
// requested, not full.
gui_alliance_find::JoinState gui_alliance_find::state_of(const alliance_record& alliance)
{
    if (alliance.alliance_id == 0) return JoinState::nothing_chosen;
    if (alliance.on_join_request) return JoinState::requested;
    return has_room(alliance) ? JoinState::open : JoinState::full;
}

// Offline, the rows and the choice stay as they are. Online, both are cleared before the request
// goes out, so the join button cannot act on an alliance that has left the list.
void gui_alliance_find::send_search()
{
    display_no_search_results = false;
    if (!is_online()) {
        show_info_dialog("", localizedString("need_online"), dialog_layer());
        return;
    }
    remove_rows();
    selected = {};
    set_join_button(JoinState::nothing_chosen);
    ask_alliances(
        {"alliance", "search", 0},
        Json{{"query", tb_find ? tb_find->text : ""}, {"n", search_results_to_display}, {"page", search_results_page}});
    Analytics_SendEvent("AllianceJoinSearch");
}

void gui_alliance_find::remove_rows()
{
    // The array is emptied before the first row is destroyed, so it does not hold references to
    // rows already gone, and calling this twice is harmless.
    for (const auto& row : std::exchange(search_results_arr, {})) destroy_instance(row);
    if (list) list->clear();
}

void gui_alliance_find::take_list()
{
    remove_rows();
    display_no_search_results = alliances_list.empty();
    for (const ReplyValue& record : alliances_list) {
        // Placed by the number of rows made so far, which remove_rows has set back to 0: the
        // centres fall at y - 145, y - 45, y + 55 and so on.
        const double row_y = y + first_row + row_pitch * static_cast<double>(search_results_arr.size());
        const auto row = createButtonParented<gui_alliance_list_element>(x + list_area.centre().x, row_y,
                                                                         elements_layer(), {this, noone});
        row->alliance = read_alliance(record);
        // The level is worked out from the XP here, once, so the row and the detail panel, which
        // shows a copy of this record, agree.
        row->alliance.level = alliance_level_by_xp(row->alliance.level, row->alliance.xp);
        row->ignore_click_arr = {Target::all<gui_alliance_info_dialog>()};
        search_results_arr.push_back(list ? list->add(row) : row);
    }
}

void gui_alliance_find::select(gui_alliance_list_element& row)
{
    for (const auto& other : search_results_arr) other->clicked = false;
    row.clicked = true;
    // A copy, so the detail panel and the join request do not depend on the row, which the next
    // list destroys.
    selected = row.alliance;
    set_join_button(state_of(selected));
    Analytics_SendEvent("AllianceJoin_" + replace_all(selected.name, " ", "_") + "_InfoOpen");
}

void gui_alliance_find::send_join()
{
    if (!is_online()) {
        show_info_dialog("", localizedString("need_online"), dialog_layer());
        return;
    }
    if (selected.alliance_id == 0) {
        show_info_dialog("", localizedString("alliance_id_not_found_error"), dialog_layer());
        return;
    }
    // A request is still waiting for its answer; take_join clears the flag whichever way the
    // answer goes.
    if (join_clicked) return;
    join_clicked = true;
    Analytics_SendEvent("AllianceJoinOK");
    // An answer that did not come is a refusal without words.
    const auto take_answer = [this](const std::optional<AllianceChangeAnswer>& answer) {
        take_join(answer.value_or(AllianceChangeAnswer{}));
    };
    set_game_data(on_answer<AllianceChangeAnswer>(self(), take_answer), {"alliance", "join", selected.alliance_id},
                  Json{{"message", ""}});
    // Shown as requested before the server has spoken, which also disables the button. A refusal
    // puts it back by way of state_of, since on_join_request is not set until take_join succeeds.
    set_join_button(JoinState::requested);
}

void gui_alliance_find::take_join(const AllianceChangeAnswer& answer)
{
    if (!join_clicked) return;
    join_clicked = false;
    const AllianceChangeAnswer::Joining join_success = answer.join_success;
    const std::string& join_message = answer.message;
    const ReplyValue& alliance_data_obj = answer.alliance_data_obj;
    if (join_success == AllianceChangeAnswer::join_refused) {
        // Nothing was asked for, so the alliance is offered again as it was.
        set_join_button(state_of(selected));
        show_info_dialog(localizedString("alert"),
                         join_message.empty() ? localizedString("alliance_join_failed") : join_message, dialog_layer());
        return;
    }
    // The server's record is preferred; without one, the choice made in the list supplies the name
    // and badge for the dialog.
    const alliance_record alliance = alliance_data_obj.present() ? read_alliance(alliance_data_obj) : selected;
    const std::string text =
        localizedString(join_success == AllianceChangeAnswer::joined ? "alliance_joined_2" : "alliance_request");
    const auto dialog = show_info_dialog(localizedString("alliance_joined_title"),
                                         replace_all(text, "&&alliancename&&", alliance.name), dialog_layer());
    dialog->_draw_icon = true;
    dialog->_alliance_icon = spr::alliance_badge;
    dialog->_alliance_image_index = alliance.icon;
    scp_check_and_upload_mission_progress("social_alliance_allied", 1);
    // The row and selected hold separate records, so both are marked. With the row left unmarked,
    // tapping it again would copy the old state and offer the join once more.
    for (const auto& row : search_results_arr)
        if (row->alliance.alliance_id == selected.alliance_id) row->alliance.on_join_request = true;
    selected.on_join_request = true;
    if (join_success == AllianceChangeAnswer::join_requested) {
        dialog->btn_text = localizedString("ok");
        Analytics_SendEvent("AllianceJoinPrivateSuccess");
        return;
    }
    dialog->btn_text = localizedString("alliance_dashboard");
    // Leads the dialog's button back here as joined_seen, which runs open_alliance. A mere request
    // has returned above and gets no such link.
    dialog->_parent = this;
    dialog->_parent_event = joined_seen;
    if (alliance_data_obj.present()) {
        scp_alliance_write_info_to_player_obj(alliance);
    } else {
        // The reply keeps the alliance for the player, who waits for it rather than this window, which may be gone.
        const auto keep_alliance = [](const std::optional<OwnAllianceAnswer>& /*answer*/) {};
        get_game_data(on_answer<OwnAllianceAnswer>(first<_player>(), keep_alliance), {"alliance", "mine"});
    }
    Analytics_SendEvent("AllianceJoinPublicSuccess");
}

void gui_alliance_find::open_alliance()
{
    // Must come before close_window: on_closing reads it, and would otherwise bring the HUD back
    // over the alliance screen created here.
    actually_close = false;
    create<gui_alliance_controller>(screen_centre, depth);
    close_window();
}

void gui_alliance_find::on_closing()
{
    if (actually_close) scp_show_HUD(true);
    remove_rows();
    destroy_instance(tb_find);
    Analytics_SendEvent("AllianceJoinClose");
}

void gui_alliance_find::on_draw_interface()
{
    draw_backdrop();
    // While this object lives, drawing is relative to the window, which the area constants count
    // on. draw_selected relies on it too, so it has to be called from within this scope.
    const Placed local(placement());
    draw_nine_slice(spr::panel, panel_area);
    draw_title_ribbon(title_area, localizedString("find_alliance"), tone::purple);
    draw_rounded_rectangle(list_area, 24, colour::sand, 0.6);
    // Set by take_list alone and cleared when a search starts, so the words do not appear while an
    // answer is awaited.
    if (display_no_search_results)
        draw_label(Rect::centred(list_area.centre().x, 0, 560, 60), localizedString("no_results"),
                   {.size = 30, .colour = colour::faded_ink});
    draw_selected();
}

void gui_alliance_find::draw_selected() const
{
    if (selected.alliance_id == 0) {
        draw_label(detail_area, localizedString("alliance_pick_one"),
                   {.size = 28, .colour = colour::faded_ink, .wrap_width = detail_area.width - 40});
        return;
    }
    draw_sprite(spr::alliance_badge, detail_badge.x, detail_badge.y, {.frame = selected.icon, .scale = 1.2});
    // The level sits in a coin on the badge's lower corner.
    const Vec2 coin = detail_badge + detail_level_coin;
    // The dark disc of radius 30 shows as a rim 4 wide round the yellow one of 26.
    draw_circle(coin, 30, colour::ink);
    draw_circle(coin, 26, colour::yellow);
    draw_text(coin.x, coin.y, std::to_string(selected.level),
              {.size = 30, .colour = colour::white, .max_width = 44, .outline = 2});
    draw_label(detail_name, selected.name, {.size = 40, .colour = colour::ink, .max_width = detail_name.width});
    draw_crowned(detail_founder, selected.alliance_creator.user.Chat_Name, 28);
    // Turns red on the same condition by which has_room calls an alliance full.
    draw_label(detail_members, fmt::format("{}/{}", selected.current_users, selected.max_user),
               {.size = 40, .colour = selected.current_users < selected.max_user ? colour::ink : colour::red});
    draw_label(detail_members_label, localizedString("members"), {.size = 24, .colour = colour::faded_ink});
}

} // namespace wb
