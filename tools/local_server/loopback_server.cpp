#include "local_server/loopback_server.hpp"

#include "local_server/accept_loop.hpp"
#include "local_server/local_server.hpp"
#include "local_server/rounds.hpp"

#include "platform/errands.hpp"

#include <asio.hpp>

#include <malloc.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace wb::local {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* loopback = "127.0.0.1";
constexpr std::size_t max_request_bytes = 16 << 20;
constexpr std::size_t longest_head = 64 << 10;
/// The requests of one token that threads answer at once: a game has a recording and a text to say under way at most
/// beside a few others, and the store answers one request at a time.
constexpr int most_under_way_of_a_token = 6;
/// Tokens known to be learners', the latest: a class's, and its classmates' on other computers, are some hundreds.
constexpr std::size_t most_learners_remembered = 10'000;
/// A request no larger is handed over however many are: the connections' number bounds what they hold.
constexpr std::size_t always_taken = 64 << 10;
constexpr std::chrono::seconds longest_silence = std::chrono::minutes(2);
constexpr std::string_view end_of_head = "\r\n\r\n";

/// The computer a connection comes from, for the limits per caller. Every address of the loopback network is this
/// machine, which may send from any of them: so each is counted as the one computer it is.
std::string computer_of(const asio::ip::address& peer)
{
    return peer.is_loopback() ? loopback : peer.to_string();
}

double wall_clock()
{
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

bool same_letters(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

/// A request's first line and its headers, in the order sent.
struct Head {
    std::string method;
    std::string target;
    std::vector<std::pair<std::string, std::string>> headers;

    /// The first header of the name, whatever its case.
    std::optional<std::string_view> header(std::string_view name) const
    {
        for (const auto& [key, value] : headers)
            if (same_letters(key, name)) return value;
        return std::nullopt;
    }
};

/// Reads the head without its last blank line; nothing when it is not HTTP/1.
std::optional<Head> read_head(std::string_view text)
{
    Head head;
    const std::size_t first_end = text.find("\r\n");
    const std::string_view first = text.substr(0, first_end);
    const std::size_t method_end = first.find(' ');
    const std::size_t target_end = first.find(' ', method_end + 1);
    if (method_end == 0 || method_end == std::string_view::npos || target_end == std::string_view::npos ||
        target_end == method_end + 1 || !first.substr(target_end + 1).starts_with("HTTP/1."))
        return std::nullopt;
    head.method = first.substr(0, method_end);
    head.target = first.substr(method_end + 1, target_end - method_end - 1);
    for (std::size_t at = first_end; at != std::string_view::npos && at < text.size();) {
        const std::size_t start = at + 2;
        const std::size_t end = text.find("\r\n", start);
        const std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
        const std::size_t colon = line.find(':');
        if (colon == 0 || colon == std::string_view::npos || trimmed(line.substr(0, colon)).size() != colon)
            return std::nullopt;
        head.headers.emplace_back(line.substr(0, colon), trimmed(line.substr(colon + 1)));
        at = end;
    }
    return head;
}

std::string_view reason(int code)
{
    static const std::map<int, std::string_view> reasons = {{200, "OK"},
                                                            {204, "No Content"},
                                                            {400, "Bad Request"},
                                                            {401, "Unauthorized"},
                                                            {403, "Forbidden"},
                                                            {404, "Not Found"},
                                                            {411, "Length Required"},
                                                            {413, "Payload Too Large"},
                                                            {429, "Too Many Requests"},
                                                            {431, "Request Header Fields Too Large"},
                                                            {500, "Internal Server Error"},
                                                            {503, "Service Unavailable"}};
    const auto found = reasons.find(code);
    return found == reasons.end() ? "Status" : found->second;
}

std::string answer(int code, std::string_view content_type, std::string_view body)
{
    std::string text = "HTTP/1.1 " + std::to_string(code) + ' ' + std::string(reason(code)) + "\r\n";
    if (!content_type.empty()) text += "Content-Type: " + std::string(content_type) + "\r\n";
    text += "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
    return text += body;
}

/// Promises a body and closes the connection instead, as a server that breaks down midway would.
std::string broken_off()
{
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 1\r\nConnection: close\r\n\r\n";
}

} // namespace

struct LoopbackServer::Inside {
    /// One connection: the request it is sending, and then the answer it waits for.
    struct Connection {
        explicit Connection(asio::ip::tcp::socket opened) : socket(std::move(opened)), timer(socket.get_executor()) {}

        asio::ip::tcp::socket socket;
        asio::steady_timer timer; ///< Its deadline while it sends; the pause before its answer after.
        Clock::time_point opened = Clock::now();
        bool answering = false;       ///< Its request is whole, and its answer not yet made.
        Clock::time_point drained_by; ///< Once its answer is sent, when it is closed at the latest.
        bool continued = false;
        std::string received;
        std::optional<Head> head;
        std::size_t body_at = 0;
        std::size_t body_bytes = 0;
        std::string outgoing;
        std::array<char, 16 * 1024> buffer{};
    };
    using Id = std::uint64_t;

    Inside(LocalServer& serving, int port, LoopbackLimits limited)
        : limits(limited), server(serving), handlers(limited.handlers), acceptor(context)
    {
        const asio::ip::tcp::endpoint endpoint(asio::ip::make_address(loopback),
                                               static_cast<asio::ip::port_type>(port));
        std::error_code error;
        acceptor.open(endpoint.protocol(), error);
        if (!error) acceptor.set_option(asio::ip::tcp::acceptor::reuse_address(true), error);
        if (!error) acceptor.bind(endpoint, error);
        if (!error) acceptor.listen(asio::socket_base::max_listen_connections, error);
        if (error) throw std::runtime_error("cannot listen on port " + std::to_string(port));
        accepting.start();
        worker = std::thread([this] { context.run(); });
    }

    ~Inside()
    {
        context.stop();
        worker.join();
        // The handlers under way finish; their answers go nowhere.
        handlers.reset();
    }

    void take(asio::ip::tcp::socket socket)
    {
        if (connections.size() >= limits.most_connections) {
            const auto oldest = std::ranges::min_element(connections, {}, [](const auto& entry) {
                return entry.second->answering ? Clock::time_point::max() : entry.second->opened;
            });
            if (oldest != connections.end() && !oldest->second->answering)
                close(oldest->first);
            else if (!call_off_a_share_beyond_the_others())
                return; // Every connection waits for its answer, each of another token: the newest is turned away.
        }
        const Id id = ++last_id;
        auto connection = std::make_shared<Connection>(std::move(socket));
        std::error_code ignored;
        connection->socket.set_option(asio::ip::tcp::no_delay(true), ignored);
        connections[id] = connection;
        read(id, connection);
    }

    void read(Id id, const std::shared_ptr<Connection>& connection)
    {
        connection->timer.expires_at(
            std::min(connection->opened + limits.whole_request, Clock::now() + limits.longest_pause));
        connection->timer.async_wait([this, id](std::error_code waited) {
            if (!waited) close(id);
        });
        connection->socket.async_read_some(asio::buffer(connection->buffer),
                                           [this, id, connection](std::error_code error, std::size_t got) {
                                               if (!connections.contains(id) || connections[id] != connection) return;
                                               if (error) return close(id);
                                               connection->received.append(connection->buffer.data(), got);
                                               make_room();
                                               if (connections.contains(id)) heard(id, connection);
                                           });
    }

    /// When every connection waits for its answer, a learner who has more than one request waiting for a thread gives
    /// up the newest of them, she who has most first, so that one who sends many at once keeps nobody else out. Its
    /// request is called off before anything of it is done, and its sender may send it again.
    bool call_off_a_share_beyond_the_others()
    {
        const std::optional<Waiting> taken_back = waiting.take_back_a_share();
        if (!taken_back) return false;
        in_hand -= taken_back->size;
        close(taken_back->id);
        return true;
    }

    /// Whose turn a request waits for: a learner's own, once a request of her token has been answered as hers; else
    /// that of every token not known to be a learner's, so that made-up tokens earn no turns of their own; else, with
    /// no token, that of every other request without one.
    std::string turn_of(const std::string& token) const
    {
        return token.empty() || learners.contains(token) ? token : "?";
    }

    void remember_learner(const std::string& token)
    {
        if (!learners.insert(token).second) return;
        learners_by_age.push_back(token);
        if (learners_by_age.size() > most_learners_remembered) {
            learners.erase(learners_by_age.front());
            learners_by_age.pop_front();
        }
    }

    /// Hands the requests that wait over to the threads as they come free.
    void hand_over_in_turn()
    {
        while (std::optional<std::pair<std::string, Waiting>> next = waiting.next()) {
            handlers->hand_over([this, turn = std::move(next->first), request = std::move(next->second)] {
                const Outcome outcome = server.handle(request.request, wall_clock(), request.caller);
                // The allocator keeps what each thread freed for that thread to use again: after the copies a large
                // request made, that is megabytes for each of the threads, which the system is given back.
                if (request.size > always_taken) ::malloc_trim(0);
                asio::post(context, [this, turn, token = request.token, id = request.id,
                                     connection = request.connection, size = request.size, outcome] {
                    waiting.done(turn);
                    if (outcome.from_a_learner) remember_learner(token);
                    in_hand -= size;
                    answer_after(id, connection, outcome);
                    hand_over_in_turn();
                });
            });
        }
    }

    /// Closes the oldest connections still sending their requests while what those hold in all is beyond the most.
    void make_room()
    {
        std::size_t held = 0;
        for (const auto& [id, connection] : connections) held += connection->received.size();
        while (held > limits.most_held_bytes) {
            const auto oldest = std::ranges::min_element(connections, {}, [](const auto& entry) {
                const Connection& c = *entry.second;
                return c.answering || c.received.empty() ? Clock::time_point::max() : c.opened;
            });
            if (oldest == connections.end() || oldest->second->received.empty()) return;
            held -= oldest->second->received.size();
            close(oldest->first);
        }
    }

    /// Reads on until the request is whole, or answers what cannot be one.
    void heard(Id id, const std::shared_ptr<Connection>& connection)
    {
        Connection& c = *connection;
        if (!c.head) {
            const std::size_t end = c.received.find(end_of_head);
            if (end == std::string::npos && c.received.size() <= longest_head) return read(id, connection);
            if (end == std::string::npos || end > longest_head) return refuse(id, connection, 431);
            c.head = read_head(std::string_view(c.received).substr(0, end));
            if (!c.head) return refuse(id, connection, 400);
            c.body_at = end + end_of_head.size();
            if (c.head->header("Transfer-Encoding")) return refuse(id, connection, 411);
            const std::string_view length = c.head->header("Content-Length").value_or("0");
            const auto [rest, failed] = std::from_chars(length.data(), length.data() + length.size(), c.body_bytes);
            if (failed != std::errc() || rest != length.data() + length.size()) return refuse(id, connection, 400);
            if (c.body_bytes > max_request_bytes) return refuse(id, connection, 413);
        }
        if (c.received.size() - c.body_at < c.body_bytes) {
            // curl asks before it sends a large body.
            const std::optional<std::string_view> expect = c.head->header("Expect");
            if (!c.continued && expect && same_letters(*expect, "100-continue")) {
                c.continued = true;
                return write(id, connection, "HTTP/1.1 100 Continue\r\n\r\n", false);
            }
            return read(id, connection);
        }
        handle(id, connection);
    }

    void handle(Id id, const std::shared_ptr<Connection>& connection)
    {
        Connection& c = *connection;
        c.answering = true;
        c.timer.cancel();
        const Head& head = *c.head;
        const std::optional<std::string_view> type = head.header("Content-Type");
        if (head.method == "POST" && type && same_letters(type->substr(0, 19), "multipart/form-data"))
            return write(id, connection, broken_off(), true);
        if (head.method != "GET" && head.method != "POST") return refuse(id, connection, 404);

        HttpRequest request{.method = head.method,
                            .url = "http://" + std::string(head.header("Host").value_or("")) + head.target};
        for (const auto& [name, value] : head.headers) request.headers.emplace(name, value);
        std::string caller;
        std::error_code error;
        if (const auto peer = c.socket.remote_endpoint(error); !error) caller = computer_of(peer.address());
        const std::size_t size = c.received.size();
        // The body keeps the bytes received, rather than a copy of them beside the buffer that held them.
        request.body = std::exchange(c.received, {});
        request.body.erase(0, c.body_at);
        request.body.resize(c.body_bytes);
        // The requests waiting for a thread, or being answered, are whole: a learner who sends large ones faster than
        // they are answered is asked to send again later, and a small one is always taken.
        if (size > always_taken && in_hand + size > limits.most_held_bytes) return refuse(id, connection, 503);
        in_hand += size;
        std::string token(head.header("auth-token").value_or(""));
        std::string turn = turn_of(token);
        waiting.add(std::move(turn), {id, connection, size, std::move(request), std::move(caller), std::move(token)});
        hand_over_in_turn();
    }

    void answer_after(Id id, const std::shared_ptr<Connection>& connection, const Outcome& outcome)
    {
        if (!connections.contains(id)) return;
        const bool silent = outcome.kind == Outcome::stay_silent;
        std::string text =
            outcome.kind == Outcome::answer ? answer(outcome.code, outcome.content_type, outcome.body) : broken_off();
        connection->timer.expires_after(std::chrono::duration_cast<Clock::duration>(
            silent ? std::chrono::duration<double>(longest_silence) : outcome.delay));
        connection->timer.async_wait([this, id, connection, text = std::move(text)](std::error_code waited) mutable {
            if (!waited && connections.contains(id)) write(id, connection, std::move(text), true);
        });
    }

    void refuse(Id id, const std::shared_ptr<Connection>& connection, int code)
    {
        connection->timer.cancel();
        write(id, connection, answer(code, "", ""), true);
    }

    /// Sends the text, and then reads on, or ends the connection.
    void write(Id id, const std::shared_ptr<Connection>& connection, std::string text, bool last)
    {
        connection->outgoing = std::move(text);
        connection->answering = false;
        connection->timer.expires_after(limits.whole_answer);
        connection->timer.async_wait([this, id](std::error_code waited) {
            if (!waited) close(id);
        });
        asio::async_write(connection->socket, asio::buffer(connection->outgoing),
                          [this, id, connection, last](std::error_code error, std::size_t) {
                              if (!connections.contains(id)) return;
                              if (error) return close(id);
                              if (!last) return read(id, connection);
                              connection->drained_by = Clock::now() + limits.longest_pause;
                              std::error_code ignored;
                              connection->socket.shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
                              drain(id, connection);
                          });
    }

    /// Reads what the peer still sends until it closes too, for a while at most: closing with bytes unread would reset
    /// the connection, and the peer might lose the answer before it read it.
    void drain(Id id, const std::shared_ptr<Connection>& connection)
    {
        connection->timer.expires_at(connection->drained_by);
        connection->timer.async_wait([this, id](std::error_code waited) {
            if (!waited) close(id);
        });
        connection->socket.async_read_some(asio::buffer(connection->buffer),
                                           [this, id, connection](std::error_code error, std::size_t) {
                                               if (!connections.contains(id) || connections[id] != connection) return;
                                               if (error) return close(id);
                                               drain(id, connection);
                                           });
    }

    void close(Id id)
    {
        const auto found = connections.find(id);
        if (found == connections.end()) return;
        std::error_code ignored;
        found->second->timer.cancel();
        found->second->socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        found->second->socket.close(ignored);
        connections.erase(found);
    }

    LoopbackLimits limits;
    LocalServer& server;
    std::optional<Workers> handlers;
    asio::io_context context;
    asio::ip::tcp::acceptor acceptor;
    AcceptLoop accepting{acceptor, "local server", limits.accept_retry,
                         [this](asio::ip::tcp::socket socket) { take(std::move(socket)); }};
    std::map<Id, std::shared_ptr<Connection>> connections;
    std::size_t in_hand = 0; ///< The bytes of the whole requests handed over and not yet answered.
    /// A whole request that waits for a thread.
    struct Waiting {
        Id id;
        std::shared_ptr<Connection> connection;
        std::size_t size;
        HttpRequest request;
        std::string caller;
        std::string token;
    };
    /// By whose turn each waits for.
    Rounds<Waiting> waiting{limits.handlers, most_under_way_of_a_token};
    std::set<std::string> learners; ///< The tokens whose requests were answered as a learner's, the latest.
    std::deque<std::string> learners_by_age;
    Id last_id = 0;
    std::thread worker;
};

LoopbackServer::LoopbackServer(LocalServer& server, int port, LoopbackLimits limits)
    : inside(std::make_unique<Inside>(server, port, limits))
{
    address = std::string("http://") + loopback + ':' + std::to_string(inside->acceptor.local_endpoint().port()) + '/';
}

LoopbackServer::~LoopbackServer() = default;

} // namespace wb::local
