#include "server/http/requests.hpp"

#include "core/globals.hpp"
#include "server/http/http_controller.hpp"

namespace wb {
namespace {

using CallType = http_request_record::CallType;

int request(const ReplyTo& reply_to, CallType call_type, std::string_view api, std::string data, bool force)
{
    _HTTP* const client = first<_HTTP>().get();
    if (!client) return request_refused;

    std::string url = client->server + std::string(api);
    if (call_type == CallType::get) url += data;
    return client->request({.callback = reply_to.callback,
                            .continuation = reply_to.continuation,
                            .call_type = call_type,
                            .endpoint = std::string(api.substr(0, api.find('?'))),
                            .url = std::move(url),
                            .data = std::move(data)},
                           force);
}

} // namespace

int scp_http_request(const ReplyTo& reply_to, std::string_view api, const QueryFields& query, bool force)
{
    const std::string lead = query.empty() || api.ends_with('?') ? "" : "?";
    return request(reply_to, CallType::get, api, lead + build_query(query), force);
}

void scp_http_request_post(const ReplyTo& reply_to, std::string_view api, const QueryFields& form, bool force)
{
    request(reply_to, CallType::form_post, api, build_query(form), force);
}

void post_text_as_form(const ReplyTo& reply_to, std::string_view api, std::string body)
{
    request(reply_to, CallType::form_post, api, std::move(body), false);
}

void scp_http_request_jpost(const ReplyTo& reply_to, std::string_view api, std::string json, bool force)
{
    request(reply_to, CallType::json_post, api, std::move(json), force);
}

void forget_http_requests()
{
    perform_event<_HTTP>(_HTTP::forget_requests);
}

bool is_server_reachable()
{
    _HTTP* const client = first<_HTTP>().get();
    if (!client || global().runtime_force_offline || !client->has_network()) return false;
    if (!global().is_really_online) client->scp_verify_online(true);
    return global().is_really_online;
}

bool is_online()
{
    return is_server_reachable() && !(global().is_login && global().login_token.empty());
}

std::string server_url()
{
    return exists<_HTTP>() ? the<_HTTP>().server : "";
}

} // namespace wb
