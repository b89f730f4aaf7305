#include "player/mission_progress.hpp"

#include "player/_player.hpp"
#include "player/alliance_records.hpp"
#include "server/http/game_data.hpp"
#include "server/http/http_controller.hpp"
#include "server/http/receipt.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <deque>

namespace wb {
namespace {

MissionList mission_list(bool alliance)
{
    const _player& player = the<_player>();
    return read_mission_list(alliance ? player.json_alliance_missions : player.json_user_missions);
}

/// The updates made and not yet answered, in the order they were made. The server takes them in that order only if
/// each goes once the one before it is answered: requests to the server travel side by side.
struct MissionUpdates {
    struct Update {
        GameDataMessage message;
        Json progress;
    };
    std::deque<Update> waiting;
    bool one_is_out = false;
};

void send_next_update()
{
    if (!exists<_player>()) return;
    auto& updates = the<_player>().feature_state<MissionUpdates>();
    while (!updates.one_is_out && !updates.waiting.empty()) {
        MissionUpdates::Update next = std::move(updates.waiting.front());
        updates.waiting.pop_front();
        const Callback answered = when_settled([](bool) {
            if (!exists<_player>()) return;
            the<_player>().feature_state<MissionUpdates>().one_is_out = false;
            send_next_update();
        });
        set_game_data(answered, next.message, next.progress);
        // A report that the server client refused, offline, is lost; the next one goes at once.
        updates.one_is_out = exists<_HTTP>() && the<_HTTP>().awaits_reply_for(answered);
        if (!updates.one_is_out) destroy_instance(answered.target);
    }
}

void scp_upload_alliance_mission_progress(std::int64_t entry_id, const std::string& rule, double amount, bool alliance)
{
    const std::int64_t whole = to_int64(amount);
    const Json number = static_cast<double>(whole) == amount ? Json(whole) : Json(amount);
    the<_player>().feature_state<MissionUpdates>().waiting.push_back(
        {{alliance ? "alliance_mission" : "user_mission", "update", entry_id}, Json{{rule, number}}});
    send_next_update();
}

/// Posts an update for each matching rule of the missions that have not had this amount yet, and notes them.
void tell_missions(const MissionList& list, HeldMissionProgress& progress)
{
    for (const mission_entry& mission : list.missions) {
        if (std::ranges::count(progress.already_told, mission.id) > 0) continue;
        progress.already_told.push_back(mission.id);
        for (const std::string& rule : mission.completion_rules)
            if (rule == progress.type)
                scp_upload_alliance_mission_progress(mission.id, rule, progress.amount, progress.alliance);
    }
}

void hold(HeldMissionProgress progress)
{
    auto& queue = the<_player>().alliance_missions_retry_progress_upload;
    const auto same = std::ranges::find_if(queue, [&](const HeldMissionProgress& held) {
        return held.type == progress.type && held.alliance == progress.alliance &&
               held.already_told == progress.already_told;
    });
    if (same == queue.end())
        queue.push_back(std::move(progress));
    else
        same->amount += progress.amount;
}

} // namespace

void scp_check_and_upload_mission_progress(std::string_view type, double amount)
{
    if (!exists<_player>()) return;
    for (const bool alliance : {true, false}) {
        const MissionList list = mission_list(alliance);
        HeldMissionProgress progress{std::string(type), amount, alliance};
        tell_missions(list, progress);
        if (list.damaged) hold(std::move(progress));
    }
}

void report_mission_progress_after(Seconds delay, std::string type, double amount)
{
    if (const auto player = first<_player>())
        player->after(delay, [type = std::move(type), amount] { scp_check_and_upload_mission_progress(type, amount); });
}

void resend_held_mission_progress()
{
    for (HeldMissionProgress& held : std::exchange(the<_player>().alliance_missions_retry_progress_upload, {}))
        tell_missions(mission_list(held.alliance), held);
}

} // namespace wb
