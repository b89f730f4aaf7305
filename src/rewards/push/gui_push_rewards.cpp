/*
 * Shows one push reward and grants it when the player confirms. The receiver fills in reward_key
 * and payload_data after creating the popup; read_reward then looks up the reward's type and value
 * in the configuration, and the window opens. The confirm event, from the button or the back key,
 * calls grant and closes the window. grant branches on reward_type, and run_action branches
 * further on reward_key.
 */
#include "rewards/push/gui_push_rewards.hpp"

#include "art/kit.hpp"
#include "core/numbers.hpp"
#include "core/text.hpp"
#include "data/config.hpp"
#include "rewards/buffs/buffs.hpp"
#include "rewards/rewards.hpp"
#include "runtime/json.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/town.hpp"
#include "ui/buttons/answer_buttons.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

#include <nlohmann/json.hpp>

namespace wb {
namespace {

// Round the popup's centre.
constexpr Rect panel_area = Rect::centred(0, 0, 600, 400);
constexpr Rect body_area = Rect::centred(0, -30, 480, 200);
constexpr Seconds cards_delay = 1s;

// Reads one field of the details as text. A string comes back without quotes and a number as its
// digits, so both 42 and "42" give 42. Missing details, text that is not an object and an absent
// key give the fallback.
std::string detail_of(const std::optional<std::string>& details, const char* key, std::string_view fallback)
{
    const Json object = parse_json(details.value_or(""));
    if (!object.is_object() || !object.contains(key)) return std::string(fallback);
    const Json& value = object[key];
    return value.is_string() ? value.get<std::string>() : value.dump();
}

} // namespace

void gui_push_rewards::on_create()
{
    Super::on_create();
    set_transition({.fade = true, .grow = true, .ease = Ease::out_expo});
    // The receiver sets reward_key only after create has returned, so reading it has to wait a
    // frame. Read here at once, the configuration path would lack its key.
    after(Frames{1}, [this] {
        read_reward();
        open_window();
    });
}

void gui_push_rewards::read_reward()
{
    // For come_back the type is read from root.R1.Push_Rewards.come_back.reward_type.
    const std::string entry = "root.R1.Push_Rewards." + reward_key;
    reward_type = config_text(entry + ".reward_type");
    reward_value = config_text(entry + ".reward_value");
    // These texts are the server's own and stay in English.
    title = reward_type == "action" ? reward_key : reward_key + " Reward";
    body = reward_type == "action" ? "You got notification for " + reward_key
                                   : "Congratulation you got reward for " + reward_key;
}

void gui_push_rewards::on_user_event(int event)
{
    switch (event) {
    case open_or_close: return toggle_window();
    case confirm: grant(); return close_window();
    }
}

void gui_push_rewards::on_opened()
{
    widgets.add(createButtonTargeted<btn_gui_yes>(x, y + panel_area.bottom(), elements_layer(), {this, confirm}, {}));
}

void gui_push_rewards::grant()
{
    if (reward_type == "card") {
        const int flips = zero_or_int(reward_value);
        // The town owns this timer because the popup closes right after grant. For the same reason
        // the callback holds only the number and not the popup.
        return void(the<_town>().after(
            cards_delay, [flips] { scp_delayed_context(context_action::reward_cards, {.round = {flips}}); }));
    }
    if (reward_type == "buff") {
        const std::vector<std::string> parts = split_fields(reward_value, '-');
        // All four fields are needed: "a-2-30-1" passes a, 2, 30 and 1, while a shorter value
        // grants nothing.
        if (parts.size() < 4) return;
        return scp_give_buff_rewards(parts[0], zero_or_value(parts[1]), zero_or_int(parts[2]), zero_or_int(parts[3]));
    }
    if (reward_type == "action") run_action();
}

void gui_push_rewards::run_action()
{
    const auto action = [this](int number, std::string data) {
        scp_delayed_context(ActionRequest::from_text(number, data));
    };
    if (reward_key == "friend_request") return action(zero_or_int(reward_value), "");
    if (reward_key == "friend_accept")
        return action(zero_or_int(reward_value), detail_of(payload_data, "other_id", "0"));
    if (reward_key == "event_started")
        return action(zero_or_int(reward_value), detail_of(payload_data, "event_key", "-1"));
    if (reward_key == "challenge_recieved")
        return action(zero_or_int(reward_value), detail_of(payload_data, "challenge_id", "-1"));
    if (reward_key == "play_bonusgame" || reward_key == "play_minigames") {
        // Here the value is a list of action numbers and mg_id is a position in it, counted from
        // 0. With "12-15", an mg_id of 1 runs action 15, a missing one runs 12, and 2 or a
        // negative one runs nothing.
        const std::vector<std::string> choices = split_fields(reward_value, '-');
        const int pick = zero_or_int(detail_of(payload_data, "mg_id", "0"));
        if (pick >= 0 && pick < std::ssize(choices)) action(zero_or_int(choices[pick]), "");
    }
}

// The button is added in on_opened, so until then widgets is empty and the key does nothing.
void gui_push_rewards::on_key_release(Key key)
{
    // Its one button takes the reward; the key does the same, so the reward is never lost.
    if (key == Key::back && !widgets.empty() && takes_back_key(*this)) user_event(confirm);
}

void gui_push_rewards::on_draw_interface()
{
    draw_backdrop();
    const Placed local(placement());
    draw_titled_panel(panel_area, title, tone::blue);
    draw_paragraph(body_area, body, {.size = 32, .max_width = 480});
}

} // namespace wb
