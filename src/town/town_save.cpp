#include "accounts/logout.hpp"
#include "core/clock.hpp"
#include "core/diagnostics.hpp"
#include "core/globals.hpp"
#include "core/options.hpp"
#include "core/timers.hpp"
#include "player/_player.hpp"
#include "player/currencies.hpp"
#include "server/http/requests.hpp"
#include "server/replies/common_replies.hpp"
#include "server/replies/player_replies.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/grid.hpp"
#include "town/layout_strings.hpp"
#include "town/objects/p_building.hpp"
#include "town/town.hpp"

#include <algorithm>

// A save works out the town's figures, then stores and uploads one layout string a frame, then writes the save file.
// After it nothing is saved for three seconds; a catch-up save at their end serves whoever asked meanwhile.

namespace wb {

namespace {

constexpr Seconds cooldown = 3s;
constexpr Seconds upload_spacing = 0.05s;

/// The lone hall that stands in for a layout which could not be read. Saved, it would replace the server's good copy.
bool is_only_a_stand_in()
{
    return std::ranges::count(all<p_building>(), false, &p_building::is_landplot) == 1 &&
           is_lost_town(the<_player>().dTown);
}

/// False during a visit, and while one town has gone and the next is not there yet.
bool is_own_town_standing()
{
    const _grid* grid = first<_grid>().get();
    return !global().is_visitor && grid && grid->town_grid_loaded && exists<building_1>() && !is_only_a_stand_in();
}

bool is_stored_already()
{
    const _player& player = the<_player>();
    return player.dTown == scp_make_level_save_string() && player.dPlot == scp_make_plots_save_string() &&
           player.dColors == scp_make_color_save_string() && player.dActiveJobs == scp_make_timer_save_string();
}

} // namespace

void _town::allow_saving()
{
    can_save = true;
    town_save_cooldown_timer = scp_register_timer(cooldown, this, end_cooldown, {.autodismiss = false});
}

void _town::request_save()
{
    if (can_save && !global().is_visitor) save_wanted = true;
}

void _town::advance_save()
{
    if (save_state == SaveState::idle && !save_wanted) return;
    if (!is_own_town_standing()) {
        save_state = SaveState::idle;
        save_wanted = save_wanted && !global().is_visitor;
        return;
    }
    switch (save_state) {
    case SaveState::idle:
        if (update_stage != 0) return;
        save_wanted = false;
        save_state = SaveState::updating;
        return start_city_update();
    case SaveState::updating:
        if (!update_ready) return;
        save_state = SaveState::uploading;
        return begin_uploads();
    case SaveState::uploading:
        if (save_stage == upload_count) return finish_save();
        const auto upload = static_cast<Upload>(save_stage++);
        if (store(upload)) after(upload_spacing * save_stage, [this, upload] { send(upload); });
    }
}

void _town::save_now()
{
    if (!is_own_town_standing()) return;
    save_state = SaveState::idle;
    save_wanted = false;

    // A needless new save would outrank the server's copy at the next login, and with it the pranks of visitors.
    if (is_online() && !upload_unconfirmed && is_stored_already()) return scp_player_save();
    begin_uploads();
    for (const Upload upload : {Upload::buildings, Upload::plots, Upload::colours, Upload::timers}) {
        if (store(upload)) send(upload);
    }
    scp_player_save();
}

void _town::begin_uploads()
{
    // Newer than the server's copy even within the same second, or by a clock that is behind.
    the<_player>().LastSave = std::max<std::int64_t>(scp_unix_timestamp(), the<_player>().LastOnlineSave + 1);
    save_stage = 0;
    uploads_sent = 0;
    upload_failed = false;
    upload_unconfirmed = true;
}

/// Puts one string of the live town into the player. False when it cannot be made yet.
bool _town::store(Upload upload)
{
    _player& player = the<_player>();
    switch (upload) {
    case Upload::buildings:
        if (std::string buildings = scp_make_level_save_string(); !buildings.empty()) {
            player.dTown = std::move(buildings);
            break;
        }
        show_debug("Problem reading town data, not saving anything!!!");
        report_non_fatal("TOWN DATA ERROR");
        save_wanted = true;
        return false;
    case Upload::plots: player.dPlot = scp_make_plots_save_string(); break;
    case Upload::colours: player.dColors = scp_make_color_save_string(); break;
    case Upload::timers:
        player.dActiveJobs = scp_make_timer_save_string();
        player.iActiveJobsCount = static_cast<int>(read_layout(player.dActiveJobs).size());
        break;
    }
    return true;
}

void _town::send(Upload upload)
{
    if (!is_online()) return;
    ++uploads_sent;
    ++uploads_unanswered;

    const _player& player = the<_player>();
    // Only an acknowledgement that it was done counts it as uploaded; any other reply, or none, as failed.
    const auto answered = [this] {
        return on_answer<Acknowledgement>(self(), [this](const std::optional<Acknowledgement>& answer) {
            count_upload_answer(answer && answer->bDone == 1);
        });
    };
    QueryFields fields{{"id", std::to_string(player.iUID)}};
    const auto post = [&](std::string_view api, const std::string& layout) {
        fields.emplace_back("sp", layout);
        scp_http_request_post(answered(), api, fields);
    };
    switch (upload) {
    case Upload::buildings: return post("setPlayerTown.php", player.dTown);
    case Upload::plots:
        if (use_force_save) fields.emplace_back("force", "1");
        return post("setPlayerPlots.php", player.dPlot);
    case Upload::colours: return post("setPlayerColors.php", player.dColors);
    case Upload::timers:
        fields.emplace_back("sp", player.dActiveJobs);
        fields.emplace_back("vp", std::to_string(player.iActiveJobsCount));
        scp_http_request(answered(), "setPlayerTimers.php", fields);
    }
}

void _town::finish_save()
{
    save_state = SaveState::idle;
    after(Frames{1}, saveGame);
    after(Frames{2}, scp_player_save);
    // Whatever its answer, the cache's refresh is when the save counts as uploaded, once all of it is confirmed.
    scp_http_request(on_answer<PlayerCacheAnswer>(self(), [this](const auto& /*answer*/) { confirm_if_uploaded(); }),
                     "getPlayerCacheData.php", {{"id", std::to_string(the<_player>().iUID)}});

    if (std::exchange(called_from_cooldown_reset_event, false)) return;
    can_save = false;
    save_wanted = false;
    scp_restart_timer(town_save_cooldown_timer);
}

void _town::count_upload_answer(bool accepted)
{
    --uploads_unanswered;
    if (!accepted) upload_failed = true;
    confirm_if_uploaded();
}

void _town::confirm_if_uploaded()
{
    if (uploads_sent < upload_count || uploads_unanswered > 0 || upload_failed) return;
    if (!std::exchange(upload_unconfirmed, false)) return;
    _player& player = the<_player>();
    player.LastOnlineSave = player.LastSave;
    scp_http_request({}, "setPlayerTimestamp.php",
                     {{"id", std::to_string(player.iUID)}, {"timestamp", std::to_string(player.LastSave)}});
}

void scp_schedule_town_save(int frames)
{
    if (_town* town = first<_town>().get()) {
        town->alarm[_town::save_due] = std::max({int{town->alarm[_town::save_due]}, frames, 1});
    }
}

void save_town_before_leaving()
{
    if (_town* town = first<_town>().get()) town->save_now();
}

namespace {

const LogoutSteps town_saves{{LogoutStep::town_save, save_town_before_leaving}};

} // namespace

} // namespace wb
