/*
 * Runs the body of the missions window that switches between running missions and rewards waiting
 * to be claimed. Loading a tab empties the list, asks the server and, once the answers are in,
 * raises the build event that makes the rows; action_id tells both steps which tab is meant. The
 * rows live in two vectors, one for missions and one for rewards, which tapping, folding, claiming
 * and the scroll height all walk. Following a mission's GO usually closes the window and hands the
 * next step to the town's context box, so that it can still run afterwards.
 */
#include "screens/alliances/missions/gui_missions.hpp"
#include "screens/alliances/alliance/gui_alliance.hpp"

#include "art/kit.hpp"
#include "art/missions.hpp"
#include "art/ui.hpp"
#include "core/audio.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/actions.hpp"
#include "minigames/framework/progress/unlocks.hpp"
#include "player/_player.hpp"
#include "runtime/draw.hpp"
#include "runtime/input.hpp"
#include "runtime/time.hpp"
#include "screens/alliances/fwd.hpp"
#include "screens/alliances/missions/btn_tab_missions.hpp"
#include "screens/alliances/missions/mission_rows.hpp"
#include "screens/alliances/missions/reward_animations.hpp"
#include "screens/social/social_actions.hpp"
#include "server/fwd.hpp"
#include "server/http/game_data.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/fwd.hpp"
#include "town/interaction/gui_context_box.hpp"
#include "town/interaction/hud/hud_buttons.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/dialogs/gui_alliance_info_dialog.hpp"
#include "ui/dialogs/loading.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

#include <nlohmann/json.hpp>
#include <set>

namespace wb {
namespace {

// Round the body's centre.
constexpr Rect panel_area = Rect::centred(0, 0, 1180, 540);
// Rows, gaps and windows here are offsets from the body's centre. A tab row at -222 with a height
// of 60 ends at -192, which leaves 10 above the list's top edge at 38 - 220 = -182.
constexpr double tab_row = -222;
// The tabs lie this far to either side of the centre, so 280 apart; at a width of 260 that leaves
// 20 between them. Widening tab_size needs a wider gap too.
constexpr double tab_gap = 140;
constexpr Vec2 tab_size{260, 60};
constexpr Rect list_window = Rect::centred(0, 38, 1150, 440);
constexpr double row_inset = 8;
constexpr Vec2 empty_picture{0, 0};
constexpr Rect empty_text = Rect::centred(0, 130, 900, 90);

constexpr Seconds go_delay = 0.3s;
constexpr Seconds builder_delay = 0.1s;
constexpr Seconds selection_after_closing = 0.5s;
// Counted in frames, unlike the delays above, which are in seconds.
constexpr Frames rewards_settle_time{5};

/// Runs an action of the town once the window has gone: the town's box outlives the window.
template <class Args>
void run_later(ContextAction<Args> action, Seconds delay, Args arguments = {})
{
    // The timer belongs to the box and the lambda captures the action and its arguments by value,
    // so nothing in it refers to the window that is closing. Without a box the action is handed
    // over at once and the delay is dropped.
    const auto box = first<gui_context_box>();
    if (!box) return scp_delayed_context(action, arguments);
    box->after(delay, [action, arguments] { scp_delayed_context(action, arguments); });
}

// Addresses the controller of the whole window rather than this body, so callers should not count
// on their rows or this body afterwards.
void close_window()
{
    perform_event<gui_missions_leaderboards_controller>(0);
}

} // namespace

// The unlocked minigames are read once here, and go() judges every GO by that reading until the
// body is made anew. The tab has to be set before the load event, because load_tab chooses its
// requests by action_id.
void gui_missions::on_create()
{
    _unlocked_mgs = scp_get_unlocked_mg();
    action_id = missions_tab;
    // Elements are placed in the layer's own coordinates, so the body's position is added here,
    // while drawing works from the centre and uses the constants as they are.
    const Rect window{list_window.x + x, list_window.y + y, list_window.width, list_window.height};
    list = create_scroller(window, elements_layer());
    const std::pair<Tab, const char*> tabs[] = {{missions_tab, "your_missions"}, {rewards_tab, "your_rewards"}};
    // Both buttons raise the same load event; which list gets loaded depends on action_id alone.
    for (const auto& [tab, label] : tabs)
        tab_buttons.push_back(createButtonTargeted<btn_tab_missions>(
            x + (tab == missions_tab ? -tab_gap : tab_gap), y + tab_row, elements_layer(), {this, load},
            {.action = tab, .text = localizedString(label), .size = tab_size, .text_size = 26}));
    btn_tab_missions::select(missions_tab);
    user_event(load);
}

void gui_missions::on_destroy()
{
    // Rows hold a reference to the list, and removing them also scrolls it back, so they go before
    // the list does.
    remove_rows();
    set_loading(false);
    destroy_instance(list);
    for (const Ref<>& button : tab_buttons) perform_event(Target(button), btn_parent::dismiss);
    restore_context_row(0.05s);
}

void gui_missions::on_user_event(int event)
{
    switch (event) {
    case close: return close_body();
    case load: return load_tab();
    case build: return build_rows();
    case collect_all: return send_collect_all();
    case clear_all: return send_clear_all();
    }
}

void gui_missions::show_tab(Tab tab)
{
    action_id = tab;
    btn_tab_missions::select(tab);
    load_tab();
}

void gui_missions::close_body()
{
    // While the connection hints are up a close is ignored, not put off: it has to be sent again
    // once they have gone.
    if (exists<gui_connection_hints>()) return;
    destroy();
}

// Starts the tab from nothing, even when it is the one already shown. The missions tab sends two
// requests at once, whose answers may come in either order, so both flags are lowered first and
// take_mission_list waits for the pair. The rewards tab sends one request, and its answer starts
// the next.
void gui_missions::load_tab()
{
    missions_empty = false;
    got_alliance_missions = got_user_missions = false;
    shown_missions.clear();
    remove_rows();
    set_loading(true);
    btn_tab_missions::select(action_id);
    if (action_id == rewards_tab) {
        const auto take_answer = [this](const std::optional<GiftsAnswer>& answer) { take_gifts(answer); };
        get_game_data(on_answer<GiftsAnswer>(self(), take_answer), {"social_gift", "list"});
        return;
    }
    const auto take_alliance_list = [this](const std::optional<AllianceMissionsAnswer>& answer) {
        take_alliance_missions(answer);
    };
    get_game_data(on_answer<AllianceMissionsAnswer>(self(), take_alliance_list), {"alliance_mission", "list"},
                  Json{{"alliance_id", the<_player>().alliance.alliance_id}});
    const auto take_own_list = [this](const std::optional<UserMissionsAnswer>& answer) { take_user_missions(answer); };
    get_game_data(on_answer<UserMissionsAnswer>(self(), take_own_list), {"user_mission", "list"});
}

/// A list that did not come, or that the server did not find for the learner, leaves the tab waiting for it.
void gui_missions::take_alliance_missions(const std::optional<AllianceMissionsAnswer>& answer)
{
    if (answer) {
        got_alliance_missions = true;
        // Only the flag is kept here; the missions themselves are read from the player in
        // take_mission_list. A list marked as not found still counts as answered, so the learner's
        // own missions can be shown without it.
        alliance_missions_found = answer->found;
    }
    take_mission_list();
}

void gui_missions::take_user_missions(const std::optional<UserMissionsAnswer>& answer)
{
    if (answer) {
        got_user_missions = true;
        json_user_missions = answer->json_user_missions;
    }
    take_mission_list();
}

// Runs after each of the two answers and adds whatever has arrived so far, so the second run meets
// the first one's missions again and must skip them. The list that answered first therefore stands
// on top.
void gui_missions::take_mission_list()
{
    const auto append = [this](const std::string& text) {
        for (const mission_entry& mission : read_mission_list(text).missions) {
            // An id is unique only within its kind. If own mission 7 came first and alliance
            // mission 7 second, the second run adds the alliance's 7 and skips the own 7 it
            // already has.
            const bool known = std::ranges::any_of(shown_missions, [&](const mission_entry& other) {
                return other.is_alliance == mission.is_alliance && other.id == mission.id;
            });
            if (!known) shown_missions.push_back(mission);
        }
    };
    if (got_alliance_missions && alliance_missions_found) append(the<_player>().json_alliance_missions);
    if (got_user_missions) append(json_user_missions);
    if (got_alliance_missions && got_user_missions) {
        // Lowered before the build, so one pair of answers builds the rows once.
        got_alliance_missions = got_user_missions = false;
        user_event(build);
    }
    set_loading(false);
}

void gui_missions::build_rows()
{
    if (exists<gui_connection_hints>()) return;
    missions_empty = false;
    set_loading(false);
    if (action_id == missions_tab)
        build_mission_rows();
    else
        build_reward_rows();
    // Changed only after the rows are built, because the two builders read these to decide whether
    // the opening is reported to analytics.
    open_first = false;
    ++open_count;
}

void gui_missions::build_mission_rows()
{
    if (!open_first) Analytics_SendEvent("MissionUIMyMissionOpen");
    remove_rows();
    for (const mission_entry& mission : shown_missions) {
        // A progress of 1 is the whole goal. Skipped missions leave no hole, since the next row's
        // place comes from the number of rows made, not from the mission's place in the list.
        if (mission.current_progress >= 1 || mission.is_expired || mission.is_finished) continue;
        const auto row = create<expandable_mission_object>(x, y, elements_layer());
        row->list = list;
        row->body = self();
        // The first row starts 8 below the list's top edge, and each further one a row_pitch
        // lower. The width takes the inset off both sides: 1150 - 16 = 1134.
        row->start_y = list->window.y + row_inset + row_pitch * std::ssize(mission_obj_list);
        row->width = list->window.width - 2 * row_inset;
        row->fill(mission);
        mission_obj_list.push_back(row);
    }
    // Judged by the rows and not by shown_missions: a learner whose missions are all finished or
    // expired sees the empty picture.
    missions_empty = mission_obj_list.empty();
}

/// The chests are asked for once the gifts have answered, or failed to. Gifts that did not come, or that the server
/// did not find, leave those the tab had.
void gui_missions::take_gifts(const std::optional<GiftsAnswer>& answer)
{
    if (answer && !answer->json_social_gifts.empty()) json_social_gifts = answer->json_social_gifts;
    // The player's rewards settle for a few frames before the tab reads them; without an answer it reads them as
    // they were.
    const auto take_answer = [this](const std::optional<MissionRewardsAnswer>& rewards_answer) {
        if (!rewards_answer) return take_rewards();
        after(rewards_settle_time, [this] { take_rewards(); });
    };
    get_game_data(on_answer<MissionRewardsAnswer>(self(), take_answer), {"mission_rewards", "list"});
}

void gui_missions::take_rewards()
{
    // Gifts and rewards must both be in place before the build event, because the planned slots
    // refer to them by index.
    rewards = order_rewards(read_mission_rewards(the<_player>().json_user_rewards));
    if (const auto box = first<btn_giftbox>()) {
        const auto waiting = std::ranges::count_if(rewards, [](const auto& reward) { return !reward.is_expired; });
        // The badge is only ever raised here: with 4 on it and 3 unexpired rewards it stays at 4,
        // with 6 it becomes 6. Gifts are not part of this count.
        box->n_reward = std::max(box->n_reward, static_cast<int>(waiting));
    }
    gifts = read_social_gifts(json_social_gifts);
    user_event(build);
    set_loading(false);
}

void gui_missions::build_reward_rows()
{
    if (open_count >= 2) Analytics_SendEvent("MissionUIMyRewardOpen");
    remove_rows();
    const RewardRows plan = plan_reward_rows(gifts, rewards);
    missions_empty = plan.is_empty;
    for (const RewardSlot& slot : plan.slots) {
        reward_rows.push_back(add_reward_row(slot));
        // Kept apart so that take_collected can remove this row once everything has been
        // collected.
        if (slot.kind == RewardSlot::collect_all) btn_claim_all = reward_rows.back();
    }
}

// The slot's kind decides which vector its index points into, gifts or rewards; the rows that
// collect or clear everything use neither. The slot number sets the height in the list, while
// position_nr is a separate count that take_gift_row_away keeps closed up.
Ref<reward_list_object> gui_missions::add_reward_row(const RewardSlot& slot)
{
    const auto row = create<reward_list_object>(x, y, elements_layer());
    row->body = self();
    row->list = list;
    row->kind = slot.kind;
    row->width = list->window.width - 2 * row_inset;
    row->start_y = list->window.y + row_inset + reward_pitch * slot.slot;
    row->position_nr = slot.position_nr;
    if (slot.kind == RewardSlot::gift) {
        row->gift = gifts[slot.index];
        row->reward_type = scp_get_gift_type_index(row->gift.type);
    } else if (slot.kind == RewardSlot::reward) {
        row->reward = rewards[slot.index];
        // A negative index for the type falls back to 0.
        row->reward_type = std::max(0, scp_get_reward_type_index(row->reward.reward_type));
        row->is_expired = row->reward.is_expired;
        row->is_claimed = row->reward.is_taken;
        row->str_rew_error = localizedString("reward_get_error");
    }
    return row;
}

void gui_missions::remove_rows()
{
    // The exchange empties the member before the first row is destroyed, so the loop walks a list
    // of its own. As the vector is then already empty, on_step does not take a reload for a tab
    // whose last reward was claimed.
    for (const auto& row : std::exchange(mission_obj_list, {})) destroy_instance(row);
    for (const auto& row : std::exchange(reward_rows, {})) destroy_instance(row);
    btn_claim_all = {};
    if (list) list->scroll_to(0);
}

void gui_missions::set_loading(bool loading)
{
    loading_missions = loading;
}

// Holds off taps on the rows for tap_cooldown, so that a quick double tap does not unfold a
// mission and fold it straight back.
void gui_missions::block_taps()
{
    taps_blocked = true;
    after(tap_cooldown, [this] { taps_blocked = false; });
}

void gui_missions::on_step()
{
    // Rows taken one by one, or all at once, leave the tab as empty as one that opened so.
    const bool had_rewards = !reward_rows.empty();
    // A destroyed row stays in the vector as an empty reference until this line drops it, which is
    // why other loops over reward_rows test each row first.
    std::erase_if(reward_rows, [](const auto& row) { return !row; });
    if (had_rewards && reward_rows.empty() && action_id == rewards_tab) missions_empty = true;
    // Measured anew each step, because folding and claimed gifts move the rows. With the window's
    // top at 100 and the lowest row ending at 500, the content is 500 - 100 + 8 = 408 high, the
    // last 8 being the margin below.
    double bottom = 0;
    for (const auto& row : mission_obj_list) bottom = std::max(bottom, row->start_y + row->height);
    for (const auto& row : reward_rows) bottom = std::max(bottom, row->start_y + row->height);
    if (list) list->content_height = bottom > 0 ? bottom - list->window.y + row_inset : 0;
}

void gui_missions::on_global_press()
{
    // Recorded wherever the press lands; the release compares against it to tell a tap from a
    // slide.
    pressed_coord = pointer().position;
}

void gui_missions::on_global_release()
{
    if (!list || taps_blocked) return;
    // A finger that slid further than this was moving the list, even sideways, and taps nothing.
    const Vec2 moved = pointer().position - pressed_coord;
    if (std::abs(moved.x) > p_mission_list_row::grace_movement ||
        std::abs(moved.y) > p_mission_list_row::grace_movement)
        return;
    const std::optional<Vec2> tap = list->tapped_point();
    if (!tap) return;
    for (const auto& row : mission_obj_list)
        if (row->layout_area().contains(*tap)) return tap_mission(*row, *tap);
    for (const auto& row : reward_rows)
        if (row && row->layout_area().contains(*tap)) return tap_reward(*row);
}

void gui_missions::tap_mission(expandable_mission_object& row, Vec2 at)
{
    // The GO button takes its own taps.
    if (const std::optional<Rect> button = row.go_area(); button && button->contains(at)) return;
    // Reached only by taps outside the GO button, so a press on GO starts no cooldown here and
    // folds nothing.
    block_taps();
    fxPlay(snd::click);
    fold(row);
}

// Only rows after the tapped one move, by the difference between the two heights. With rows A, B
// and C and a tap on B, A is passed before the flag is set, B sets it after its own turn, and C
// moves. The toggle comes first, because the sign is taken from the new state: down on opening, up
// on closing.
void gui_missions::fold(expandable_mission_object& row)
{
    Analytics_SendEvent("MissionUIMissionClick");
    row.toggle();
    const double distance = expandable_mission_object::expanded_height - expandable_mission_object::contracted_height;
    bool below = false;
    for (const auto& other : mission_obj_list) {
        if (below) other->move_by(row.expanded ? distance : -distance);
        below = below || other.get() == &row;
    }
}

// Each kind of way has its branch, chosen at compile time. There is no final else, so a kind added
// without a branch compiles and does nothing.
void gui_missions::go(const expandable_mission_object& row)
{
    Analytics_SendEvent("MissionUIMissionGO");
    std::visit(
        [&](const auto& way) {
            using Way = std::decay_t<decltype(way)>;
            if constexpr (std::is_same_v<Way, OpenSelection>) {
                close_window();
                run_later(context_action::learn, way.after_closing ? selection_after_closing : go_delay);
            } else if constexpr (std::is_same_v<Way, OpenMinigame>) {
                close_window();
                scp_create_loading_gui();
                run_later(context_action::minigame(way.number), go_delay);
            } else if constexpr (std::is_same_v<Way, GameIsLocked>) {
                // The one branch that leaves the window open, so the learner can pick another
                // mission.
                show_info_dialog(localizedString("alert"), localizedString("mg_locked"), depth - 50);
            } else if constexpr (std::is_same_v<Way, OpenBuilder>) {
                close_window();
                run_later(context_action::build, builder_delay);
            } else if constexpr (std::is_same_v<Way, OpenDonations>) {
                close_window();
                // An alliance_id of 0 means the learner has no alliance to donate to, so the
                // alliances action runs instead.
                if (the<_player>().alliance.alliance_id == 0) return run_later(context_action::alliances, go_delay);
                if (const auto box = first<gui_context_box>()) box->after(go_delay, [] { open_alliance_donations(); });
            } else if constexpr (std::is_same_v<Way, OpenChat>) {
                close_window();
                run_later(context_action::chat, go_delay);
            } else if constexpr (std::is_same_v<Way, OpenAllianceEntry>) {
                close_window();
                run_later(context_action::alliances, 0s);
            }
        },
        mission_go(row.completion_rule, _unlocked_mgs));
}

void gui_missions::tap_reward(reward_list_object& row)
{
    // Checked before the cooldown starts, so a tap on a row that cannot take it does not block the
    // next one.
    if (!row.takes_taps() || row.animation_working) return;
    block_taps();
    fxPlay(snd::click);
    if (row.kind == RewardSlot::collect_all) return user_event(collect_all);
    if (row.kind == RewardSlot::clear_all) return user_event(clear_all);
    claim(row);
}

void gui_missions::claim(reward_list_object& row)
{
    // The row hears its own answer; a gift whose answer did not come is not handed over, nor a chest opened.
    if (row.kind == RewardSlot::gift) {
        // The exchange sets the flag and returns what it was, so each gift row asks once, even if
        // it was tapped just before everything is collected.
        if (std::exchange(row.claim_request_sent, true)) return;
        const auto take_answer = [&row](const std::optional<GiftsAnswer>& answer) {
            row.take_gift(answer.value_or(GiftsAnswer{}));
        };
        set_game_data(on_answer<GiftsAnswer>(row.self(), take_answer),
                      {"social_gift", "accept", row.gift.social_gift_id});
    } else if (!row.is_claimed) {
        const auto take_answer = [&row](const std::optional<RewardClaimAnswer>& answer) {
            if (answer) row.take_chest(*answer);
        };
        set_game_data(on_answer<RewardClaimAnswer>(row.self(), take_answer),
                      {"mission_rewards", "accept", row.reward.mission_reward_id});
    } else {
        // A chest already taken sends no request, and leaving here keeps it out of the analytics
        // event below.
        return;
    }
    Analytics_SendEvent("MissionUIMyRewardClaim");
}

// The one accept_all request covers the chests, while each gift still needs its own: with three
// gifts not yet asked for, four requests go out. The gifts do not wait for the chests' answer, so
// a refusal there does not hold them back.
void gui_missions::send_collect_all()
{
    Analytics_SendEvent("MissionUIMyRewardClaimAll");
    // An answer that did not come is a refusal without words.
    const auto take_answer = [this](const std::optional<RewardClaimAnswer>& answer) {
        take_collected(answer.value_or(RewardClaimAnswer{}));
    };
    set_game_data(on_answer<RewardClaimAnswer>(self(), take_answer), {"mission_rewards", "accept_all"});
    for (const auto& row : reward_rows)
        if (row && row->kind == RewardSlot::gift) claim(*row);
}

// A refusal shows the server's message and leaves the rows as they are. On success the chests are
// credited and their unexpired rows go; expired ones stay, and gift rows are left to their own
// answers.
void gui_missions::take_collected(const RewardClaimAnswer& answer)
{
    if (!answer.claimed) {
        show_info_dialog(localizedString("error_short"), answer.message, depth - 50);
        return;
    }
    credit_collected_chests(answer.json_rewards);
    const auto chests = create<reward_animation>(screen_centre, depth - 50);
    chests->is_collect_all = true;
    chests->user_event(reward_animation::start);
    destroy_instance(btn_claim_all);
    for (const auto& row : reward_rows)
        if (row && row->kind == RewardSlot::reward && !row->is_expired) destroy_instance(row);
    if (const auto box = first<btn_giftbox>()) box->n_reward = 0;
}

void gui_missions::send_clear_all()
{
    // The rows go whatever the server says; it tells the learner itself.
    const auto take_answer = [this](const std::optional<RewardClaimAnswer>& /*answer*/) { remove_rows(); };
    set_game_data(on_answer<RewardClaimAnswer>(self(), take_answer), {"mission_rewards", "clear"});
}

// Closes the gap left by a gift: rows above it stay, rows below slide up by one pitch. If number 2
// of 1, 2 and 3 goes, the row numbered 3 moves up and becomes 2. Rows without a number only move.
void gui_missions::take_gift_row_away(const reward_list_object& gone)
{
    for (const auto& row : reward_rows) {
        if (!row || row.get() == &gone || row->start_y < gone.start_y) continue;
        row->tween(row->start_y).to(row->start_y - reward_pitch).over(expandable_mission_object::fold_time);
        if (row->is_numbered() && row->position_nr > gone.position_nr) --row->position_nr;
    }
}

void gui_missions::on_draw_interface()
{
    // From here on coordinates count from the body's centre, which lets the constants be used
    // without adding x and y.
    const Placed local(placement());
    draw_nine_slice(spr::panel, panel_area, {.tint = colour::sand});
    if (missions_empty) {
        draw_sprite(spr::missions_empty, empty_picture.x, empty_picture.y - 20);
        draw_paragraph(empty_text, localizedString(action_id == missions_tab ? "no_missions" : "no_gifts"),
                       {.size = 30, .max_width = empty_text.width});
    }
    if (loading_missions) {
        // One full turn a second: at 2.25 seconds 810 degrees wrap to 90, and the sign gives the
        // direction of the spin.
        draw_sprite(spr::ui_spinner, 0, 0, {.angle = -std::fmod(uptime().count() * 360, 360)});
        draw_text(0, 70, localizedString("loading"), {.size = 28});
    }
}

} // namespace wb
