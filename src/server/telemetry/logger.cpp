#include "server/telemetry/logger.hpp"

#include "accounts/account_record.hpp"
#include "accounts/registry.hpp"
#include "accounts/upload_play.hpp"
#include "core/globals.hpp"
#include "core/numbers.hpp"
#include "player/_player.hpp"
#include "server/http/http_controller.hpp"
#include "server/http/requests.hpp"
#include "server/replies/inbox_replies.hpp"

#include <nlohmann/json.hpp>

#include <optional>

namespace wb {
namespace {

constexpr std::string_view log_filename = "general_logger.xml";
constexpr std::string_view log_root = "root.event_logs";
constexpr const char* nothing_pending = "-1";
constexpr int max_attempts = 5; ///< After the first.
constexpr Seconds retry_delay = 30s;
constexpr int highest_entry_number = 1'000'000'000;

bool has_network()
{
    return exists<_HTTP>() && the<_HTTP>().has_network();
}

std::string player_id()
{
    return std::to_string(exists<_player>() ? the<_player>().iUID : 0);
}

} // namespace

void _Logger::on_create()
{
    if (singleton()) return;
    had_network = has_network();
}

void _Logger::on_user_event(int event)
{
    switch (event) {
    case upload:
    case load: return send_pending();
    case restamp: return restamp_entries();
    }
}

void _Logger::on_async()
{
    if (had_network == has_network()) return;
    had_network = !had_network;
    had_network ? network_returned() : network_lost();
}

void _Logger::add(std::string_view event_name, std::string_view data)
{
    open_log();
    const bool online = is_online();
    event_logs["E" + std::to_string(++num_entry)] = json_text({{"user_id", player_id()},
                                                               {"time_stamp", std::to_string(unix_time())},
                                                               {"isOnline", online ? "1" : "0"},
                                                               {"event_name", event_name},
                                                               {"data", data}});
    save_log();
    if (online && !retry.pending()) send_pending();
}

void _Logger::open_log()
{
    if (m_logs) return;
    m_logs = xml_open_or_start(log_filename);
    for (const auto& [key, entry] : ReplyValue::parse(scp_xml_get_node_data(m_logs, log_root)).members()) {
        event_logs[key] = entry.text();
        num_entry = std::clamp(zero_or_int(key), num_entry, highest_entry_number);
    }
}

void _Logger::save_log()
{
    xmlSetData(m_logs, log_root, event_logs.empty() ? nothing_pending : json_text(event_logs));
    xmlToFile(m_logs, log_filename);
}

/// One upload at a time, so that the server gets no entry twice.
void _Logger::send_pending()
{
    open_log();
    const bool registered = exists<_player>() && the<_player>().i_curent_acc_online;
    if (event_logs.empty() || !registered || current_attempt > max_attempts || !has_network()) return;
    if (the<_HTTP>().awaits_answer_for(*this)) return;

    retry.cancel();
    if (!is_online()) {
        // The network is there, but the server has not answered the probe yet.
        retry = event_after(LatencyMonitor::latency_recall, upload);
        return;
    }
    ++current_attempt;
    sent_keys.clear();
    for (const auto& [key, entry] : event_logs) sent_keys.push_back(key);
    // An upload whose answer did not come is sent again as a refused one is.
    const auto take_answer = [this](const std::optional<EventLogAnswer>& answer) {
        take_result(answer && answer->upload_success);
    };
    scp_http_request_post(on_answer<EventLogAnswer>(self(), take_answer), "setEventHistory.php?",
                          {{"events", json_text(event_logs)}});
}

void _Logger::take_result(bool upload_success)
{
    if (!upload_success) {
        retry = event_after(retry_delay, upload);
        return;
    }
    for (const std::string& key : std::exchange(sent_keys, {})) event_logs.erase(key);
    current_attempt = 0;
    if (event_logs.empty()) num_entry = 0;
    save_log();
    send_pending();
}

void _Logger::restamp_entries()
{
    open_log();
    if (event_logs.empty()) return;
    for (auto& [key, text] : event_logs) {
        Json entry = parse_json(text);
        entry["user_id"] = player_id();
        text = json_text(entry);
    }
    save_log();
}

/// The account keeps its marks: only an upload that the server confirms may clear them.
void _Logger::network_returned()
{
    send_pending();
    after(LatencyMonitor::latency_recall, upload_play_so_far); // By then a probe has confirmed the connection.
}

void _Logger::network_lost()
{
    // At the front door nobody is playing, and a needless mark would put an old save over a newer one.
    if (!exists<_player>() || !global().is_login) return;
    const RegistryBatch batch;
    change_current_account(
        [](AccountRecord& record) { record.standing.played_offline = record.standing.need_upload_data = true; });
    the<_player>().i_current_played_offline = true;
}

} // namespace wb
