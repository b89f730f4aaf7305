/*
 * Runs the game selection screen from its creation to the start of a game or the return to the
 * town. Creation settles the learner's level, brings the unlocks up to date and then either gives
 * way to the unlock popup or fills `games`. Opening slides the title in, and only after
 * `open_time` are the close button and the tiles made from that list. Everything the player does
 * arrives as a user event, and the events that concern one game act on `selected_mg`, so that has
 * to be set before they are sent. `load_game` and `exit_early` carry the reason for closing into
 * `on_closing()` and `on_destroy()`.
 */
#include "minigames/framework/selection/gui_mg_select.hpp"

#include "accounts/account_record.hpp"
#include "accounts/registry.hpp"
#include "art/kit.hpp"
#include "core/_mgc.hpp"
#include "core/globals.hpp"
#include "core/layers.hpp"
#include "core/numbers.hpp"
#include "data/config.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/actions.hpp"
#include "minigames/framework/catalogue.hpp"
#include "minigames/framework/layers.hpp"
#include "minigames/framework/leaderboard/gui_leader_board.hpp"
#include "minigames/framework/progress/scores.hpp"
#include "minigames/framework/progress/unlocks.hpp"
#include "minigames/framework/traits.hpp"
#include "minigames/framework/window/p_gui_mg_parent.hpp"
#include "multiplayer/fwd.hpp"
#include "player/_player.hpp"
#include "player/currencies.hpp"
#include "player/evaluation_history.hpp"
#include "runtime/json.hpp"
#include "runtime/log.hpp"
#include "server/fwd.hpp"
#include "server/http/requests.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/hud/hud.hpp"
#include "town/screens_above.hpp"
#include "town/town.hpp"
#include "ui/buttons/close_buttons.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/dialogs/loading.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/effects/overlays.hpp"
#include "ui/lists/ui_slider.hpp"
#include "ui/panels/layout.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace wb {

namespace {
const plays<gui_mg_select> plays_minigame_selection{minigame_selection};
const plays<gui_mg_select> plays_row_yields_to_selection{row_holding_screens};
} // namespace

namespace {

// With rows 370 apart from 300, the rows stand at 300, 670, 1040 and so on. `last_row_rests_at` is
// the height to which the last of them can be scrolled up.
constexpr Vec2 grid_start{170, 300};
constexpr Vec2 grid_step{310, 370};
constexpr int tiles_per_row = 4;
constexpr double last_row_rests_at = 520;

constexpr double title_out_y = -200;
constexpr double title_in_y = 60;
constexpr Vec2 title_size{screen_width, 120};
constexpr Vec2 close_button_at{screen_width - 70, 58};
constexpr Vec2 slider_at{screen_width - 20, screen_centre.y + 60};
constexpr double slider_length = 530;

// In front of the screen.
constexpr int hand_lead = 2;
constexpr int title_lead = 3;
// Greater than the title's lead, because the button stands on the title's band and would otherwise
// be covered by it.
constexpr int close_button_lead = 4;

// Names the screen view for the analytics. The first selection of a run tells how the run began:
// with only `isFirstLaunch` set it is "ShowMGSelectFirst", with all three flags
// "ShowProlSkipMGSelectFirstTutSkip". `on_destroy()` clears `mg_select_first`, so later ones are
// plain "ShowMGSelect".
std::string screen_view_name()
{
    const Globals& run = global();
    if (!run.mg_select_first) return "ShowMGSelect";
    return fmt::format("Show{}MGSelect{}{}", run.prol_skip ? "ProlSkip" : "", run.isFirstLaunch ? "First" : "NoFirst",
                       run.tutor_skipped ? "TutSkip" : "");
}

} // namespace

void gui_mg_select::on_create()
{
    Super::on_create();
    depth = std::min(depth, layer_minigames);
    set_transition({.fade = true});
    _player& player = the<_player>();
    // Level 0 stands for none yet, and the score of the last evaluation takes its place.
    if (player.cur_cefr_level == 0) player.cur_cefr_level = scp_get_last_eval_score();
    cefr_level = player.cur_cefr_level;
    // Has to come before the popup check and `list_games()`, since both read the unlocked games.
    apply_placement_unlocks(cefr_level);
    // The screen is already destroyed when this is true, so no ranks are requested and no tiles
    // are prepared for it.
    if (hands_over_to_popup()) return;

    request_ranks();
    list_games();
    // The tiles come once the screen has faded in and its title is down; their pictures decode meanwhile.
    coming_pictures = gui_mg_icon::foresee_pictures(games);
    scp_get_average_qr_progress(depth);
    show_mission_buttons(false);
}

// Looks for the first unlocked game that exists and whose progress is still below
// `plays_to_unlock`, has it announced and destroys this screen. The flag is not cleared here: the
// popup does that when it is created. If no game fits, the selection opens as usual.
bool gui_mg_select::hands_over_to_popup()
{
    if (!show_mg_unlocked()) return false;
    for (const int mg : scp_get_unlocked_mg()) {
        if (!minigame_exists(mg) || scp_load_mg_unlock_progress_data(mg) >= plays_to_unlock) continue;
        announce_minigame_after(1.5s, mg);
        // Keeps `on_destroy()` from reporting a return to the town, as the popup follows.
        exit_early = true;
        destroy();
        return true;
    }
    return false;
}

// Builds the tiles' data in unlock order, or in the default order when the level's own has fewer
// than two games. Locked games are listed too, marked as such.
void gui_mg_select::list_games()
{
    std::vector<int> order = unlock_order(cefr_level);
    if (order.size() < 2) order = default_selection_order();
    // The level's display number is also the number of games offered. The clamp keeps the resize
    // from growing the list with zeros: number 5 cuts twelve games to five, while number 8 leaves
    // three at three. Games that do not exist are skipped after the cut, so fewer tiles may come.
    order.resize(std::clamp<int>(display_number(cefr_level), 0, order.size()));

    const std::vector<int> unlocked = scp_get_unlocked_mg();
    for (const int mg : order) {
        if (!minigame_exists(mg)) continue;
        GameTile tile{.mg_id = mg,
                      .game_name = find_minigame(mg).value_or(MinigameEntry{}).game_name,
                      .locked = global().mg_lock && std::ranges::count(unlocked, mg) == 0,
                      .standing = standing_in(mg)};
        // A game without a level of its own yet shows the learner's.
        if (tile.standing.level == 0) tile.standing.level = cefr_level;
        // The game listed just before is the one named as unlocking this one; the first tile names
        // itself. The video tile joins the list later, so it is never named here.
        tile.previous_mg = games.empty() ? tile.game_name : games.back().game_name;
        games.push_back(std::move(tile));
    }
}

void gui_mg_select::on_user_event(int event)
{
    switch (event) {
    case open_or_close: return toggle();
    case remove_widgets: return put_widgets_away();
    case start_selected: return start();
    case open_leaderboard: return show_leaderboard();
    case show_update_note: return tell_of_update();
    }
}

void gui_mg_select::on_key_release(Key key)
{
    if (key == Key::back && !closed && !dialog_is_open() && !tiles_are_covered()) toggle();
}

// Only closing is held back by the connection hints or a challenge; a closed screen may still
// open.
void gui_mg_select::toggle()
{
    if (!closed && exists<gui_connection_hints, gui_challenge_mg>()) return;
    toggle_window();
}

void gui_mg_select::on_opening()
{
    if (!the<_mgc>().play_first_tutorial) Analytics_SendEvent(screen_view_name(), as_screen_view);
    if (const auto town = first<_town>()) town->drop_friend_challenge();
    Analytics_SendEvent("MGScreenOpen");
}

void gui_mg_select::on_opened()
{
    // Scores kept offline go out a frame after opening, independently of the tiles.
    after(Frames{1}, [this] { post_kept_score(); });
    title = create<gui_mg_select_title>(x, title_out_y, depth - title_lead);
    title->tween(title->y).to(title_in_y).over(open_time).ease(Ease::out_cubic);
    after(open_time, [this] { scp_mg_select_create_exit_button(); });
}

void gui_mg_select::scp_mg_select_create_exit_button()
{
    // This runs from a timer, and the screen may have been closed in the meantime.
    if (closed) return;
    destroy_all<gui_mg_background>();
    b_no = widgets.add(createButtonTargeted<btn_game_gui_close>(close_button_at.x, close_button_at.y,
                                                                depth - close_button_lead, {this, open_or_close}));
    // Without games there is nothing to show: the screen closes itself a frame later, and
    // `exit_early` leaves out the report of the town.
    if (!games.empty()) return scp_mg_select_create_mg_icons();
    log_warning("Error Loading Game Select - Closing");
    exit_early = true;
    event_after(Frames{1}, open_or_close);
}

// Makes one tile for each entry of `games`, which must not be empty because the last tile sets the
// scroll range.
void gui_mg_select::scp_mg_select_create_mg_icons()
{
    // Goes in before the grid is made, so that tile and game share an index in the loop below.
    if (is_defined<gui_video_game>() && is_online())
        games.insert(games.begin(), GameTile{.mg_id = video_tile, .game_name = localizedString("mg_videos")});

    // The pointing hand appears until the selection has been closed once; `on_closing()` records
    // that.
    const bool wants_hint = !current_account().prompts.hasOpenedMGselect;
    const auto tiles = scp_create_items_in_grid<gui_mg_icon>(grid_start, grid_step, static_cast<int>(games.size()),
                                                             tiles_per_row, elements_layer());
    for (std::size_t index = 0; index < tiles.size(); ++index) {
        widgets.add(tiles[index])->show(games[index], self());
        if (wants_hint && games[index].mg_id == config_number("root.R1.mg_select_hint_gameid"))
            tiles[index]->hand = widgets.add(create<obj_hand_animation>(tiles[index]->position(), depth - hand_lead));
    }
    // Only now do the tiles hold their pictures. Letting go earlier would lose what was decoded
    // ahead.
    coming_pictures.clear();

    // The distance that brings the last row up to its resting height. Nine tiles make three rows,
    // the last at 1040, which gives 520; a single row at 300 gives 0 and gets no slider.
    scroll_range = std::max(0.0, tiles.back()->y - last_row_rests_at);
    if (scroll_range == 0) return;
    slider = widgets.add(scp_create_scroll_bar(slider_at.x, slider_at.y, depth - hand_lead, slider_length, true));
    slider->handle_ignore_scroll_if_objects_exist_arr.push_back(Target::all<gui_leader_board>());
}

double gui_mg_select::scrolled() const
{
    return slider ? slider->share * scroll_range : 0;
}

void gui_mg_select::start()
{
    if (closed || exists<gui_connection_hints, gui_challenge_mg>()) return;
    // Set before `close_window()`, because `on_closing()` chooses by it between starting the game
    // and returning to the town.
    load_game = true;
    // The videos need neither the game background nor the loading screen.
    if (selected_mg != video_tile) {
        show_minigame_background(image_alpha);
        scp_create_loading_gui();
    }
    if (is_new_minigame(selected_mg)) set_new_minigame(selected_mg, false);
    close_window();
}

void gui_mg_select::put_widgets_away()
{
    perform_event(b_no, btn_parent::dismiss);
    perform_event<gui_leader_board>(open_or_close);
}

// Marks the hint as seen, clears the widgets and sends the title back up. If a game was chosen,
// its background and loading screen stay up and its action is scheduled; otherwise both are
// removed and the context row comes back.
void gui_mg_select::on_closing()
{
    change_current_account([](AccountRecord& record) { record.prompts.hasOpenedMGselect = true; });
    set_hud_buttons_disabled(false);
    put_widgets_away();
    if (title) title->tween(title->y).to(title_out_y).over(open_time).ease(Ease::in_cubic);
    Analytics_SendEvent("MGScreenClose");
    if (load_game) {
        // The context box takes no action while this screen exists.
        const ContextAction<> action =
            selected_mg == video_tile ? context_action::videos : scp_get_mg_action_id(selected_mg);
        // The timer belongs to the player because this screen is gone by the time it fires. The
        // action is captured by value for the same reason.
        the<_player>().after(open_time + 0.2s + Frames{1}, [action] { scp_delayed_context(action); });
        return;
    }
    destroy_all<gui_mg_background>();
    scp_destroy_loading_gui();
    restore_context_row();
}

void gui_mg_select::on_destroy()
{
    Super::on_destroy();
    // The title and the leaderboard are not among `widgets`, so they are removed here.
    destroy_instance(title);
    destroy_all<gui_leader_board>();
    if (const auto game = first<_mgc>()) game->play_first_tutorial = false;
    if (!exit_early) Analytics_SendEvent("ShowCity", as_screen_view);
    global().mg_select_first = false;
}

void gui_mg_select::request_ranks()
{
    if (!global().is_online_account || !is_online()) return;
    // Ranks that did not come leave the last that came.
    const auto take_answer = [this](const std::optional<PlayerRanksAnswer>& answer) {
        if (answer) response_map = answer->response_map;
        read_ranks();
    };
    scp_http_request(on_answer<PlayerRanksAnswer>(self(), take_answer), "getPlayerRanks.php",
                     {{"id", std::to_string(the<_player>().iUID)}});
}

// Copies the answer into `r_map`, for example {"3": "12"} as rank 12 in game 3. Entries are
// overwritten and not cleared first, so a game that the new answer leaves out keeps its earlier
// rank.
void gui_mg_select::read_ranks()
{
    const Json ranks = parse_json(response_map);
    if (!ranks.is_object()) return log_warning("ERROR - RANK RESPONSE MAP MISSING");
    for (const auto& [mg, rank] : ranks.items()) r_map[zero_or_int(mg)] = zero_or_int(json_text(rank));
}

void gui_mg_select::show_leaderboard()
{
    if (exists<gui_challenge_mg, gui_leader_board>() || !is_defined<gui_leader_board>()) return;
    if (!is_online()) {
        scpGetUserConfirm({.title = "error", .body = "no_net", .isAcknowledge = true});
        return;
    }
    const auto board = create<gui_leader_board>(screen_centre, layer_reward_gui_elements);
    board->owner = self();
    board->mg_index = selected_mg;
}

void gui_mg_select::tell_of_update()
{
    scpGetUserConfirm({.title = "new_content", .body = "new_content_info", .isAcknowledge = true});
    change_current_account([this](AccountRecord& record) {
        record.prompts.update_answered[selected_mg] = false;
        record.prompts.mg_updated_version = config_text("root.R1.version");
    });
}

// Posts the oldest entry of the kept list only. `posted_score` remembers which one is on its way,
// so that the answer can forget exactly that one.
void gui_mg_select::post_kept_score()
{
    const UserId uid = the<_player>().iUID;
    const std::vector<StoredScore> scores = kept_scores(uid);
    if (scores.empty() || !is_online()) return;
    posted_score = scores.front();
    const auto take_answer = [this](const std::optional<Acknowledgement>& answer) { take_score_answer(answer); };
    send_score(uid, posted_score, on_answer<Acknowledgement>(self(), take_answer));
}

/// A score that the server took is forgotten; one that it refused, or whose answer did not come, is kept for later.
void gui_mg_select::take_score_answer(const std::optional<Acknowledgement>& answer)
{
    if (!answer || answer->bDone <= 0) return;
    const UserId uid = the<_player>().iUID;
    forget_score(uid, posted_score);
    // The ranks were requested at creation, before these scores reached the server, so they are
    // fetched again once the last one is taken. With three kept scores, that is after the third
    // acknowledgement.
    if (kept_scores(uid).empty()) return request_ranks();
    after(Frames{10}, [this] { post_kept_score(); });
}

void gui_mg_select::on_draw_interface()
{
    draw_sprite(spr::landscape, 0, 0, {.alpha = image_alpha});
}

void gui_mg_select_title::on_create()
{
    hit_size = title_size;
}

void gui_mg_select_title::on_draw_interface()
{
    // The panel reaches 40 past the screen on both sides, so its side edges stay out of view, and
    // 6 below the band.
    draw_nine_slice(spr::panel, {-40, bounds().y - 40, title_size.x + 80, title_size.y + 46});
    draw_title_ribbon(Rect::centred(x, y - 2, 440, 80), localizedString("mg_select_title"), tone::purple);
}

} // namespace wb
