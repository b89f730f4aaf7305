/*
 * Receives push reports and keeps their rewards until popups can show them. take sorts a report
 * into failure, registration or message; take_message marks a key in map_push_rewards and may keep
 * its details in payload_data; open_popups turns each waiting key into a gui_push_rewards. The
 * show_rewards event links the two halves: take raises it if the town has loaded, and
 * on_town_started raises it for what came earlier. Separately, a chain of three developer prompts
 * fills in the pn_ fields and schedules a local notification.
 */
#include "rewards/push/_push_notific.hpp"

#include "core/_mgc.hpp"
#include "core/clock.hpp"
#include "core/globals.hpp"
#include "core/layers.hpp"
#include "core/numbers.hpp"
#include "core/options.hpp"
#include "platform/platform.hpp"
#include "rewards/push/gui_push_rewards.hpp"
#include "rewards/push/push_state.hpp"
#include "rewards/push/push_token.hpp"
#include "rewards/push/tb_local_pn_prompt.hpp"
#include "runtime/json.hpp"
#include "runtime/log.hpp"
#include "runtime/services.hpp"
#include "runtime/state.hpp"
#include "runtime/time.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/interaction/fwd.hpp"
#include "town/town.hpp"
#include "ui/dialogs/confirm_request.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>

namespace wb {
namespace {

constexpr std::string_view daily_reward = "daily_reward";
constexpr std::string_view come_back = "come_back";
constexpr int default_row = 3;                  ///< Of the context box.
constexpr Vec2 local_prompt_position{640, 180}; ///< Under the overlay that asks the question.
constexpr Seconds next_prompt_delay = 0.5s;

constexpr std::array<std::string_view, 13> reward_keys{
    "come_back",     "double_cash",    "double_xp",      "double_stars",  "double_rewards",
    "double_taxes",  "loyalty_reward", "friend_request", "friend_accept", "challenge_recieved",
    "event_started", "play_bonusgame", "play_minigames"};

// Details that come with other keys are dropped. Each key here must also be in reward_keys,
// because take_message replaces an unlisted key by come_back before it looks at the details.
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
    switch (event) {
    case schedule_local: return schedule_local_notification();
    case show_rewards: return open_popups();
    case debug_prompts:
        // Both conditions must hold, or the event does nothing. Prompt 0 starts the chain, and
        // each answer opens the next prompt.
        if (global().debug && developer_tools_allowed()) open_prompt(0);
        return;
    }
}

void _push_notific::open_prompt(int prompt)
{
    const auto box = create<tb_local_pn_prompt>(local_prompt_position, layer_modals);
    box->prompt = prompt;
    box->ask();
}

void _push_notific::take_prompt_answer(int prompt, const std::string& answer)
{
    // The typed delay becomes an absolute time: "90" answered at 1000 gives 1090. An answer that
    // yields no number, or a negative one, counts as no delay.
    if (prompt == 0) pn_fireTime = unix_time() + std::max(0.0, lenient_number(answer).value_or(0));
    if (prompt == 1) pn_title = answer;
    if (prompt == 2) {
        pn_message = answer;
        pn_fireTimeStr = date_time_text(static_cast<std::int64_t>(pn_fireTime));
        pn_data = fmt::format("PN local title = {}, message = {}, sent at = {}", pn_title, pn_message, pn_fireTimeStr);
        // The last answer returns here, so the line below never asks for a prompt beyond 2.
        return user_event(schedule_local);
    }
    after(next_prompt_delay, [this, prompt] { open_prompt(prompt + 1); });
}

void _push_notific::schedule_local_notification()
{
    if (platform().notifications->schedule({pn_fireTime, pn_title, pn_message, pn_data})) return;
    log_info("Local notifications are not available on this device");
    scpGetUserConfirm({.title = "alert", .body = "pn_local_unavailable", .isAcknowledge = true});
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
    // Without a loaded town the reward stays marked in the map. A registration raises the event
    // too, which opens nothing unless a key is waiting.
    if (const auto town = first<_town>(); town && town->town_loaded) user_event(show_rewards);
}

void _push_notific::take_message(const std::string& data)
{
    // Sent before the check below, so dropped messages are reported as well.
    Analytics_SendEvent("PN_" + data);
    if (!push_is_wanted()) return log_info("A push message is dropped: this learner has switched pushes off");
    const Json message = parse_json(data);
    if (!message.is_object()) return;
    std::string key = message.value("payload_type", "");
    // This type sets the comeback flag and goes straight to the context box, with no popup. It is
    // not in reward_keys, so it has to be handled before the check below turns it into come_back.
    if (key == daily_reward) {
        the<_mgc>().iDoReturnUserAward = true;
        return perform_event<gui_context_box>(default_row);
    }
    if (!is_one_of(reward_keys, key)) {
        log_info("An unhandled push message is taken as come_back");
        key = come_back;
    }
    // The map holds one mark for each key, so two messages of the same type before the popups open
    // give one popup. Newer details replace older ones, but a newer message without details leaves
    // the older ones in place.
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
        // The mark is cleared as it is read, so a repeated show_rewards does not open the same
        // reward twice. The entry itself stays in the map as false.
        if (!std::exchange(waits, false)) continue;
        const auto popup = create<gui_push_rewards>(screen_centre.x, screen_centre.y, layer_modals);
        popup->reward_key = key;
        if (const auto details = payload_data.find(key); details != payload_data.end())
            popup->payload_data = details->second;
    }
    // Each popup has taken its own copy by now. Details left behind would otherwise attach
    // themselves to a later message of the same type that carries none.
    payload_data.clear();
}

} // namespace wb
