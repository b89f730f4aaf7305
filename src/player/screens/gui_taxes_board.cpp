/*
 * Switches the tax report between its figures and the leaderboard, and runs the leaderboard's
 * buttons and requests. A toggle flips shows_board, starts the cross-fade and schedules the event
 * that rebuilds the buttons. A board button is known by its index in board_buttons, which is also
 * its action, so the order of building carries meaning. A press changes the choice held in board,
 * then sends a new query under a time-out, and the answer ends in rows or in board_timed_out.
 */
#include "art/kit.hpp"
#include "art/player.hpp"
#include "data/localisation/localisation.hpp"
#include "player/screens/gui_taxes.hpp"
#include "server/http/requests.hpp"
#include "server/telemetry/analytics.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/dialogs/confirm_request.hpp"

// The leaderboard view of the tax report: its buttons and its requests.

namespace wb {
namespace {

using Action = CityLeaderboard::Action;

constexpr Seconds request_time_out = 4s;
constexpr Seconds fade_time = 0.3s;
constexpr Seconds fade_in_delay = 0.5s;

// Round the report's centre.
constexpr Vec2 first_category{-370, -100};
constexpr double category_spacing = 124;
constexpr Vec2 back_place{428, -260};
constexpr Vec2 first_wide_button{-260, 304};
constexpr Vec2 wide_button_size{240, 84};
constexpr double wide_button_spacing = 260;

} // namespace

void gui_taxes::toggle_board()
{
    // The view stays put once collecting has begun. Being offline bars only the way in, so the way
    // back to the figures stays open.
    if (is_collecting) return;
    if (!shows_board && !is_online()) {
        scpGetUserConfirm({.title = "error", .body = "no_net", .isAcknowledge = true});
        return;
    }
    shows_board = !shows_board;
    // The view that leaves fades at once and is gone after 0.3 s, while the other waits 0.5 s, so
    // the two do not overlap. Stopping the old tweens first keeps a quick second toggle from
    // having two of them pull at one alpha.
    for (const auto& [alpha, shown] : {std::pair{&figures_alpha, !shows_board}, {&board_alpha, shows_board}}) {
        stop_tweens(*alpha);
        tween(*alpha).to(shown ? 1 : 0).delay(shown ? fade_in_delay : 0s).over(fade_time);
    }
    event_after(0.1s, rebuild_buttons);
    if (!shows_board) return;
    request_board(board.entering_query());
    Analytics_SendEvent("NotifTaxBoardEnter");
}

void gui_taxes::change_buttons()
{
    widgets.dismiss();
    // Until add_board_buttons fills the list again, act_on_board finds it empty and ignores
    // presses.
    board_buttons.clear();
    remove_money_bags();
    if (shows_board) return add_board_buttons();
    add_money_bags();
    add_report_buttons();
}

void gui_taxes::add_board_buttons()
{
    const auto add = [this](Vec2 place, ButtonOptions options) {
        // The size is read before the push, so it is the index this button is about to get. The
        // calls below must therefore follow the values of Action, or restyle_board_buttons would
        // tint the wrong buttons.
        options.action = static_cast<int>(board_buttons.size());
        board_buttons.push_back(widgets.add(
            createButtonTargeted(x + place.x, y + place.y, elements_layer(), {this, board_action}, options)));
        board_buttons.back()->do_pulse = false;
    };
    const auto add_wide = [&](int column, std::string_view label, const Sprite& icon) {
        add(first_wide_button + Vec2{column * wide_button_spacing, 0},
            {.text = localizedString(label), .sprite = spr::button, .size = wide_button_size, .icon = icon});
    };
    for (const Action category : {Action::by_level, Action::by_cash, Action::by_stars})
        add(first_category + Vec2{0, category_spacing * static_cast<int>(category)},
            {.sprite = spr::button_round, .icon = CityLeaderboard::icon_of(category)});
    add_wide(0, "global", spr::tax_icon_world);
    add_wide(1, "friends", spr::icon_heart);
    add(back_place, {.sprite = spr::button_close});
    add_wide(2, "find_me", spr::icon_home);
    restyle_board_buttons();
    widgets.add(board.add_scroller(position(), elements_layer()));
}

void gui_taxes::restyle_board_buttons()
{
    const auto light = [this](Action action, bool lit, int lit_tone) {
        board_buttons[action]->image_index = lit ? lit_tone : tone::grey;
    };
    for (const Action category : {Action::by_level, Action::by_cash, Action::by_stars})
        light(category, category == board.category(), tone::blue);
    light(Action::worldwide, board.is_worldwide(), tone::blue);
    light(Action::among_friends, !board.is_worldwide(), tone::blue);
    light(Action::find, board.can_find_learner(), tone::green);
}

void gui_taxes::act_on_board()
{
    if (!shows_board || board_buttons.empty()) return;
    if (action_id == Action::find && !board.can_find_learner()) return;
    // The choice is applied before query() and the restyling read it. Going back is reported too,
    // but sends no request.
    Analytics_SendEvent(board.apply(action_id));
    if (action_id == Action::back) return toggle_board();
    request_board(board.query());
    restyle_board_buttons();
}

void gui_taxes::request_board(const QueryFields& query)
{
    board.status = CityLeaderboard::Status::loading;
    scp_http_request(on_answer<CityLeaderboardAnswer>(self(), [this](const auto& answer) { take_board(answer); }),
                     "getCityLeaderboard.php", query);
    // The time-out of an earlier request must not strike this one, so a press during loading
    // starts the four seconds afresh.
    board_time_out.cancel();
    board_time_out = event_after(request_time_out, board_timed_out);
}

/// A board that did not come, or that the server refused, counts as timed out.
void gui_taxes::take_board(const std::optional<CityLeaderboardAnswer>& answer)
{
    // Cancelled whatever the answer says, or the timer could still raise board_timed_out after the
    // rows are in.
    board_time_out.cancel();
    if (answer && answer->bDone == 1)
        board.take_rows(*answer);
    else
        user_event(board_timed_out);
}

} // namespace wb
