/*
 * Builds event names and passes them, with other reports, to record_report. The item and
 * reward-card functions compose a name and go through Analytics_SendEvent, which obeys
 * global().send_tracking, as scp_event_param does. The firebase_, user id and crash functions
 * record whether or not tracking is on. A trace spans two calls: its start waits in
 * state<TraceStarts>() until the stop with the same name reports the time between.
 */
#include "server/telemetry/analytics.hpp"

#include "core/first_hour.hpp"
#include "core/globals.hpp"
#include "data/_meta.hpp"
#include "runtime/json.hpp"
#include "runtime/log.hpp"
#include "runtime/object.hpp"
#include "runtime/state.hpp"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>

namespace wb {
namespace {

constexpr int houses_category = 0;
constexpr std::string_view tier_prefixes[] = {"B_", "S_", "G_"};

struct TraceStarts {
    std::map<std::string, Seconds, std::less<>> by_name;
};

/// Counts as spreadsheet columns do: 0 is "A", 25 "Z" and 26 "AA".
std::string level_letters(int level)
{
    std::string letters;
    // There is no zero digit, hence the "- 1" on each carry. Level 27 gives 'B' (27 % 26 = 1),
    // then rest is 27 / 26 - 1 = 0, which puts 'A' in front: "AB". A negative level gives "".
    for (int rest = level; rest >= 0; rest = rest / 26 - 1) letters.insert(0, 1, static_cast<char>('A' + rest % 26));
    return letters;
}

std::string category_tracking_name(int category)
{
    if (!exists<_meta>()) return "";
    const std::vector<std::string>& names = the<_meta>().store_anames_list;
    return category >= 0 && category < std::ssize(names) ? names[category] : "";
}

void track_item(const TrackedItem& item, std::string_view action)
{
    Analytics_SendEvent(fmt::format("{}{}{}{}{}", tutorial_runs() ? "TutorialBuild" : "Build",
                                    category_tracking_name(item.category), replace_all(item.english_name, " ", ""),
                                    item.category == houses_category ? level_letters(item.level) : "", action));
}

} // namespace

bool Analytics_SendEvent(std::string_view name, bool screen_view)
{
    if (name.empty()) {
        log_debug("Error - undefined event");
        return false;
    }
    // The result tells whether the name was usable, so it is true even when tracking is off and
    // nothing was recorded.
    if (global().send_tracking) firebase_analytics_event(screen_view ? "ScreenView" : "Event", name);
    return true;
}

void firebase_analytics_event(std::string_view name, std::string_view value)
{
    record_report(name, value);
}

void firebase_analytics_event(std::string_view name, double value)
{
    record_report(name, to_text(value));
}

void scp_event_param(std::string_view name, const std::vector<std::pair<std::string, std::string>>& parameters)
{
    if (!global().send_tracking) return;
    const Json by_name = std::map<std::string, std::string>(parameters.begin(), parameters.end());
    // The parameters are turned into text first, so the outer object holds a string of JSON and
    // not a nested object.
    record_report("Parameters", json_text(Json{{name, json_text(by_name)}}));
}

void analytics_set_user_id(std::string_view user_id)
{
    record_report("UserId", user_id);
}

void crash_log(std::string_view line)
{
    record_report("CrashLog", line);
}

void firebase_crashlytics_set(std::string_view key, std::string_view value)
{
    record_report("CrashKey", fmt::format("{} = {}", key, value));
}

void firebase_perf_start_trace(std::string_view name)
{
    // Starting a name that is already running restarts its clock.
    state<TraceStarts>().by_name[std::string(name)] = uptime();
}

void firebase_perf_stop_trace(std::string_view name)
{
    auto& starts = state<TraceStarts>().by_name;
    const auto start = starts.find(name);
    // A stop without a start reports nothing. The erase below makes a second stop equally silent.
    if (start == starts.end()) return;
    record_report("Trace", fmt::format("{} {:.3f} s", name, (uptime() - start->second).count()));
    starts.erase(start);
}

void scp_tracking_building_info_select(const TrackedItem& item)
{
    track_item(item, "Select");
}

void scp_tracking_building_placed(const TrackedItem& item)
{
    track_item(item, "Place");
}

void scp_tracking_get_reward_card(std::string_view english_title, int tier)
{
    std::string title(english_title);
    if (const auto blank = title.find(' '); blank != std::string::npos) title[blank] = '_';
    // Tier 2 with "Lucky Day" gives "RC_G_Lucky_Day"; a tier outside 0 to 2 leaves the letter out.
    const bool has_letter = tier >= 0 && tier < std::ssize(tier_prefixes);
    Analytics_SendEvent(fmt::format("RC_{}{}", has_letter ? tier_prefixes[tier] : "", title));
}

} // namespace wb
