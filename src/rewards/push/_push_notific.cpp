#include "rewards/push/_push_notific.hpp"

#include "core/_mgc.hpp"
#include "core/layers.hpp"
#include "rewards/push/gui_push_rewards.hpp"
#include "rewards/push/push_state.hpp"
#include "rewards/push/push_token.hpp"
#include "runtime/json.hpp"
#include "runtime/log.hpp"
#include "runtime/state.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/interaction/fwd.hpp"
#include "town/town.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>

namespace wb {
namespace {

constexpr std::string_view daily_reward = "daily_reward";
constexpr std::string_view come_back = "come_back";
constexpr int default_row = 3; ///< Of the context box.

constexpr std::array<std::string_view, 13> reward_keys{
    "come_back",     "double_cash",    "double_xp",      "double_stars",  "double_rewards",
    "double_taxes",  "loyalty_reward", "friend_request", "friend_accept", "challenge_recieved",
    "event_started", "play_bonusgame", "play_minigames"};

constexpr std::array<std::string_view, 5> keys_with_details{"friend_accept", "challenge_recieved", "event_started",
                                                            "play_bonusgame", "play_minigames"};

bool is_one_of(const auto& keys, std::string_view key)
{
    return std::ranges::find(keys, key) != keys.end();
}

} // namespace

void _push_notific::on_create()
{
    singleton();
}

void _push_notific::on_user_event(int event)
{
    if (event == show_rewards) open_popups();
}

void _push_notific::take(const PushCallback& callback)
{
    if (callback.status == 0) {
        // The crash reports of this desktop are its log.
        log_warning("Push notification status - " + std::to_string(callback.status) + " - error --- " + callback.error);
        Analytics_SendEvent("error_mgc_push_notification");
        return;
    }
    if (callback.type == "register") {
        state<PushRegistration>().reg_id = callback.reg_id;
    } else if (!callback.data.empty()) {
        take_message(callback.data);
    }
    if (const auto town = first<_town>(); town && town->town_loaded) user_event(show_rewards);
}

void _push_notific::take_message(const std::string& data)
{
    Analytics_SendEvent("PN_" + data);
    if (!push_is_wanted()) return log_info("A push message is dropped: this learner has switched pushes off");
    const Json message = parse_json(data);
    if (!message.is_object()) return;
    std::string key = message.value("payload_type", "");
    if (key == daily_reward) {
        the<_mgc>().iDoReturnUserAward = true;
        return perform_event<gui_context_box>(default_row);
    }
    if (!is_one_of(reward_keys, key)) {
        log_info("An unhandled push message is taken as come_back");
        key = come_back;
    }
    map_push_rewards[key] = true;
    const auto details = message.find("payload_data");
    if (is_one_of(keys_with_details, key) && details != message.end() && details->is_object())
        payload_data[key] = details->dump();
}

void _push_notific::open_popups()
{
    // Messages kept before the login may be for an account that has switched pushes off.
    if (!push_is_wanted()) {
        map_push_rewards.clear();
        payload_data.clear();
        return;
    }
    for (auto& [key, waits] : map_push_rewards) {
        if (!std::exchange(waits, false)) continue;
        const auto popup = create<gui_push_rewards>(screen_centre.x, screen_centre.y, layer_modals);
        popup->reward_key = key;
        if (const auto details = payload_data.find(key); details != payload_data.end())
            popup->payload_data = details->second;
    }
    payload_data.clear();
}

} // namespace wb
