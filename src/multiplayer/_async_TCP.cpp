/*
 * Keeps a line-based TCP link to the session server and carries logins, matchmaking, session data
 * and challenges over it. A request fills one pending slot and raises an event, which turns the
 * slot into a query line and sends it. A line that can't go out waits in a queue while the link
 * connects, and lines sent since the server last spoke are kept to be sent again. Polled socket
 * events drive connecting, logging in again, draining the queue and handing answers to the current
 * responder. When its attempts run out the link stops listening, tells its listeners and, if it
 * was logged in, keeps trying in the background.
 */
#include "multiplayer/_async_TCP.hpp"

#include "accounts/logout.hpp"
#include "core/globals.hpp"
#include "core/options.hpp"
#include "data/_meta.hpp"
#include "multiplayer/session_link_listener.hpp"
#include "platform/platform.hpp"
#include "platform/tcp.hpp"
#include "player/_player.hpp"
#include "runtime/json.hpp"
#include "runtime/listeners.hpp"
#include "runtime/log.hpp"
#include "runtime/services.hpp"
#include "server/http/requests.hpp"
#include "server/http/server_address.hpp"

#include <nlohmann/json.hpp>

#include <charconv>

namespace wb {
namespace {

constexpr Seconds retry_after_failed_connect = 0.05s;
constexpr Seconds retry_while_logged_in = 3s;
constexpr std::size_t longest_unanswered = 32;
constexpr std::size_t version_length = 5;
constexpr std::size_t longest_answer = 1 << 20;
constexpr std::string_view ping_answer = "module=ping";

Tcp* tcp()
{
    return platform().tcp.get();
}

// Null while no link instance exists, so callers test the result or pass refused() first.
_async_TCP* link()
{
    return exists<_async_TCP>() ? &the<_async_TCP>() : nullptr;
}

/// Refusal A: offline, no online account, or no link.
bool refused(std::string_view routine)
{
    const bool online_account = exists<_player>() && the<_player>().i_curent_acc_online;
    if (is_online() && online_account && link()) return false;
    log_debug(std::string(routine) + ": refused, offline or without an online account");
    return true;
}

bool offline_login()
{
    return exists<_player>() && the<_player>().offline_login;
}

/// The default logout responder: the answer to the link's own logout closes its socket.
void destroy_connection(Object& target, const nlohmann::json&)
{
    if (auto* own = dynamic_cast<_async_TCP*>(&target)) return own->async_destroy_connection();
    // The answer to an opponent's or a challenge's logout: their link stays as it is.
    log_debug("session link: a logout answer for an instance without a socket");
}

bool is_login(std::string_view text)
{
    // The prefix test works because tcp_message puts the module and the type before all other
    // fields.
    return text.starts_with("module=auth&type=login");
}

void request(Ref<Object> target, TcpResponder responder, TcpRequest filled)
{
    // Each caller has passed refused(), which guarantees that the link exists here.
    _async_TCP& tcp_link = *link();
    // A link that gave up listens again for whoever asks something of it now.
    tcp_link._stop_listening_to_server = false;
    // The link has one target and one responder for all its answers. A new request replaces both,
    // so an answer still under way for an earlier request reaches the newest asker.
    tcp_link._obj_id = target;
    tcp_link._responder_script = responder;
    // An id of -1 means not given and takes over the one from the request before. After a request
    // with old session 7, the next one carries 7 as well unless it names its own.
    filled.session_id = filled.session_id != -1 ? filled.session_id : tcp_link.pending.session_id;
    filled.old_session_id = filled.old_session_id != -1 ? filled.old_session_id : tcp_link.pending.old_session_id;
    filled.new_session_id = filled.new_session_id != -1 ? filled.new_session_id : tcp_link.pending.new_session_id;
    if (filled.rematch_subtype.empty()) filled.rematch_subtype = tcp_link.pending.rematch_subtype;
    tcp_link.pending = std::move(filled);
    // The event comes last, because its handler reads the pending request filled above.
    tcp_link.user_event(_async_TCP::send_request);
}

std::string whole(std::int64_t value)
{
    return std::to_string(value);
}

} // namespace

std::pair<std::string, int> session_server_address()
{
    std::string address = options().session_server;
    if (address.empty()) {
        // Beside the game server, on the session port.
        const std::string server = options().server;
        const std::size_t start = server.find("://");
        if (start == std::string::npos) return {};
        std::string host = server.substr(start + 3);
        host = host.substr(0, host.find_first_of(":/"));
        if (host.empty()) return {};
        address = host + ":" + std::to_string(_async_TCP::port);
    }
    // Without a colon, the whole address is the host and the default port stands.
    const std::size_t colon = address.rfind(':');
    std::string host = address.substr(0, colon);
    int port = _async_TCP::port;
    if (colon != std::string::npos) {
        const std::string_view digits = std::string_view(address).substr(colon + 1);
        if (std::from_chars(digits.data(), digits.data() + digits.size(), port).ec != std::errc() || port <= 0 ||
            port > 65535)
            return {};
    }
    // The link carries the login's token, so it stays on this machine until it speaks TLS.
    if (!is_loopback_url("tcp://" + host + "/")) {
        log_warning("session link: a session server off this machine is not supported");
        return {};
    }
    return {host, port};
}

// Builds the query line for a request without its closing newline, which async_send adds. An empty
// string means there is nothing to send: the module and type are unknown together, or a rematch
// request has no old session.
std::string tcp_message(const TcpRequest& r, const std::string& version, const std::string& token)
{
    QueryFields fields{{"module", r.module}, {"type", r.type}};
    const auto add = [&](std::string key, std::string value) { fields.emplace_back(std::move(key), std::move(value)); };
    if (r.module == "auth" && r.type == "login") {
        add("token", token);
    } else if (r.module == "auth" && r.type == "logout") {
    } else if (r.module == "session" && r.type == "getData") {
        add("session_id", whole(r.session_id));
    } else if (r.module == "session" && r.type == "setData") {
        add("session_id", whole(r.session_id));
        add("data", r.data);
        add("dataType", r.data_type);
    } else if (r.module == "matchmaking" && r.type == "findgame") {
        add("gameid", whole(r.game_id));
        add("difficulty", r.difficulty);
        add("version", version);
    } else if (r.module == "matchmaking" && r.type == "lastrequest") {
        add("gameid", whole(r.game_id));
    } else if (r.module == "matchmaking" && r.type == "rematch" && r.rematch_subtype == "request") {
        if (r.old_session_id == -1) return {};
        add("subtype", "request");
        add("old_session_id", whole(r.old_session_id));
    } else if (r.module == "matchmaking" && r.type == "rematch" &&
               (r.rematch_subtype == "accept" || r.rematch_subtype == "reject")) {
        add("subtype", r.rematch_subtype);
        add("rematch_session_id", whole(r.new_session_id));
    } else if (r.module == "challenge" && r.type == "request") {
        add("id", r.challenge_id);
        add("status", r.challenge_status);
    } else {
        return {};
    }
    return build_query(fields);
}

void _async_TCP::on_create()
{
    if (singleton()) return;
    if (tcp()) socket = tcp()->open();
}

void _async_TCP::on_destroy()
{
    // The logout goes straight to the socket instead of through async_send, so a failed send
    // starts no queue or new connection for a link that is going away. It must come before the
    // close. A link that gave up sends none.
    if (tcp() && socket != 0) {
        if (tcp()->connected(socket) && !_stop_listening_to_server)
            tcp()->send(socket, "module=auth&type=logout\n", false);
        tcp()->close(socket);
    }
    socket = 0;
    scheduled_calls_list.clear();
}

void _async_TCP::on_user_event(int event)
{
    switch (event) {
    case send_request: return send_pending();
    case forget_login: return forget();
    }
}

void _async_TCP::forget()
{
    // A login that played no duel never made a connection, and has none to close.
    if (socket != 0) async_destroy_connection();
    // Queued lines may hold the old login's token, so they go together with the flags that would
    // bring the link back. Resetting the pending request also drops the session ids that later
    // requests would inherit.
    scheduled_calls_list.clear();
    unanswered.clear();
    logged_in = own_login_due = rejoining = false;
    retry.cancel();
    _obj_id = {};
    _responder_script = nullptr;
    pending = {};
}

void _async_TCP::send_pending()
{
    if (offline_login()) return;
    // Clearing the flag here keeps connection_made from treating the new connection as a return,
    // which would replace the target and responder this request has just named.
    if (std::exchange(rejoining, false)) {
        // Asked something before it was back: the send connects, and logs in first, as a logged-in link does.
        logged_in = true;
        retrying = false;
        retry.cancel();
    }
    // The version is read once, when matchmaking first needs it, and cut to five characters:
    // "1.2.34" becomes "1.2.3".
    if (pending.module == "matchmaking" && version.empty() && exists<_meta>())
        version = the<_meta>().s_version.substr(0, version_length);
    const std::string text = tcp_message(pending, version, global().login_token);
    if (text.empty()) {
        log_debug("session link: no message for " + pending.module + "/" + pending.type);
    } else {
        if (tcp() && (socket == 0 || !tcp()->connected(socket)) && socket == 0) {
            log_debug("session link: a new socket");
            socket = tcp()->open();
        }
        log_debug(pending.module == "auth" && pending.type == "login"
                      ? "session link: login by token"
                      : "session link: " + pending.module + "/" + pending.type);
        // This is set before the send, because a later connection_made uses it to decide whether
        // to log in first. A logout clears it, so a new connection then stays logged out.
        if (pending.module == "auth") logged_in = pending.type == "login";
        async_send(socket, text);
    }
    // Only the ids and the rematch subtype survive for the next request. With the module and type
    // cleared, a repeated send event builds no message.
    const TcpRequest kept = pending;
    pending = {.session_id = kept.session_id,
               .old_session_id = kept.old_session_id,
               .new_session_id = kept.new_session_id,
               .rematch_subtype = kept.rematch_subtype};
}

// Ends in one of three ways: offline, the line is dropped and the listeners learn who asked; on
// success, it is remembered until the server speaks; on failure, it is queued and a connection
// attempt begins.
void _async_TCP::async_send(int on_socket, const std::string& text)
{
    const bool online_account = exists<_player>() && the<_player>().i_curent_acc_online;
    if (!is_online() || !online_account) {
        log_debug("session link: offline, a message is dropped");
        const Object* asker = _obj_id.get();
        tell_listeners<SessionLinkListener>(
            [asker](SessionLinkListener& listener) { listener.on_message_dropped(asker); });
        return;
    }
    if (tcp() && tcp()->send(on_socket, text + "\n", text != ping_answer)) {
        _connection_attempts = 0;
        // Notes which connection carries the login, so that connection_made doesn't log in twice
        // on the same one.
        if (is_login(text)) login_connection = connections;
        // Ping answers are left out, as repeating one on a new connection would serve nothing.
        // Beyond 32 lines the oldest is forgotten.
        if (text != ping_answer) unanswered.push_back(text);
        if (unanswered.size() > longest_unanswered) unanswered.erase(unanswered.begin());
        return;
    }
    // The same line for the same socket waits only once, however often it fails.
    const std::pair waiting{on_socket, text};
    if (std::ranges::find(scheduled_calls_list, waiting) == scheduled_calls_list.end())
        scheduled_calls_list.push_back(waiting);
    check_connection_error();
}

// Spends one attempt per call. With a limit of 3, three calls try to connect and the fourth gives
// up; a successful send sets the count back to 0.
void _async_TCP::check_connection_error()
{
    if (_connection_attempts < _connection_attempts_to_make) {
        ++_connection_attempts;
        return create_connection();
    }
    give_up();
}

void _async_TCP::create_connection()
{
    // Without TCP or an address, the attempt still counts as failed after a short delay, so the
    // link ends up in give_up instead of waiting forever.
    if (!tcp()) return void(after(retry_after_failed_connect, [this] { check_connection_error(); }));
    if (socket == 0) socket = tcp()->open();
    const auto [host, port_number] = session_server_address();
    if (host.empty()) {
        log_debug("session link: no session server to connect to");
        return void(after(retry_after_failed_connect, [this] { check_connection_error(); }));
    }
    tcp()->connect(socket, host, port_number, socket_timeout);
}

// Ends the attempts and drops what waited. The order matters: rejoining takes over the login state
// before that is cleared, and listening stops before async_logout, which then only names a
// responder and sends nothing.
void _async_TCP::give_up()
{
    _connection_attempts = 0;
    scheduled_calls_list.clear();
    unanswered.clear();
    rejoining = rejoining || logged_in;
    logged_in = false;
    retry.cancel();
    _stop_listening_to_server = true;
    // Passing the link itself as target keeps rejoining set; a logout for another target would
    // clear it and end the background retries.
    async_logout(self());
    tell_listeners<SessionLinkListener>([](SessionLinkListener& listener) { listener.on_session_link_lost(); });
    reconnect_in_background();
}

// Closes the socket and forgets the half-read input and the lines awaiting an answer. The queue
// and the login state are left alone, so forget() clears those itself. A socket of 0 makes the
// next send open a new one.
void _async_TCP::async_destroy_connection()
{
    if (socket == 0) return log_warning("session link: no socket to destroy");
    if (tcp()) tcp()->close(socket);
    socket = 0;
    received.clear();
    unanswered.clear();
}

void _async_TCP::on_async()
{
    if (!tcp()) return;
    for (TcpEvent& event : tcp()->poll()) {
        // A link that gave up hears nothing more of what it asked, but a rejoining one hears whether it is back.
        const bool heard =
            !_stop_listening_to_server || (rejoining && retrying && event.kind != TcpEvent::Kind::received);
        // Events of a socket that has since been closed and replaced are skipped as well.
        if (!heard || event.socket != socket) continue;
        switch (event.kind) {
        case TcpEvent::Kind::connected: connection_made(); break;
        case TcpEvent::Kind::connect_failed:
            log_debug("session link: the connection failed");
            // The link's own retry tries again later; a message that waits makes its attempts as it always does.
            if (std::exchange(retrying, false) && scheduled_calls_list.empty()) {
                reconnect_in_background();
                break;
            }
            // The delay leads to the next counted attempt, so a refused connection is not retried
            // at once.
            after(retry_after_failed_connect, [this] { check_connection_error(); });
            break;
        case TcpEvent::Kind::received:
            // Whatever arrives counts as a sign that the server was reached, so the lines sent
            // before it need no repeat.
            unanswered.clear();
            take_data(event.bytes);
            break;
        case TcpEvent::Kind::disconnected: connection_lost(); break;
        }
    }
}

// Brings the link's state up to date on a fresh connection, in a fixed order: the login goes
// first, then the queued lines, and listeners hear of the return last, when they can send again.
void _async_TCP::connection_made()
{
    // Numbering the connections shows which one a login belongs to. After a login on connection 1
    // and a drop, the count becomes 2, the numbers differ and the link logs in again.
    ++connections;
    retrying = false;
    retry.cancel();
    log_debug("session link: connected");
    const bool back = std::exchange(rejoining, false);
    if (back) {
        // Back after giving up: whatever was asked before is over, and answers wait for whoever names a responder.
        logged_in = true;
        _stop_listening_to_server = false;
        _obj_id = self();
        _responder_script = nullptr;
    }
    // The server knows a connection's login only on that connection: a new one logs in first.
    const bool login_waits = !scheduled_calls_list.empty() && is_login(scheduled_calls_list.front().second);
    if (logged_in && login_connection != connections && !login_waits) {
        log_debug("session link: logging in again on a new connection");
        // Set before sending, so that take_answer keeps this login's answer from the responder,
        // who did not ask for it.
        own_login_due = true;
        async_send(socket, tcp_message({.module = "auth", .type = "login"}, version, global().login_token));
    }
    drain_queue();
    if (back) tell_listeners<SessionLinkListener>([](SessionLinkListener& waiting) { waiting.on_session_link_back(); });
}

void _async_TCP::connection_lost()
{
    log_debug("session link: disconnected");
    // Half a line from the old connection must not be joined to the first bytes of the new one.
    received.clear();
    own_login_due = false;
    // What went out since the server last spoke may have gone with the connection: it goes again, first.
    std::vector<std::pair<int, std::string>> waiting;
    // Unanswered lines go before queued ones, and doubles are dropped: with A and B unanswered and
    // B and C queued, the new queue is A, B, C.
    for (std::string& text : std::exchange(unanswered, {})) waiting.emplace_back(socket, std::move(text));
    for (auto& pair : scheduled_calls_list)
        if (std::ranges::find(waiting, pair) == waiting.end()) waiting.push_back(std::move(pair));
    scheduled_calls_list = std::move(waiting);
    // Waiting lines start an attempt at once; an idle link that is logged in leaves it to the
    // slower background retry.
    if (!scheduled_calls_list.empty()) return check_connection_error();
    if (logged_in || rejoining) reconnect_in_background();
}

void _async_TCP::reconnect_in_background()
{
    // A learner who waits for the server's word (a friend's answer, a rematch) is reachable again as soon as the
    // server is back.
    if (retry.pending() || !(logged_in || rejoining)) return;
    // The conditions are tested again when the timer fires, since a logout or a new login may have
    // changed them in the three seconds between.
    retry = after(retry_while_logged_in, [this] {
        if (!(logged_in || rejoining) || !tcp()) return;
        // A connect that a send began may have come through after the link gave up, unheard.
        if (tcp()->connected(socket)) return rejoining ? connection_made() : void();
        const auto [host, port_number] = session_server_address();
        // With no address or no network, this round makes no attempt and asks for another one.
        if (host.empty() || !is_online()) return reconnect_in_background();
        if (socket == 0) socket = tcp()->open();
        // Marks the attempt as the link's own. Without it, a link that gave up would ignore the
        // result in on_async, and a failure with an empty queue would use up counted attempts.
        retrying = true;
        tcp()->connect(socket, host, port_number, socket_timeout);
    });
}

void _async_TCP::drain_queue()
{
    // A pair whose send fails again goes back to the end and makes the next attempt.
    auto waiting = std::exchange(scheduled_calls_list, {});
    for (const auto& [on_socket, text] : waiting) async_send(socket, text);
    _connection_attempts = 0;
}

// Joins pieces into lines, since TCP keeps no message borders. One and a half lines give one
// answer now, and the half stays until its newline arrives.
void _async_TCP::take_data(const std::string& bytes)
{
    received += bytes;
    for (std::size_t end; (end = received.find('\n')) != std::string::npos;) {
        const std::string line = received.substr(0, end);
        // The line is removed before it is handled, because a responder may close the connection
        // and clear the buffer.
        received.erase(0, end + 1);
        take_answer(line);
        // Handling an answer can make the link give up, for example when a ping's answer can't be
        // sent; the remaining lines are then dropped.
        if (_stop_listening_to_server) return received.clear();
    }
    // Only an unfinished line is left here, and it may grow to 1,048,576 bytes before it is thrown
    // away.
    if (received.size() > longest_answer) {
        log_warning("session link: an answer too long to be one, dropped");
        received.clear();
    }
}

// Sorts one line in a fixed order: pings are answered here, the link's own login answer is kept
// back, and the rest goes to the responder. Lines that aren't JSON objects with a text module are
// ignored.
void _async_TCP::take_answer(const std::string& line)
{
    const nlohmann::json answer = parse_any_json(line);
    if (!answer.is_object() || !answer.contains("module") || !answer["module"].is_string()) return;
    const std::string module = answer["module"].get<std::string>();
    log_debug("session link: an answer: " + line);
    if (module == "ping") return async_send(socket, std::string(ping_answer));
    if (own_login_due && module == "auth" && answer.contains("type") && answer["type"] == "login") {
        own_login_due = false;
        return log_debug("session link: logged in again");
    }
    if (!_responder_script) return log_debug("session link: an answer without a responder");
    // The target may have gone since it asked, and its answer is then dropped.
    Object* target = _obj_id.get();
    if (!target || !target->alive()) return;
    _responder_script(*target, answer);
}

void async_login(Ref<Object> target, TcpResponder responder)
{
    if (refused("async_login") || offline_login()) return;
    request(target, responder, {.module = "auth", .type = "login"});
}

void async_logout(Ref<Object> target, TcpResponder responder)
{
    if (refused("async_logout") || offline_login()) return;
    _async_TCP& tcp_link = *link();
    // No logout is sent here, as there is no working connection to carry it; only the target and
    // responder change.
    if (tcp_link._stop_listening_to_server) {
        // A link that gave up and is asked to log out does not come back by itself.
        if (target.id() != tcp_link.id) tcp_link.rejoining = false;
        tcp_link._obj_id = target;
        tcp_link._responder_script = responder ? responder : destroy_connection;
        return;
    }
    request(target, responder ? responder : destroy_connection, {.module = "auth", .type = "logout"});
}

void async_find_game(Ref<Object> target, int game, const std::string& difficulty, TcpResponder responder)
{
    if (refused("async_find_game")) return;
    request(target, responder,
            {.module = "matchmaking", .type = "findgame", .game_id = game, .difficulty = difficulty});
}

void async_get_last_request(Ref<Object> target, int game, TcpResponder responder)
{
    if (refused("async_get_last_request")) return;
    request(target, responder, {.module = "matchmaking", .type = "lastrequest", .game_id = game});
}

// Differs from async_send_session_data only in the data type sent with it, "personal" instead of
// "session".
void async_send_private_session_data(Ref<Object> target, std::int64_t session, const std::string& json,
                                     TcpResponder responder)
{
    if (refused("async_send_private_session_data")) return;
    request(target, responder,
            {.module = "session", .type = "setData", .session_id = session, .data = json, .data_type = "personal"});
}

void async_send_session_data(Ref<Object> target, std::int64_t session, const std::string& json, TcpResponder responder)
{
    if (refused("async_send_session_data")) return;
    request(target, responder,
            {.module = "session", .type = "setData", .session_id = session, .data = json, .data_type = "session"});
}

void async_rematch_request(std::int64_t old_session, TcpResponder responder)
{
    if (refused("async_rematch_request") || offline_login()) return;
    _async_TCP& tcp_link = *link();
    // The target stays the one already set, so the rematch answer goes to whoever used the link
    // last, through the new responder.
    request(tcp_link._obj_id, responder,
            {.module = "matchmaking", .type = "rematch", .old_session_id = old_session, .rematch_subtype = "request"});
}

// The offered session travels as the new session id, which tcp_message writes as the rematch
// session.
void async_rematch_respond(std::int64_t offered_session, bool accept, TcpResponder responder)
{
    if (refused("async_rematch_respond") || offline_login()) return;
    _async_TCP& tcp_link = *link();
    request(tcp_link._obj_id, responder,
            {.module = "matchmaking",
             .type = "rematch",
             .new_session_id = offered_session,
             .rematch_subtype = accept ? "accept" : "reject"});
}

void async_challenge_send_answer(Ref<Object> target, const std::string& challenge, const std::string& status,
                                 TcpResponder responder)
{
    if (refused("async_challenge_send_answer")) return;
    request(target, responder,
            {.module = "challenge", .type = "request", .challenge_id = challenge, .challenge_status = status});
}

// Redirects later answers without sending anything, including answers to requests already under
// way. Without a link it does nothing.
void async_set_responder(Ref<Object> target, TcpResponder responder)
{
    if (_async_TCP* tcp_link = link()) {
        tcp_link->_obj_id = target;
        tcp_link->_responder_script = responder;
    }
}

// Skips the pending slot and its checks, but the text is still queued and repeated like any other
// line. It must come without a newline, which async_send adds.
void async_send_raw(const std::string& text)
{
    if (_async_TCP* tcp_link = link()) tcp_link->async_send(tcp_link->socket, text);
}

namespace {

// The session link logs in with the login's token, which is gone now: its connection goes with it.
const LogoutSteps session_link_forgets{
    {LogoutStep::session_link, [] { perform_event<_async_TCP>(tcp_event::forget_login); }}};

} // namespace

} // namespace wb
