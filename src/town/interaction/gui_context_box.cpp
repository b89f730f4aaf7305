#include "town/interaction/gui_context_box.hpp"

#include "art/kit.hpp"
#include "core/audio.hpp"
#include "core/first_hour.hpp"
#include "core/globals.hpp"
#include "core/layers.hpp"
#include "data/_meta.hpp"
#include "player/_player.hpp"
#include "runtime/ease.hpp"
#include "screens/debug/developer_tools.hpp"
#include "screens/settings/prompt_actions.hpp"
#include "screens/social/social_actions.hpp"
#include "server/http/requests.hpp"
#include "server/replies/common_replies.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/friend_request_listener.hpp"
#include "town/interaction/hud/gui_playername.hpp"
#include "town/interaction/row/_idle_context.hpp"
#include "town/screens_above.hpp"
#include "town/town.hpp"

#include <cmath>

namespace wb {
namespace {

constexpr Seconds held_action_delay = 0.5s;

constexpr double hand_scale = 0.65;
constexpr double hand_length = 42; ///< From its middle to its fingertip.
constexpr double hand_swing = 45;

constexpr Vec2 heart_centre{640, 340};
constexpr Vec2 small_heart_flight{230, -70};

void draw_hand(Vec2 tip)
{
    // Where it stood at the last ambient step, so that a town at rest with the hand over a button is drawn a few times
    // a second and not in every frame.
    // It rises for a second and falls for the next, easing in and out, and fades to half as it rises.
    const double phase = std::fmod((uptime() - since_ambient_step()).count(), 2.0);
    const double raised = eased(Ease::in_out_quad, phase < 1 ? phase : 2 - phase);
    draw_sprite(spr::icon_hand, tip.x, tip.y - hand_length - raised * hand_swing,
                {.scale = hand_scale, .angle = 180, .alpha = 1 - raised / 2});
}

} // namespace

void gui_context_box::on_create()
{
    create_instance_only_one<_idle_context>(x, y, layer_gui_elements);
}

void gui_context_box::close_object_menu()
{
    action_id = context_action::close_menu.number;
    user_event(run_action);
}

void gui_context_box::on_user_event(int event)
{
    switch (event) {
    case run_action: return dispatch();
    case object_row: return show_object_row();
    case remove_row: return take_row_away();
    case default_row: return show_default_row();
    case cheat_grid: return lay_out_cheat_grid(y);
    // No case opens the speech app's store page: a desktop has no store, and its recogniser is built into the game,
    // so the question that leads there is never asked.
    case note_latency_warning: latency_warning_showed = true; return;
    case like_city: return send_like();
    case register_guest: return scp_delayed_context(context_action::register_guest);
    case run_held_action:
        // The dialog that asked may still be closing, and would have the action dropped.
        after(held_action_delay, [held = request] { scp_delayed_context(held); });
        return;
    case forget_latency_warning: latency_warning_showed = false; return;
    case change_name: return scp_delayed_context(context_action::profile);
    case row_after_dialog: b_dialog_launch = true; return;
    }
}

void gui_context_box::send_like()
{
    if (!global().is_visitor) return;
    _town& town = the<_town>();
    const int hours = the<_meta>().starting_like_decay_hours;
    const QueryFields query{{"id", std::to_string(the<_player>().iUID)},
                            {"visited_id", std::to_string(town.iOtherTownUser)},
                            {"hour_decay", std::to_string(hours)}};
    const auto take_answer = [this](const std::optional<DoneAcknowledgement>& answer) {
        take_like_answer(answer ? answer->done : -1);
    };
    if (scp_http_request(on_answer<DoneAcknowledgement>(self(), take_answer), "setLikeCity.php", query) ==
        request_refused)
        return;

    liked_town = town.iOtherTownUser;
    town.iOtherLikeDecay = hours;
    ++the<gui_playername>().iVisitingTotalLike;
    fxPlay(snd::sparkle);
    tween(like_growth).from(0).to(1).over(0.65s).ease(Ease::out_elastic);
    tween(like_alpha).from(0).to(1).over(0.25s).ease(Ease::in_sine);
    tween(like_alpha).to(0).delay(1s).over(0.5s).ease(Ease::out_sine);
}

/// A like that the server did not take, or whose answer did not come, is taken back.
void gui_context_box::take_like_answer(int done)
{
    _town& town = the<_town>();
    if (done == 1 || town.iOtherTownUser != liked_town) return;
    town.iOtherLikeDecay = 0;
    --the<gui_playername>().iVisitingTotalLike;
    stop_tweens(like_alpha);
    like_alpha = 0;
}

/// A request that the server did not take, or whose answer did not come, may be sent again.
void gui_context_box::take_friend_request_answer(const std::optional<FriendRequestAnswer>& answer)
{
    if (!answer || answer->add_success == 0) is_requested = false;
    if (FriendRequestListener* social = social_bar.first()) social->on_friend_request_answered(answer);
}

void gui_context_box::on_draw_town()
{
    if (build_pointer) draw_hand(hand);
}

void gui_context_box::on_draw_interface()
{
    if (hint_pointer && !tutorial_question_shows() && !tutorial_runs()) draw_hand(hand);
    if (like_alpha > 0 && global().is_visitor) draw_like();
}

void gui_context_box::draw_like() const
{
    const Placed local({heart_centre.x, heart_centre.y, like_growth, like_growth, 0, like_alpha});
    draw_sprite(spr::sunray, 0, 0, {.scale = 1.3, .angle = global().rot});
    for (const double side : {-1.0, 1.0})
        draw_sprite(spr::icon_heart, side * small_heart_flight.x, small_heart_flight.y,
                    {.scale = 0.7, .angle = -20 * side});
    draw_sprite(spr::icon_heart, 0, 0, {.scale = 1.8});
}

} // namespace wb
