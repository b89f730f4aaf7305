// The part of _HTTP that confirms the connection, hands over to the start-up and watches the latency.
#include "art/connection.hpp"
#include "art/kit.hpp"
#include "art/ui.hpp"
#include "core/fwd.hpp"
#include "core/globals.hpp"
#include "core/layers.hpp"
#include "core/start_up_stages.hpp"
#include "data/_meta.hpp"
#include "data/localisation/localisation.hpp"
#include "runtime/listeners.hpp"
#include "server/fwd.hpp"
#include "server/http/dispatch.hpp"
#include "server/http/http_controller.hpp"
#include "server/http/requests.hpp"
#include "server/replies/common_replies.hpp"
#include "server/replies/start_up_replies.hpp"

#include <algorithm>
#include <optional>

namespace wb {
namespace {

constexpr std::string_view time_endpoint = "getTime.php";
constexpr Seconds probe_time_out = 3s;
constexpr Seconds first_probe_gap = probe_time_out / 4;
constexpr Seconds longest_probe_gap = 30s;

constexpr Vec2 spinner_position{28, 160};
constexpr double spinner_scale = 0.42;
constexpr int frames_per_spinner_step = 3;
constexpr Seconds spinner_delay = 0.2s;
constexpr Rect bulk_upload_area = Rect::centred(spinner_position.x, spinner_position.y + 3, 60, 60);
constexpr Vec2 slow_sign_position{265, 28};
constexpr double slow_sign_scale = 0.36;

} // namespace

void _HTTP::scp_verify_online(bool force)
{
    if (global().is_really_online_checking && !force) return;

    // Screens ask is_online in every frame; a server that is down must not cost a connection each time, and one that
    // stays away is asked ever more rarely.
    if (uptime() < next_probe_at) {
        // The question is answered late rather than never.
        if (!probe_due.pending()) probe_due = after(next_probe_at - uptime(), [this] { scp_verify_online(true); });
        return;
    }
    probe_due.cancel();
    next_probe_at = uptime() + probe_gap;

    // Whether the server answered or not, the probe is over; the time's handler has kept what the answer said.
    const auto take_answer = [this](const std::optional<ServerTimeAnswer>& /*answer*/) { take_probe_answer(); };
    scp_http_request(on_answer<ServerTimeAnswer>(self(), take_answer), time_endpoint, {}, true);
    s_online_check.cancel();
    s_online_check = after(probe_time_out, [this] { probe_timed_out(); });
}

/// Only a probe that found no server makes the next one wait longer.
void _HTTP::take_probe_answer()
{
    probe_gap = global().is_really_online ? first_probe_gap : std::min(2 * probe_gap, longest_probe_gap);
    hand_over_to_start_up();
}

void _HTTP::probe_timed_out()
{
    if (!global().is_really_online && !global().did_startup) user_event(probe_answered);
}

void _HTTP::lose_confirmation()
{
    if (!std::exchange(global().is_really_online, false)) return;
    s_online_check.cancel();
    probe_gap = first_probe_gap;
    next_probe_at = {};
    scp_verify_online(false);
}

void _HTTP::hand_over_to_start_up()
{
    global().is_really_online_checking = false;
    if (global().did_startup) return;

    endStartUp();
    request_message_of_the_day();
    scp_http_request({}, "getVersioning.php");
    if (is_online()) return;
    tell_listeners<VersionListener>([](VersionListener& start_up) { start_up.on_versions_unheard(); });
}

void _HTTP::take_game_version()
{
    if (!exists<_meta>()) {
        alarm[find_game_version] = version_poll_frames;
        return;
    }
    game_version = the<_meta>().s_version;
    alarm[next_ping] = frames_in(LatencyMonitor::latency_recall);
}

void _HTTP::send_ping()
{
    // Without the server the probe asks for it, at its own pace.
    if (!global().is_really_online) {
        alarm[next_ping] = frames_in(LatencyMonitor::latency_recall);
        return;
    }
    const auto booked = requests.find(scp_http_request({}, time_endpoint));
    if (booked != requests.end()) booked->second.is_ping = true;
    alarm[next_ping] = frames_in(LatencyMonitor::latency_recall);
}

void _HTTP::time_reply(const http_request_record& record)
{
    if (!record.is_ping) return;
    latency.add(uptime() - record.sent_at);
    if (latency.is_high() && !global().high_latency) create<gui_high_latency_warning>(0, 0, layer_user_confirm);
    global().high_latency = latency.is_high();
}

void _HTTP::on_draw_interface()
{
    if (requests.empty() && !latency.is_high()) return;
    if (draw_bulk_upload) draw_nine_slice(spr::button, bulk_upload_area, {.frame = tone::red, .scale = 0.5});

    if (latency.is_high()) {
        if (!exists<gui_high_latency_warning>())
            draw_sprite(spr::connection_problem, slow_sign_position.x, slow_sign_position.y,
                        {.scale = slow_sign_scale});
    } else if (draw_bulk_upload || is_kept_waiting()) {
        const int frame = static_cast<int>(frame_count() / frames_per_spinner_step);
        draw_sprite(spr::ui_spinner, spinner_position.x, spinner_position.y, {.frame = frame, .scale = spinner_scale});
    }
}

/// Quick replies, such as those of the pings, should not make the spinner flicker.
bool _HTTP::is_kept_waiting() const
{
    return std::ranges::any_of(requests,
                               [](const auto& booked) { return uptime() - booked.second.sent_at > spinner_delay; });
}

} // namespace wb
