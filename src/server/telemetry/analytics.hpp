#pragma once

#include "core/report_log.hpp"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wb {

// What learners do, and what goes wrong. All of it goes to the local log and stays on the device.

inline constexpr bool as_screen_view = true;

/// Reports an action or a screen while tracking is on. False for an empty name.
bool Analytics_SendEvent(std::string_view name, bool screen_view = false);

/// An event with a value, whether or not tracking is on.
void firebase_analytics_event(std::string_view name, std::string_view value);
void firebase_analytics_event(std::string_view name, double value);

/// An event with named parameters, while tracking is on.
void scp_event_param(std::string_view name, const std::vector<std::pair<std::string, std::string>>& parameters);

void analytics_set_user_id(std::string_view user_id);

// A failure that the game survives: `report_non_fatal` (core/report_log.hpp).
void crash_log(std::string_view line);
void firebase_crashlytics_set(std::string_view key, std::string_view value);

/// Times a named stretch of the game, such as "Startup" or "Login".
void firebase_perf_start_trace(std::string_view name);
void firebase_perf_stop_trace(std::string_view name);

/// A building or decoration of the store, as its events name it.
struct TrackedItem {
    std::string english_name;
    int category = 0; ///< Decorations are 3.
    int level = 0;
};

/// The learner picked the item in the store; roads are not reported.
void scp_tracking_building_info_select(const TrackedItem& item);
void scp_tracking_building_placed(const TrackedItem& item);

void scp_tracking_get_reward_card(std::string_view english_title, int tier);

} // namespace wb
