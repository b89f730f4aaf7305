/*
 * Keeps the column of notification buttons in step with a map of keys. The free functions only
 * write to the queue's state, and a synchronise event then lets follow_keys create and dismiss
 * buttons, number them, sort their keys and count those behind the badge. Callers that change
 * several keys pass Refresh::later and refresh once at the end. Without a queue, raising or
 * withdrawing a key leaves no trace.
 */
#include "rewards/notifications/_notification.hpp"

#include "core/first_hour.hpp"
#include "core/layers.hpp"
#include "minigames/fwd.hpp"
#include "rewards/notifications/p_notification_button.hpp"
#include "rewards/rewards.hpp"
#include "town/interaction/gui_context_box.hpp"
#include "town/screens_above.hpp"

#include <algorithm>

namespace wb {

namespace {
const plays<_notification> plays_notification_controller{notification_controller};
} // namespace
namespace {

void set_available(const std::string& key, bool available, Refresh refresh)
{
    const auto queue = first<_notification>();
    if (!queue) return;
    // A withdrawn key stays in the map as false. follow_keys walks this map to find the buttons to
    // dismiss, so erasing the key here would leave its button standing.
    queue->notif_state[key] = available;
    if (refresh == Refresh::now) refresh_notifications();
}

} // namespace

void _notification::on_create()
{
    singleton();
}

void _notification::on_destroy()
{
    std::ranges::for_each(notif_list, destroy_instance);
}

void _notification::on_user_event(int event)
{
    switch (event) {
    case number: return number_buttons();
    case count_queue: return count_queued();
    case sort: return sort_kinds();
    case synchronise: return follow_keys();
    }
}

void _notification::on_alarm(int /*number*/)
{
    // Clears the number in the bubble alone; the list of buildings stays for announced_buildings.
    buildingUnlock_Num = 0;
}

void _notification::follow_keys()
{
    // Nothing is lost by leaving here: the keys keep their state, and the next synchronise outside
    // a game or question catches up.
    if (minigame_backdrop.exists() || tutorial_question_shows()) return;

    // Dead references go first, because the search below reads typeID through each one.
    std::erase_if(notif_list, [](Ref<> button) { return !button; });
    for (const auto& [key, available] : notif_state) {
        const auto button = std::ranges::find(notif_list, key, [](const auto& held) { return held->typeID; });
        if (button == notif_list.end() && available && notification_kind(key)) {
            notif_list.push_back(create<p_notification_button>(0, 0, layer_gui_elements));
            notif_list.back()->take_key(key);
        } else if (button != notif_list.end() && !available) {
            (*button)->user_event(p_notification_button::dismiss);
            // The dismissed button slides out and destroys itself; leaving the list now frees its
            // slot for the next one.
            notif_list.erase(button);
        }
    }
    if (const auto box = first<gui_context_box>(); box && !notif_list.empty()) box->hint_pointer = false;
    // Numbers come before sorting, since exchange_key starts the button's wait anew with the slot
    // it already holds.
    for (const Event step : {number, sort, count_queue}) user_event(step);
}

void _notification::number_buttons()
{
    for (int slot = 0; const auto& button : notif_list) button->take_slot(slot++);
}

// The buttons keep their slots, and the keys move between them.
void _notification::sort_kinds()
{
    std::vector<std::string> keys;
    for (const auto& button : notif_list) keys.push_back(button->typeID);
    // Keys of equal priority keep their order, which spares their buttons a needless exchange.
    // With "cardreward7" (34) above "tax" (14), both buttons swap keys and slide in again.
    std::ranges::stable_sort(keys, {}, notification_priority);
    for (std::size_t slot = 0; slot < keys.size(); ++slot)
        if (notif_list[slot]->typeID != keys[slot]) notif_list[slot]->exchange_key(keys[slot]);
}

void _notification::count_queued()
{
    queueNum = std::max(0, static_cast<int>(notif_list.size()) - p_notification_button::badge_slot);
}

void raise_notification(const std::string& key, Refresh refresh)
{
    set_available(key, true, refresh);
}

void withdraw_notification(const std::string& key, Refresh refresh)
{
    set_available(key, false, refresh);
}

void recount_notifications(std::string_view kind, int count, Refresh refresh)
{
    if (const auto queue = first<_notification>()) {
        // Each key is already in the map, so set_available inserts nothing while the loop runs.
        // The match is by prefix: a kind whose name begins another kind's name would withdraw that
        // one's keys too.
        for (const auto& [key, available] : queue->notif_state)
            if (available && key.starts_with(kind)) set_available(key, false, Refresh::later);
    }
    if (count > 0) set_available(std::string(kind) + std::to_string(count), true, Refresh::later);
    if (refresh == Refresh::now) refresh_notifications();
}

bool is_notification_available(const std::string& key)
{
    const auto queue = first<_notification>();
    // The test with contains keeps a mere question from adding the key to the map.
    return queue && queue->notif_state.contains(key) && queue->notif_state[key];
}

void refresh_notifications()
{
    perform_event<_notification>(_notification::synchronise);
}

void ensure_notification_queue()
{
    create_instance_only_one<_notification>(0, 0, layer_controllers);
}

void announce_unlocked_buildings(std::vector<std::string> job_keys)
{
    const auto queue = first<_notification>();
    if (!queue) return;
    // The size has to be read before the list is moved from.
    queue->buildingUnlock_Num = static_cast<int>(job_keys.size());
    queue->buildingUnlock_List = std::move(job_keys);
    raise_notification("buildingunlocked");
}

std::vector<std::string> announced_buildings()
{
    const auto queue = first<_notification>();
    return queue ? queue->buildingUnlock_List : std::vector<std::string>{};
}

void forget_unlocked_buildings()
{
    // The key "buildingunlocked" keeps its state here; withdrawing it is the caller's business.
    if (const auto queue = first<_notification>()) {
        queue->buildingUnlock_List.clear();
        queue->buildingUnlock_Num = 0;
    }
}

} // namespace wb
