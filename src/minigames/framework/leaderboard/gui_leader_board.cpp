/*
 * Asks the server for a minigame's ranking, turns the reply into rows and draws them in a
 * scrolling list. The first frame and the tabs go through run_action to ask, and the lower button
 * goes to find; the replies to both end in take_rows, which replaces the rows and orders the
 * challenge buttons after a delay. The widgets are built separately, shortly after the window has
 * opened, so rows can arrive before the list exists. The drawing and the challenge buttons both
 * work from the same rows, and me_rank is an index into them.
 */
#include "minigames/framework/leaderboard/gui_leader_board.hpp"

#include "art/challenge.hpp"
#include "art/kit.hpp"
#include "art/minigames.hpp"
#include "core/globals.hpp"
#include "core/numbers.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/framework/selection/gui_mg_select.hpp"
#include "minigames/framework/traits.hpp"
#include "multiplayer/challenge/btn_challenge_leaderboard.hpp"
#include "multiplayer/challenge/gui_challenge_mg.hpp"
#include "multiplayer/fwd.hpp"
#include "player/_player.hpp"
#include "runtime/json.hpp"
#include "screens/settings/prompt_actions.hpp"
#include "server/http/requests.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/town.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/dialogs/dialog_guard.hpp"
#include "ui/drawing/panels.hpp"

#include <cmath>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace wb {
namespace {

constexpr int most_rows = 50;
constexpr int rows_round_learner = 4;

// The panel's top edge then lies 400 + 16 - 320 = 96 below the screen's lower edge, so the closed
// board is wholly out of sight.
constexpr Vec2 closed_place{screen_centre.x, screen_height + 400};

// Round the board's centre.
constexpr Rect panel_area = Rect::centred(0, 16, 800, 640);
// Shows 400 / 50 = 8 whole rows at a time. The scroller's window and the clipping of the drawn
// rows both come from this area, which keeps buttons and rows aligned.
constexpr Rect list_area{-370, -186, 740, 400};
constexpr double row_height = 50;
constexpr Vec2 first_tab{-130, -244};
constexpr double tab_spacing = 260;
constexpr Vec2 tab_size{240, 72};
constexpr Vec2 back_place{376, -280};
constexpr Vec2 find_me_place{0, 286};
constexpr Vec2 find_me_size{280, 76};
constexpr double challenge_x = 334; ///< Right of the board's centre.
constexpr Rect score_box{0, 0, 150, 40};

constexpr Seconds buttons_delay = 0.2s;
constexpr Seconds challenge_buttons_delay = 0.5s;
constexpr Seconds registration_delay = 0.75s;

std::string event_name(int mg, std::string_view suffix)
{
    return fmt::format("MG{}{}", mg, suffix);
}

} // namespace

// Later blanks stay: "Ann B Lee" becomes "AnnB Lee".
std::string board_name(std::string_view name)
{
    std::string shown(name);
    if (const auto blank = shown.find(' '); blank != std::string::npos) shown.erase(blank, 1);
    return shown;
}

// Multiplies before rounding, so three decimals of the server's figure count: 1.2346 becomes
// 1234.6 and then 1235.
std::string board_score(double score)
{
    return string_thousands(std::round(score * 1000));
}

bool gui_leader_board::offers_challenges() const
{
    return minigame_traits(mg_index).challenged_from_board && is_defined<gui_challenge_mg>();
}

// A guest gets true without any rank, because the same button then leads to registration. For
// others a rank of 0 counts as no place, just like a missing entry or a selection that is gone.
bool gui_leader_board::can_find_learner() const
{
    if (the<_player>().i_curent_acc_is_guest) return true;
    if (!owner) return false;
    const auto rank = owner->r_map.find(mg_index);
    return rank != owner->r_map.end() && rank->second != 0;
}

bool leaderboard_open()
{
    return exists<gui_leader_board>();
}

void gui_leader_board::on_create()
{
    Super::on_create();
    set_transition({.closed_at = closed_place, .open_at = position(), .ease = Ease::out_cubic});
    // The wait of one frame gives the opener time to set mg_index and owner, which the request
    // needs. The request goes out before the window opens, so run_action does not log this first
    // tab as a press.
    after(Frames{1}, [this] {
        action_id = global_tab;
        run_action();
        open_window();
    });
}

void gui_leader_board::on_destroy()
{
    Super::on_destroy();
    remove_challenge_buttons();
}

void gui_leader_board::on_user_event(int event)
{
    switch (event) {
    case open_or_close: return toggle_window();
    case build_widgets: return add_buttons();
    case remove_widgets: return widgets.dismiss();
    case act: return run_action();
    case clear_rows:
        // me_rank has to go together with the rows it points into, or another player's row would
        // be highlighted as the learner's.
        rows.clear();
        me_rank = -1;
        return;
    case add_challenge_buttons: return place_challenge_buttons();
    case challenge: return challenge_player();
    }
}

void gui_leader_board::on_key_release(Key key)
{
    // While a dialog is open the back key does nothing here, so one press cannot close the board
    // behind it as well.
    if (key == Key::back && !closed && !dialog_is_open()) close_window();
}

void gui_leader_board::on_opened()
{
    // The handle is kept so that on_closing can cancel the building when the board is closed
    // within these 0.2 seconds.
    buttons_due = event_after(buttons_delay, build_widgets);
}

void gui_leader_board::on_closing()
{
    buttons_due.cancel();
    remove_challenge_buttons();
}

void gui_leader_board::add_buttons()
{
    if (closed) return;
    Analytics_SendEvent(event_name(mg_index, "BoardEnter"));
    // The vector is indexed by action number, so it must start empty and take the global tab (0)
    // before the friends tab (1).
    tabs.clear();
    const auto add = [this](Vec2 place, ButtonOptions options) {
        const auto button =
            widgets.add(createButtonTargeted(x + place.x, y + place.y, elements_layer(), {this, act}, options));
        button->do_pulse = false;
        return button;
    };
    tabs.push_back(add(first_tab, {.action = global_tab,
                                   .text = localizedString("global"),
                                   .sprite = spr::button,
                                   .size = tab_size,
                                   .icon = spr::icon_globe}));
    tabs.push_back(add(first_tab + Vec2{tab_spacing, 0}, {.action = friends_tab,
                                                          .text = localizedString("friends"),
                                                          .sprite = spr::button,
                                                          .size = tab_size,
                                                          .icon = spr::icon_people}));
    add(back_place, {.action = back, .sprite = spr::button_close});
    const bool is_guest = the<_player>().i_curent_acc_is_guest;
    // Grey is only a look: the button still reports its press, and find then returns without doing
    // anything.
    b_findme = add(find_me_place, {.action = find_me,
                                   .text = localizedString(is_guest ? "register" : "find_me"),
                                   .sprite = spr::button,
                                   .frame = can_find_learner() ? tone::green : tone::grey,
                                   .size = find_me_size,
                                   .icon = is_guest ? spr::icon_star : spr::icon_home});
    // Lights exactly one tab. With only_friends false, tab 0 compares false with false and turns
    // blue, while tab 1 compares true with false and turns grey.
    for (std::size_t tab = 0; tab < tabs.size(); ++tab)
        tabs[tab]->image_index = (tab == friends_tab) == only_friends ? tone::blue : tone::grey;
    // Rows that came before the list existed give it its height here; take_rows sets the height
    // for later ones.
    list = widgets.add(create_scroller({x + list_area.x, y + list_area.y, list_area.width, list_area.height},
                                       elements_layer(), row_height * static_cast<double>(rows.size())));
    // The delayed placing does nothing without a list, so rows that came early get their buttons
    // here.
    place_challenge_buttons();
}

void gui_leader_board::run_action()
{
    // While the challenge dialog exists, the tabs, the search and the close button all do nothing.
    if (exists<gui_challenge_mg>()) return;
    switch (action_id) {
    case global_tab:
    case friends_tab:
        if (!closed)
            Analytics_SendEvent(event_name(mg_index, action_id == global_tab ? "BoardGlobal" : "BoardFriends"));
        return ask(action_id == friends_tab);
    case find_me: return find();
    // The close button comes here, as would any action number without a case of its own.
    default: Analytics_SendEvent(event_name(mg_index, "BoardBack")); return close_window();
    }
}

void gui_leader_board::ask(bool friends)
{
    // The old rows stay on the board until the answer comes, but their buttons go now, so nobody
    // is challenged from a list about to be replaced.
    remove_challenge_buttons();
    only_friends = friends;
    for (std::size_t tab = 0; tab < tabs.size(); ++tab)
        if (tabs[tab]) tabs[tab]->image_index = (tab == friends_tab) == only_friends ? tone::blue : tone::grey;
    // A list that did not come leaves the board empty.
    const auto take_answer = [this](const std::optional<HighScoresAnswer>& answer) {
        take_rows(answer ? answer->response_map : std::string());
    };
    scp_http_request(on_answer<HighScoresAnswer>(self(), take_answer), "getHighScore.php",
                     {{"id", std::to_string(the<_player>().iUID)},
                      {"mg_no", std::to_string(mg_index)},
                      {"users", std::to_string(most_rows)},
                      {"only_friend", friends ? "1" : "0"}});
}

void gui_leader_board::find()
{
    if (the<_player>().i_curent_acc_is_guest) {
        // The selection is sent its open-or-close event first, and registration follows 0.75
        // seconds later. The timer hangs on the player and not on the board, so it does not depend
        // on the board still being there.
        perform_event(owner, p_window::open_or_close);
        Analytics_SendEvent("MGBoardRegisterOpen");
        the<_player>().after(registration_delay, [] { scp_delayed_context(context_action::register_guest); });
        return;
    }
    if (!can_find_learner()) return;
    remove_challenge_buttons();
    // Rows that did not come leave the board empty.
    const auto take_answer = [this](const std::optional<RanksDetailAnswer>& answer) {
        take_rows(answer ? answer->luser_map : std::string());
    };
    // A learner who is already among the rows is not asked for again. Otherwise the answer
    // replaces the whole ranking, not just her row.
    if (me_rank < 0)
        scp_http_request(on_answer<RanksDetailAnswer>(self(), take_answer), "getPlayerRanksDetail.php",
                         {{"id", std::to_string(the<_player>().iUID)},
                          {"mg_no", std::to_string(mg_index)},
                          {"users", std::to_string(rows_round_learner)}});
    Analytics_SendEvent(event_name(mg_index, only_friends ? "BoardFriendsFind" : "BoardGlobalFind"));
}

// Expects a JSON object whose "default" member is an array of records. Entries that are not
// objects are skipped, and so is everything after the fiftieth row.
void gui_leader_board::take_rows(std::string_view list_text)
{
    // Must come before the filling: it also sets me_rank to -1, and the loop changes that only if
    // it meets the learner.
    user_event(clear_rows);
    const Json read = parse_json(list_text);
    const Json* records = read.is_object() && read.contains("default") ? &read["default"] : nullptr;
    if (records && records->is_array())
        for (const Json& record : *records) {
            if (!record.is_object() || std::ssize(rows) >= most_rows) continue;
            // A missing field reads as 0, and so does a number sent as text, such as "12". An
            // incomplete record therefore still makes a row.
            const auto number = [&](const char* key) {
                const auto value = record.find(key);
                return value != record.end() && value->is_number() ? value->get<double>() : 0.0;
            };
            const auto name = record.find("User_Name");
            rows.push_back(
                {.id = static_cast<UserId>(number("User_ID")),
                 .rank = static_cast<int>(number("Rank")),
                 .name = board_name(name != record.end() && name->is_string() ? name->get<std::string>() : ""),
                 .trophy = std::max(0, static_cast<int>(number("Trophy_Rank"))),
                 .score = board_score(number("Score"))});
            if (rows.back().id == the<_player>().iUID) me_rank = static_cast<int>(rows.size()) - 1;
        }
    if (list) {
        list->content_height = row_height * static_cast<double>(rows.size());
        // Leaves two rows in view above the learner's: for index 10 the offset is (10 - 2) * 50 =
        // 400. Without her among the rows the list starts at the top.
        list->scroll_to(me_rank < 0 ? 0 : (me_rank - 2) * row_height);
    }
    event_after(challenge_buttons_delay, add_challenge_buttons);
}

void gui_leader_board::place_challenge_buttons()
{
    if (closed || !list || !offers_challenges()) return;
    // Both the building of the widgets and the delayed event come here, so the old buttons are
    // removed first to avoid doubles.
    remove_challenge_buttons();
    for (std::size_t index = 0; index < rows.size(); ++index) {
        if (rows[index].id == the<_player>().iUID) continue;
        // The height is the middle of the row in an unscrolled list: index 2 lies 2.5 * 50 = 125
        // below the window's top.
        const auto button = createButtonTargeted<btn_challenge_leaderboard>(
            x + challenge_x, list->window.y + (static_cast<double>(index) + 0.5) * row_height, elements_layer() - 1,
            {this, challenge},
            {.action = 2,
             .parent = {this, open_or_close},
             .sprite = spr::button_round,
             .frame = tone::yellow,
             .size = {54, 54},
             .icon = spr::challenge_swords_icon});
        button->challengee_id = rows[index].id;
        button->mg_index = mg_index;
        button->do_pulse = false;
        list->add(button);
    }
}

void gui_leader_board::remove_challenge_buttons()
{
    if (list) list->clear();
}

// Reads the opponent from the town's fields and not from the rows, so those fields must be set
// before this event comes.
void gui_leader_board::challenge_player()
{
    const _town& town = the<_town>();
    scp_challenge_player_to_minigame(layer_challenge_dialog, town.challengee_id, town.challengee_name,
                                     town.challengee_av, mg_index);
}

void gui_leader_board::on_draw_interface()
{
    draw_backdrop();
    // The backdrop is drawn before this, outside the board's placement; the panel and the rows
    // after it use coordinates round the board's centre and follow its movement.
    const Placed local(placement());
    draw_titled_panel(panel_area, to_upper(localizedString("top_player")));
    draw_rows();
}

void gui_leader_board::draw_rows() const
{
    const Clipped inside(list_area);
    const bool with_buttons = offers_challenges();
    // Starts above the list by the scrolled distance, or at its top while there is no scroller
    // yet.
    Rect area{list_area.x, list_area.y - (list ? list->offset() : 0), list_area.width, row_height};
    for (std::size_t index = 0; index < rows.size(); ++index, area.y += row_height) {
        // Skips rows that lie wholly outside. Those cut by an edge are drawn and clipped.
        if (area.bottom() < list_area.y || area.y > list_area.bottom()) continue;
        const Row& row = rows[index];
        const bool own = static_cast<int>(index) == me_rank;
        if (own || index % 2 == 0)
            draw_rounded_rectangle(area.grown(-2), 18, own ? colour::yellow : colour::sand, own ? 0.7 : 0.45);
        const double middle = area.centre().y;
        draw_sprite(spr::board_trophy, area.x + 32, middle, {.frame = row.trophy});
        draw_text(area.x + 64, middle, row.name,
                  {.size = 26, .halign = HAlign::left, .max_width = 400, .literal = true});
        // In a duel game the box ends at 370 - 160 + 75 = 285, clear of the challenge button,
        // whose left edge is at 334 - 27 = 307.
        const Rect box =
            Rect::centred(area.right() - (with_buttons ? 160 : 90), middle, score_box.width, score_box.height);
        draw_nine_slice(spr::inset, box);
        draw_text(box.centre().x, middle, row.score, {.size = 24, .max_width = box.width - 16});
    }
}

} // namespace wb
