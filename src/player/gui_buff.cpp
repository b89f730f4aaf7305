/*
 * Keeps a button for each running buff in step with the player's buff data, and handles the weekly
 * challenge's calendar button and popup. A refresh compares the batches left with those noted in
 * `buff_map`, makes buttons for buffs that have just started, then removes the spent ones and lays
 * out the rest. Taps come in as events, with `action_id` telling which button was meant. A tap on
 * the calendar first asks the server again, and the popup opens only when the answer confirms a
 * challenge.
 */
#include "player/gui_buff.hpp"

#include "core/first_hour.hpp"
#include "core/globals.hpp"
#include "core/layers.hpp"
#include "player/_player.hpp"
#include "player/buffs.hpp"
#include "player/hud_counters.hpp"
#include "player/weekly_challenge.hpp"
#include "rewards/rewards.hpp"
#include "runtime/listeners.hpp"
#include "server/http/requests.hpp"
#include "server/replies/inbox_replies.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/panels/context_row.hpp"

namespace wb {
namespace {

constexpr Vec2 first_button{450, 55};
constexpr Vec2 button_spacing{95, 93};
constexpr int buttons_per_row = 4;
constexpr int layer_buff = 11;
constexpr Vec2 calendar_position{1010, 60};

BuffIndicator* indicator_of(Ref<> button)
{
    // Null when the object is no `BuffIndicator`, so callers test the result before they write to
    // it.
    return dynamic_cast<BuffIndicator*>(button.get());
}

} // namespace

constinit Role buff_button, event_calendar_button, buff_details_screen;

namespace {

Ref<> make_button(const BuffKind& kind)
{
    const Ref<> button = buff_button.create(first_button.x, first_button.y, layer_buff);
    if (BuffIndicator* indicator = indicator_of(button)) {
        const _player& player = the<_player>();
        indicator->buff_type = kind.key;
        indicator->max_dur = (player.buff_detail.*kind.buff).duration_max;
        // The length of one batch times the most batches: 60 and 5 give 300 seconds. Later layouts
        // renew only the batches left, not these two maxima.
        indicator->max_dur_timer = Seconds(player.iTaxBatchTimer * indicator->max_dur);
    }
    return button;
}

} // namespace

void gui_buff::on_create()
{
    if (singleton()) return;
    after(Frames{1}, [this] {
        follow_buffs();
        request_challenge_rank(Frames{1});
    });
}

void gui_buff::on_destroy()
{
    // The buttons are objects of their own that the bar has created, so it takes them down with
    // itself.
    for (const Slot& slot : buff_list) destroy_instance(slot.button);
    destroy_instance(event_);
}

void gui_buff::on_user_event(int event)
{
    switch (event) {
    case refresh: return follow_buffs();
    case button_tapped: return act();
    case lay_out: return place_buttons();
    case open_challenge_popup: return open_popup();
    }
}

void gui_buff::follow_buffs()
{
    for (const BuffKind& kind : buff_kinds) {
        const std::string key(kind.key);
        // A negative duration counts as over, like 0.
        const int batches_left = std::max(0, (the<_player>().buff_detail.*kind.buff).duration);
        // Only a step from 0 to more makes a button: 0 to 3 does, 3 to 2 does not, or each refresh
        // would add another. A kind not yet in the map reads as 0, so buffs already running at the
        // first refresh get theirs too.
        if (batches_left > 0 && buff_map[key] == 0) buff_list.push_back({key, first_button, make_button(kind)});
        buff_map[key] = batches_left;
    }
    after(Frames{3}, [] {
        for (BuffDetailsListener* details : listeners<BuffDetailsListener>()) details->on_buffs_changed();
    });
    place_buttons();
}

void gui_buff::place_buttons()
{
    // This has to come before the slots are erased, because they hold the references to the
    // buttons. Both steps rely on `buff_map` being up to date.
    for (const Slot& slot : buff_list)
        if (buff_map[slot.kind] <= 0) destroy_instance(slot.button);
    std::erase_if(buff_list, [this](const Slot& slot) { return buff_map[slot.kind] <= 0; });

    for (int place = 0; Slot & slot : buff_list) {
        // The sixth button has place 5, hence row 1 and column 1, and lands at 545, 148. Places
        // are counted afresh each time, so the row closes up when a buff ends.
        const auto [row, column] = std::div(place++, buttons_per_row);
        slot.position = first_button + Vec2{button_spacing.x * column, button_spacing.y * row};
        if (BuffIndicator* indicator = indicator_of(slot.button)) {
            slot.button->move_to(slot.position);
            indicator->duration = buff_map[slot.kind];
            if (global().prologue_mode) indicator->hide = true;
        }
    }
}

void gui_buff::act()
{
    ask_context_row(&ContextRow::close_object_menu);
    if (action_id == challenge_action) return ask_for_challenge();

    // Actions start at 1 and the array at 0, so action 3 opens `buff_kinds[2]`. Anything outside
    // the range opens no details.
    if (action_id >= 1 && action_id <= std::ssize(buff_kinds)) {
        for (BuffDetailsListener* details : listeners<BuffDetailsListener>()) details->on_other_buff_opened();
        const BuffKind& kind = buff_kinds[action_id - 1];
        open_buff_details((the<_player>().buff_detail.*kind.buff).card, buff_map[std::string(kind.key)]);
    }
    ask_context_row(&ContextRow::take_row_down);
}

void gui_buff::ask_for_challenge()
{
    if (!is_online()) {
        scpGetUserConfirm({.owner = this,
                           .title = "error",
                           .body = "no_net",
                           .on_yes = [] { ask_context_row(&ContextRow::bring_object_row); },
                           .on_no = [] { ask_context_row(&ContextRow::bring_object_row); },
                           .isAcknowledge = true});
    } else if (!tutorial_runs()) {
        // Stays false for an account that is not online: the request below would then send
        // nothing, and no answer would come to clear the flag.
        open_challenge = the<_player>().i_curent_acc_online;
        request_challenge_rank(Frames{1});
    }
}

void gui_buff::request_challenge_rank(Seconds delay)
{
    if (!the<_player>().i_curent_acc_online || !is_online()) return;
    after(delay, [this] {
        // A standing that did not come leaves the last one, and counts as none.
        const auto take_answer = [this](const std::optional<ChallengeStandingAnswer>& answer) {
            if (answer) standing = *answer;
            // A missing answer is passed on as -1, which takes the calendar button away although
            // `standing` keeps its old contents.
            take_challenge_rank(answer ? answer->bDone : -1);
        };
        scp_http_request(on_answer<ChallengeStandingAnswer>(self(), take_answer), "getChallengeRank.php",
                         {{"id", std::to_string(the<_player>().iUID)}});
    });
}

void gui_buff::take_challenge_rank(int done)
{
    checking_challenge = true;

    // The settings button waits while this is set, so a refusal has to clear it too.
    const bool was_asked_for = std::exchange(open_challenge, false);
    // `event_` is emptied as the button is dismissed, so that a later answer of 1 can make a new
    // one. The request to open the popup has been dropped by then.
    if (done != 1) return perform_event(std::exchange(event_, {}), btn_parent::dismiss);

    if (!event_ && event_calendar_button.is_played()) {
        const HudCounters* panel = hud_panel.first();
        event_ = event_calendar_button.create(calendar_position.x, calendar_position.y,
                                              panel ? panel->layer() : layer_gui_elements);
    }
    // The request made when the bar is created gets here with the flag unset, and so only brings
    // the button.
    if (was_asked_for) user_event(open_challenge_popup);
}

void gui_buff::open_popup()
{
    close_challenge_popup();
    ask_context_row(&ContextRow::take_row_down);
    open_challenge_popup_with({.link = standing.sLink,
                               .link_2 = standing.sLink2,
                               .score = standing.iScore,
                               .rank = standing.iRank,
                               .type = standing.sType});
}

} // namespace wb
