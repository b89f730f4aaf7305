/*
 * Posts the session text and play counts of a finished game, and keeps undelivered ones in an XML
 * file for each account. A session that ends offline, or whose post is not confirmed, goes into
 * the file; one that ends online also checks the file and may start an upload of what waits there.
 * Each uploaded text is remembered by its request, so that the confirmation removes just that
 * text.
 */
#include "minigames/framework/progress/analytics_cache.hpp"

#include "accounts/account_files.hpp"
#include "accounts/registry.hpp"
#include "core/text.hpp"
#include "minigames/framework/catalogue.hpp"
#include "player/_player.hpp"
#include "server/http/receipt.hpp"
#include "server/http/requests.hpp"

#include <algorithm>
#include <fmt/format.h>

namespace wb {

namespace {

// The numbers themselves go to the server as the "type" of a post.
enum DataType { sessions = 1, play_counts = 2 };

/// The end of a session looks only at these games; the others wait for the next login.
constexpr int games_checked = 4;

std::string cache_file(UserId uid)
{
    return account_file("mg_analytics_cache", uid);
}

// For game 2 and sessions this is "root.data.mg_2.session_time_data_string".
std::string path_of(int mg, DataType type)
{
    return fmt::format("root.data.mg_{}.{}_data_string", mg, type == sessions ? "session_time" : "times_played");
}

void post(const Callback& callback, UserId uid, int mg, DataType type, const std::string& data)
{
    scp_http_request_post(callback, "set_player_mg_data.php",
                          {{"id", std::to_string(uid)}, {"mg", to_text(mg)}, {"data", data}, {"type", to_text(type)}});
}

void scp_save_mg_analytics_data_to_cache(UserId uid, int mg, const std::string& session, const std::string& counts)
{
    // A user who is not in the account registry gets no cache file, and the figures are dropped.
    if (scp_get_account_index_by_uid(uid) == no_account) return;
    const Xml cache = xml_open_or_start(cache_file(uid), "mg_analytics_cache.xml");
    std::vector<std::string> waiting = xml_list(cache, path_of(mg, sessions));
    waiting.push_back(session);
    // Sessions pile up, joined by commas, whereas the counts below are overwritten by the latest
    // text.
    xmlSetData(cache, path_of(mg, sessions), scp_array_to_string(waiting, ","));
    xmlSetData(cache, path_of(mg, play_counts), counts);
    xmlToFile(cache, cache_file(uid));
}

/// What was cached while the post was under way stays.
void scp_clear_mg_analytics_cache(UserId uid, int mg, DataType type, const std::string& sent)
{
    const Xml cache = xmlFromFile(cache_file(uid));
    const std::string held = scp_xml_get_node_data(cache, path_of(mg, type));
    // With "a,b" sent and "a,b,c" held, four characters go and "c" stays. The comma in the test
    // keeps a sent "a1" from matching a held "a12". If the held text no longer begins with the
    // sent one, nothing is removed.
    if (held != sent && !held.starts_with(sent + ',')) return;
    // When both texts are equal, the sent size plus one lies past the end and substr would throw;
    // the minimum makes the rest empty instead.
    xmlSetData(cache, path_of(mg, type), held.substr(std::min(held.size(), sent.size() + 1)));
    xmlToFile(cache, cache_file(uid));
}

bool scp_mg_analytics_cache_file_has_data_for_upload(UserId uid)
{
    const Xml cache = xmlFromFile(cache_file(uid));
    for (int mg = 1; mg <= games_checked; ++mg)
        for (const DataType type : {sessions, play_counts})
            if (!scp_xml_get_node_data(cache, path_of(mg, type)).empty()) return true;
    return false;
}

Callback own_receipt(std::function<void()> confirmed)
{
    return when_settled([confirmed = std::move(confirmed)](bool is_confirmed) {
        if (is_confirmed) confirmed();
    });
}

} // namespace

void send_or_cache_session(int mg, const std::string& session, const std::string& counts)
{
    const UserId uid = the<_player>().iUID;
    // Copies its values, the user id included, because the answer may come after this function has
    // returned and another player has logged in.
    const auto keep_unless = [=](bool confirmed) {
        if (!confirmed) scp_save_mg_analytics_data_to_cache(uid, mg, session, counts);
    };
    if (!is_online()) return keep_unless(false);
    // This callback speaks for both posts: if the session is not confirmed, the counts are cached
    // along with it.
    post(when_settled(keep_unless), uid, mg, sessions, session);
    post({}, uid, mg, play_counts, counts);
    if (scp_mg_analytics_cache_file_has_data_for_upload(uid)) scp_upload_mg_analytics_cache_data_to_server(uid);
}

int scp_upload_mg_analytics_cache_data_to_server(UserId uid, const ReceiptSource& receipt)
{
    const Xml cache = xmlFromFile(cache_file(uid));
    int requests = 0;
    for (int mg = placement_game; mg <= last_minigame(); ++mg) {
        for (const DataType type : {sessions, play_counts}) {
            const std::string data = scp_xml_get_node_data(cache, path_of(mg, type));
            if (data.empty()) continue;
            // Holds a copy of the text as it was sent, which the clearing compares with what the
            // file holds by then.
            const auto clear = [=] { scp_clear_mg_analytics_cache(uid, mg, type, data); };
            post(receipt ? receipt(clear) : own_receipt(clear), uid, mg, type, data);
            ++requests;
        }
    }
    return requests;
}

namespace {

// Drops the number of requests, which the registered upload has no use for.
void upload_cached_sessions(UserId uid, const ReceiptSource& receipt)
{
    scp_upload_mg_analytics_cache_data_to_server(uid, receipt);
}

const AccountUploads session_upload{{AccountUploadPart::game_sessions, upload_cached_sessions}};

} // namespace

} // namespace wb
