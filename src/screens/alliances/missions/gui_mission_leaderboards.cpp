/*
 * Lists the alliance's unexpired missions, each with a button that opens a dialog ranking
 * alliances or members on that mission. The tab asks the server for the missions and, once they
 * are found, builds its rows from the copy the player object keeps. A row hands its two mission
 * ids to the dialog it opens, and the dialog uses one for the alliance ranking and the other for
 * the member ranking. Each ranking has its own stored reply, and read_leaderboard turns the one on
 * show into the places that are drawn.
 */
#include "screens/alliances/missions/gui_mission_leaderboards.hpp"

#include "art/kit.hpp"
#include "art/missions.hpp"
#include "art/ui.hpp"
#include "core/clock.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "player/alliance_records.hpp"
#include "runtime/clipping.hpp"
#include "runtime/draw.hpp"
#include "runtime/time.hpp"
#include "screens/alliances/missions/alliance_mission_obj.hpp"
#include "screens/alliances/missions/mission_rules.hpp"
#include "server/http/game_data.hpp"
#include "server/replies/reply_value.hpp"
#include "server/telemetry/analytics.hpp"
#include "ui/buttons/close_buttons.hpp"
#include "ui/buttons/icon_buttons.hpp"
#include "ui/buttons/plain_buttons.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace wb {
namespace {

// The tab, round its centre.
constexpr Rect panel_area = Rect::centred(0, 0, 1180, 540);
constexpr Rect title_area = Rect::centred(0, -222, 300, 60);
constexpr Rect list_window = Rect::centred(0, 38, 1150, 440);
constexpr Rect empty_text = Rect::centred(0, 40, 900, 90);

// A row, from its left edge and top.
constexpr Vec2 picture_at{60, 50};
// Title and bar end at 920 and 880 from the row's left edge, short of the round button centred at
// 1040.
constexpr Rect title_in_row{120, 10, 800, 38};
constexpr Rect bar_in_row{120, 54, 760, 32};
constexpr Vec2 button_in_row{1040, 50};

// The dialog, round its centre.
constexpr Rect dialog_area = Rect::centred(0, 0, 650, 600);
constexpr Vec2 dialog_close{300, -275};
constexpr double dialog_tabs_y = -220;
constexpr Vec2 dialog_tab_size{280, 60};
constexpr double first_place_y = -140;
// Place 1 is centred at -140 and place 5 at -140 + 4 * 90 = 220, so its lower edge at 260 stays
// inside the dialog, which ends at 300.
constexpr double place_pitch = 90;
constexpr Vec2 place_size{580, 80};
constexpr Frames first_request{5};

constexpr int chests_by_place[] = {3, 2, 1, 0, 0};

} // namespace

// Places count from 1 and the table from 0, so place 1 gives 3 and place 3 gives 1. Places 4 and 5
// give 0, as does any number outside the table, which is never read out of range.
int chest_for_place(int nr)
{
    return nr >= 1 && nr <= 5 ? chests_by_place[nr - 1] : 0;
}

std::vector<leaderboard_object> read_leaderboard(std::string_view json, bool alliances)
{
    std::vector<leaderboard_object> places;
    const ReplyValue board = ReplyValue::parse(json);
    // The reply is an object keyed by the place as text, "1", "2" and so on, so the places come
    // out in order whatever the order of the keys.
    for (int nr = 1; nr <= gui_leaderboard_dialog::get_positions; ++nr) {
        const ReplyValue entry = board[std::to_string(nr)];
        // A place that is missing is skipped while the others keep their numbers, so the drawn
        // ranking shows a gap there.
        if (!entry.is_object()) continue;
        leaderboard_object place{.nr = nr, .is_alliance = alliances, .chest_index = chest_for_place(nr)};
        place.name = alliances ? entry["name"].text() : entry["user"]["Chat_Name"].text();
        // icon_index has two meanings: an alliance's badge, or a member's level. is_alliance tells
        // the drawing code which of the two it holds.
        place.icon_index = alliances ? entry["icon"].integer() : entry["user"]["level"].integer();
        places.push_back(place);
    }
    return places;
}

void leaderboard_mission_object::on_create()
{
    width = 1120;
    height = row_height;
}

void leaderboard_mission_object::on_destroy()
{
    destroy_instance(btn_open_leaderboard);
}

// Run once for each new row, after its list is set: the button made here is placed from the row's
// position and joins the list only if there is one.
void leaderboard_mission_object::fill(const mission_entry& mission)
{
    const double goal = mission.goal_value;
    // Progress is a fraction of the goal: 0.33 of 10 is 3.3 and shows as 3. The upper bound is
    // raised to 0 because std::clamp needs a range that is not reversed, which a negative goal
    // would cause.
    const double progress = std::clamp(std::round(mission.current_progress * goal), 0.0, std::max(goal, 0.0));
    mission_title = fmt::format("{} ({}/{})", mission.title, progress, goal);
    mission_id = mission.mission_id;
    alliance_mission_id = mission.id;
    expiration_time = mission.time_limit;
    // The whole running time, from start to deadline, against which the bar measures what is left.
    mission_time_span = static_cast<double>(mission.time_limit - mission.time_started);
    picture = mission_look(mission.completion_rules.empty() ? "" : mission.completion_rules.front()).picture;
    const Rect area = layout_area();
    btn_open_leaderboard = createButtonTargeted<btn_icon_center>(
        area.x + button_in_row.x, area.y + button_in_row.y, depth - 1, {this, open_leaderboard},
        {.sprite = spr::button_round, .frame = tone::yellow, .icon = spr::icon_trophy, .scale = 0.8});
    btn_open_leaderboard->do_pulse = false;
    btn_open_leaderboard->ignore_click_arr = {Target::all<gui_leaderboard_dialog>()};
    if (list) list->add(btn_open_leaderboard);
}

void leaderboard_mission_object::on_step()
{
    Super::on_step();
}

void leaderboard_mission_object::on_user_event(int event)
{
    // One dialog at a time: a press while another stands does nothing.
    if (event != open_leaderboard || exists<gui_leaderboard_dialog>()) return;
    const auto dialog = create<gui_leaderboard_dialog>(screen_centre, depth - 10);
    // The ids are set only after the dialog has been created, which is why its first request waits
    // a few frames.
    dialog->mission_id = mission_id;
    dialog->alliance_mission_id = alliance_mission_id;
}

void leaderboard_mission_object::on_draw_interface()
{
    // The list's window gives the clipping area, so a row without a list is not drawn.
    if (!list) return;
    const Clipped inside(list->window);
    const Rect area{x - width / 2, top(), width, height};
    draw_nine_slice(spr::panel, area, {.tint = rgb(0xECE6FF)});
    draw_sprite(spr::mission_picture, area.x + picture_at.x, area.y + picture_at.y,
                {.frame = std::max(0, picture), .scale = 0.6});
    draw_label({area.x + title_in_row.x, area.y + title_in_row.y, title_in_row.width, title_in_row.height},
               mission_title,
               {.size = 28, .colour = colour::ink, .halign = HAlign::left, .max_width = title_in_row.width});
    // Once the deadline has passed the bar stands empty at "0s", until the tab is asked for anew.
    const double left = static_cast<double>(std::max<std::int64_t>(0, expiration_time - unix_time()));
    const Rect bar{area.x + bar_in_row.x, area.y + bar_in_row.y, bar_in_row.width, bar_in_row.height};
    // The bar empties as time runs out: 900 seconds left of 3600 fills a quarter. A span of zero
    // or less gives an empty bar and avoids the division.
    draw_bar(bar, mission_time_span > 0 ? std::clamp(left / mission_time_span, 0.0, 1.0) : 0, tone::blue);
    draw_label(bar, localized_time_left(Seconds(left)), {.size = 20, .colour = colour::white, .outline = 2});
}

void gui_mission_leaderboards::on_create()
{
    // list_window is measured from the tab's centre, while the scroller takes window coordinates,
    // so the tab's position is added.
    const Rect window{list_window.x + x, list_window.y + y, list_window.width, list_window.height};
    list = create_scroller(window, elements_layer());
    list->ignore_click_arr = {Target::all<gui_leaderboard_dialog>()};
    user_event(request);
}

void gui_mission_leaderboards::on_destroy()
{
    // The exchange empties `rows` before the first row is destroyed, so nothing finds a
    // half-destroyed list in it.
    for (const auto& row : std::exchange(rows, {})) destroy_instance(row);
    destroy_instance(list);
    // A ranking opened from one of the rows does not outlive the tab.
    destroy_all<gui_leaderboard_dialog>();
}

void gui_mission_leaderboards::on_user_event(int event)
{
    switch (event) {
    case close: destroy(); return;
    case request: return ask();
    case build_rows: return build();
    }
}

void gui_mission_leaderboards::ask()
{
    // A list that did not come leaves the tab as it was.
    const auto take_answer = [this](const std::optional<AllianceMissionsAnswer>& answer) {
        if (!answer) return;
        alliance_missions_found = answer->found;
        // The answer is used only for whether missions were found; build reads the missions
        // themselves from the player. If none were found, rows already standing stay.
        if (alliance_missions_found) build();
    };
    get_game_data(on_answer<AllianceMissionsAnswer>(self(), take_answer), {"alliance_mission", "list"},
                  Json{{"alliance_id", the<_player>().alliance.alliance_id}});
}

void gui_mission_leaderboards::build()
{
    // Old rows go first, so a repeated request replaces the list instead of adding to it.
    for (const auto& row : std::exchange(rows, {})) destroy_instance(row);
    const MissionList read = read_mission_list(the<_player>().json_alliance_missions);
    double y = list->window.y + 5;
    for (const mission_entry& mission : read.missions) {
        // An expired mission is passed over before `y` moves on, so it leaves no gap between the
        // rows.
        if (mission.is_expired) continue;
        const auto row = create<leaderboard_mission_object>(x, y, elements_layer());
        row->list = list;
        // The row keeps its unscrolled place here, besides the `y` it was created at.
        row->start_y = y;
        row->fill(mission);
        rows.push_back(row);
        y += leaderboard_mission_object::pitch;
    }
    // Measured from the window's top and including the first row's margin of 5: three rows give 5
    // plus three pitches.
    list->content_height = y - list->window.y;
}

void gui_mission_leaderboards::on_draw_interface()
{
    const Placed local({.x = x, .y = y});
    draw_nine_slice(spr::panel, panel_area, {.tint = colour::white});
    draw_title_ribbon(title_area, localizedString("mission_leaderboards"), tone::yellow);
    // Needs an answer that found missions, so the text does not flash up while the request is
    // under way. It then shows when no unexpired mission is left.
    if (alliance_missions_found && rows.empty())
        draw_label(empty_text, localizedString("alliance_no_missions"), {.size = 28, .colour = colour::faded_ink});
}

void gui_leaderboard_dialog::on_create()
{
    Super::on_create();
    Analytics_SendEvent("MissionUILeaderboardsPopUpOpen");
    set_transition({.fade = true, .grow = true, .ease = Ease::out_back});
    widgets.add(createButtonTargeted<btn_game_gui_close>(x + dialog_close.x, y + dialog_close.y, elements_layer(),
                                                         {this, open_or_close}));
    const std::pair<Ranking, const char*> tabs[] = {{alliance_ranking, "alliance_rank"},
                                                    {member_ranking, "members_rank"}};
    // The tabs stand at 140 + 6 = 146 either side of the centre, which leaves 12 between them.
    // Each carries its ranking as its action, which ask compares with the dialog's action_id.
    for (const auto& [ranking, label] : tabs)
        tab_buttons.push_back(widgets.add(createButtonTargeted<btn_simple_rect>(
            x + (ranking == alliance_ranking ? -1 : 1) * (dialog_tab_size.x / 2 + 6), y + dialog_tabs_y,
            elements_layer(), {this, request},
            {.action = ranking, .text = localizedString(label), .frame = tone::grey, .size = dialog_tab_size})));
    for (const auto& button : tab_buttons) button->do_pulse = false; // A tab keeps still.
    open_window();
    // The opener fills in the mission ids after creation, and the request needs them. Setting
    // action_id and raising the event does the same as pressing the alliance tab.
    after(first_request, [this] {
        action_id = alliance_ranking;
        user_event(request);
    });
}

void gui_leaderboard_dialog::on_destroy()
{
    Analytics_SendEvent("MissionUILeaderboardsPopUpClose");
    Super::on_destroy();
}

void gui_leaderboard_dialog::on_user_event(int event)
{
    switch (event) {
    case open_or_close: return close_window();
    case request: return ask();
    }
}

// Going back closes the dialog the same way as its close button.
void gui_leaderboard_dialog::on_back()
{
    close_window();
}

void gui_leaderboard_dialog::ask()
{
    // The tab lights up at once, before any answer, and the old places are cleared so that they do
    // not stand under the other tab's colour.
    for (const auto& button : tab_buttons)
        button->image_index = button->action_id == action_id ? tone::yellow : tone::grey;
    places.clear();
    no_results = false;
    // Each answer keeps its own ranking; one that did not come leaves it unasked.
    if (action_id == alliance_ranking) {
        // Emptied before asking, so a failed request leaves an empty text, which show_places takes
        // as no answer, and not the ranking of an earlier press.
        json_alliance_leaderboard.clear();
        const auto take_answer = [this](const std::optional<MissionLeaderboardAnswer>& answer) {
            if (answer) json_alliance_leaderboard = answer->json_leaderboard;
            show_places();
        };
        get_game_data(on_answer<MissionLeaderboardAnswer>(self(), take_answer), {"mission", "leaderboard", mission_id},
                      Json{{"page", 1}, {"n", get_positions}});
    } else {
        // This ranking belongs to the alliance's own run of the mission, so it is asked for with
        // alliance_mission_id and the alliance's id, where the other uses mission_id.
        json_members_leaderboard.clear();
        const auto take_answer = [this](const std::optional<MissionLeaderboardAnswer>& answer) {
            if (answer) json_members_leaderboard = answer->json_leaderboard;
            show_places();
        };
        get_game_data(on_answer<MissionLeaderboardAnswer>(self(), take_answer),
                      {"alliance_mission", "leaderboard", alliance_mission_id},
                      Json{{"alliance_id", the<_player>().alliance.alliance_id}});
    }
}

/// Either answer rebuilds the ranking shown, from its own answer once that is in.
void gui_leaderboard_dialog::show_places()
{
    // Read when the answer arrives, not when it was asked for. If the player changed tabs
    // meanwhile, a late alliance answer is stored but the members' ranking is shown.
    const bool alliances = action_id == alliance_ranking;
    Analytics_SendEvent(alliances ? "MissionUILeaderboardPopUpAllianceOpen" : "MissionUILeaderboardPopUpUserOpen");
    const std::string& json = alliances ? json_alliance_leaderboard : json_members_leaderboard;
    places.clear();
    // Empty text means no answer yet, or none that came, so neither places nor the "no results"
    // line appear.
    if (json.empty()) return;
    // An empty array is a real answer without places, and only this brings up the "no results"
    // line.
    no_results = json == "[]";
    if (!no_results) places = read_leaderboard(json, alliances);
}

void gui_leaderboard_dialog::on_draw_interface()
{
    draw_backdrop();
    // Set after the backdrop, so the dialog's own placement applies to what follows and not to the
    // backdrop.
    const Placed local(placement());
    draw_nine_slice(spr::panel, dialog_area);
    if (no_results)
        draw_label(Rect::centred(0, 40, 520, 120), localizedString("no_results_leaderboard"),
                   {.size = 28, .colour = colour::faded_ink, .wrap_width = 520});
    for (const leaderboard_object& place : places) {
        // The row follows from the place's number, not from its position in the vector: place 3
        // stands at -140 + 2 * 90 = 40 even if place 2 is missing.
        const double row_y = first_place_y + (place.nr - 1) * place_pitch;
        draw_nine_slice(spr::panel, Rect::centred(0, row_y, place_size.x, place_size.y),
                        {.tint = place.nr == 1 ? colour::yellow : rgb(0xECE6FF)});
        draw_text(-250, row_y, std::to_string(place.nr), {.size = 36, .colour = colour::ink});
        // The number from the reply is clamped to the frames used here, 0 to 5 for badges and 0 to
        // 2 for ranks, so a level of 7 draws rank frame 2.
        if (place.is_alliance)
            draw_sprite(spr::alliance_badge, -185, row_y, {.frame = std::clamp(place.icon_index, 0, 5), .scale = 0.45});
        else
            draw_sprite(spr::alliance_rank, -185, row_y, {.frame = std::clamp(place.icon_index, 0, 2), .scale = 0.8});
        draw_label(Rect{-140, row_y - 20, 300, 40}, place.name,
                   {.size = 28, .colour = colour::ink, .halign = HAlign::left, .max_width = 300});
        draw_sprite(spr::mission_chest, 230, row_y, {.frame = place.chest_index, .scale = 0.5});
    }
}

} // namespace wb
