#pragma once

#include "multiplayer/fwd.hpp"
#include "runtime/object.hpp"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace wb {

/// A routine that takes one answer of the session server in the scope of its target (the request's target).
using TcpResponder = void (*)(Object& target, const nlohmann::json& answer);

/// What a request routine fills before the message is built.
struct TcpRequest {
    std::string module;
    std::string type;
    std::int64_t session_id = -1;
    std::string data;
    std::string data_type;
    int game_id = -1;
    std::string difficulty;
    std::string challenge_id;
    std::string challenge_status;
    std::int64_t old_session_id = -1;
    std::int64_t new_session_id = -1;
    std::string rematch_subtype;
};

/// The client of the session server that hosts live duels, friend challenges and rematches. It keeps one TCP
/// connection, made on demand, turns each request into one line of URL-form text, holds messages back while it
/// connects, gives up after five failed attempts, answers the server's pings and hands every answer to the one
/// responder that is current.
class _async_TCP : public Kind<_async_TCP> {
public:
    using enum tcp_event::Event;

    static constexpr int _connection_attempts_to_make = 5;
    static constexpr int port = 1337;
    static constexpr double socket_timeout = 5; ///< Seconds, for connecting and for writing.

    int socket = 0;      ///< 0 for none.
    Ref<Object> _obj_id; ///< The responder's target.
    TcpResponder _responder_script = nullptr;
    TcpRequest pending;
    std::string version; ///< The game's, five characters at most, taken at the first search.
    std::vector<std::pair<int, std::string>> scheduled_calls_list; ///< Waiting for a connection.
    int _connection_attempts = 0;
    bool _stop_listening_to_server = false;

    /// A login was asked for and no logout since: a new connection logs in again before anything else goes out,
    /// since the server forgets the login of a connection that went.
    bool logged_in = false;
    /// The link gave up while it was logged in: it connects again in the background, as a logged-in link does, and
    /// logs in again as soon as the server is back, so that the learner can be reached without asking anything first.
    bool rejoining = false;
    bool own_login_due = false; ///< The link logged in again by itself: its answer is the link's own.

    /// Sends the text on the socket, or queues it and connects when it cannot go out.
    void async_send(int on_socket, const std::string& text);

    /// Closes the socket; the next message connects again.
    void async_destroy_connection();

private:
    void on_create() override;
    void on_destroy() override;
    void on_async() override;
    void on_user_event(int event) override;

    void forget();
    void send_pending();
    void check_connection_error();
    void create_connection();
    void give_up();
    void take_data(const std::string& bytes);
    void take_answer(const std::string& line);
    void drain_queue();
    void connection_made();
    void connection_lost();
    void reconnect_in_background();

    std::string received;                ///< The part of a line that has come so far.
    int connections = 0;                 ///< Made since the start, to tell one from the next.
    int login_connection = 0;            ///< The connection the last login went out on.
    bool retrying = false;               ///< The connect under way is the link's own retry, not a send's.
    std::vector<std::string> unanswered; ///< Sent on this connection since the server last spoke on it.
    DelayedCall retry;
};

/// The session server's host and port, from the settings: "" when there is none to play against.
std::pair<std::string, int> session_server_address();

/// The message's text, with every value encoded; "" for a request that has no message. The login carries the token
/// that the game server gave this login.
std::string tcp_message(const TcpRequest& request, const std::string& version, const std::string& token);

// The request routines: each fills the request and the responder slot, and sends. Each refuses (with one line in the
// debug log, and changes nothing) when the device is offline, the account is no online account, or there is no link.
void async_login(Ref<Object> target, TcpResponder responder);
void async_logout(Ref<Object> target, TcpResponder responder = nullptr);
void async_find_game(Ref<Object> target, int game, const std::string& difficulty, TcpResponder responder);
void async_get_last_request(Ref<Object> target, int game, TcpResponder responder);
void async_send_private_session_data(Ref<Object> target, std::int64_t session, const std::string& json,
                                     TcpResponder responder);
void async_send_session_data(Ref<Object> target, std::int64_t session, const std::string& json, TcpResponder responder);
void async_rematch_request(std::int64_t old_session, TcpResponder responder);
void async_rematch_respond(std::int64_t offered_session, bool accept, TcpResponder responder);
void async_challenge_send_answer(Ref<Object> target, const std::string& challenge, const std::string& status,
                                 TcpResponder responder);

/// Makes the responder current without a request: for a session that a rematch or a challenge joins.
void async_set_responder(Ref<Object> target, TcpResponder responder);

/// Sends a text as it is (the session poll), leaving the responder slot and the request alone.
void async_send_raw(const std::string& text);

} // namespace wb
