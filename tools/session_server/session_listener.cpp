#include "session_server/session_listener.hpp"

#include "local_server/accept_loop.hpp"

#include <asio.hpp>

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <tuple>
#include <utility>

namespace wb::session {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t longest_line = 256 * 1024;

/// The connections that a player's game keeps: its own, and one that it is leaving behind after a drop.
constexpr std::size_t most_links_of_a_player = 2;

/// A peer who leaves this much of her answers unread is not reading them: her connection is closed.
constexpr std::size_t most_unread_bytes = 4 << 20;

} // namespace

struct SessionListener::Inside {
    /// One player's connection, with what it has half received and what waits to be written.
    struct Connection {
        explicit Connection(asio::ip::tcp::socket opened) : socket(std::move(opened)), silence(socket.get_executor()) {}

        asio::ip::tcp::socket socket;
        asio::steady_timer silence; ///< Wakes when the connection has been quiet for long enough to ping or close.
        Clock::time_point heard = Clock::now(); ///< Its last whole line, or its opening.
        bool pinged = false;                    ///< Since it was last heard.
        std::string received;
        std::deque<std::string> outgoing;
        std::size_t outgoing_bytes = 0;
        bool writing = false;
        std::array<char, 4096> buffer{};
    };

    Inside(SessionServer& serving, int port, ListenerLimits limited)
        : limits(limited), server(serving),
          acceptor(context,
                   asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<asio::ip::port_type>(port)))
    {
        accepting.start();
        worker = std::thread([this] { context.run(); });
    }

    ~Inside()
    {
        context.stop();
        worker.join();
        // The server hears of every connection that goes with the listener: its players are away now.
        std::error_code ignored;
        acceptor.close(ignored);
        for (auto& [id, connection] : connections) {
            connection->socket.close(ignored);
            server.disconnected(id);
        }
    }

    void take(asio::ip::tcp::socket socket)
    {
        while (!connections.empty() && connections.size() >= limits.most_connections) drop(quietest());
        const ClientId id = ++last_client;
        auto connection = std::make_shared<Connection>(std::move(socket));
        std::error_code ignored;
        connection->socket.set_option(asio::ip::tcp::no_delay(true), ignored);
        connections[id] = connection;
        read(id, connection);
        watch(id, connection);
    }

    /// The connection that has said nothing for longest, the oldest of those that are equally quiet. One on which
    /// nobody has logged in goes first, and then one of a player who holds more than a game's own: connections opened
    /// by the hundred close one another and leave the other players in their duels.
    ClientId quietest() const
    {
        std::map<UserId, std::size_t> held;
        for (const auto& entry : connections) ++held[server.player_on(entry.first)];
        return std::ranges::min_element(connections, {},
                                        [&](const auto& entry) {
                                            const UserId player = server.player_on(entry.first);
                                            const bool one_of_few =
                                                player != 0 && held[player] <= most_links_of_a_player;
                                            return std::tuple(player != 0, one_of_few, entry.second->heard);
                                        })
            ->first;
    }

    /// Pings a connection that has been quiet for a while, and closes one that stays quiet after its ping.
    void watch(ClientId id, const std::shared_ptr<Connection>& connection)
    {
        const Clock::time_point now = Clock::now();
        const Clock::duration quiet = now - connection->heard;
        const bool half_line = !connection->received.empty();
        if (quiet >= limits.longest_silence || (half_line && quiet >= limits.longest_half_line)) return drop(id);
        if (!connection->pinged && quiet >= limits.ping_after) {
            connection->pinged = true;
            deliver({Outgoing{id, Json::object({{"module", "ping"}})}});
            if (!connections.contains(id)) return;
        }
        const std::chrono::milliseconds patience =
            connection->pinged ? limits.longest_silence : std::min(limits.ping_after, limits.longest_silence);
        Clock::time_point due = connection->heard + patience;
        if (half_line) due = std::min(due, connection->heard + limits.longest_half_line);
        // A line begun after this look is looked at again within the time a half line is given.
        due = std::min(due, now + limits.longest_half_line);
        connection->silence.expires_at(due);
        connection->silence.async_wait([this, id, connection](std::error_code error) {
            if (!error && connections.contains(id)) watch(id, connection);
        });
    }

    void read(ClientId id, const std::shared_ptr<Connection>& connection)
    {
        connection->socket.async_read_some(
            asio::buffer(connection->buffer), [this, id, connection](std::error_code error, std::size_t size) {
                if (error) return drop(id);
                connection->received.append(connection->buffer.data(), size);
                for (std::size_t end; (end = connection->received.find('\n')) != std::string::npos;) {
                    // Only a whole line counts as heard: a connection that trickles one in is as quiet as a silent
                    // one.
                    connection->heard = Clock::now();
                    connection->pinged = false;
                    std::string line = connection->received.substr(0, end);
                    connection->received.erase(0, end + 1);
                    if (!line.empty() && line.back() == '\r') line.pop_back();
                    if (!line.empty()) deliver(server.handle(id, line));
                    if (!connections.contains(id)) return;
                }
                if (connection->received.size() > longest_line) return drop(id);
                read(id, connection);
            });
    }

    void deliver(const std::vector<Outgoing>& answers)
    {
        for (const Outgoing& out : answers) {
            const auto found = connections.find(out.to);
            if (found == connections.end()) continue;
            Connection& connection = *found->second;
            connection.outgoing.push_back(out.answer.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n");
            connection.outgoing_bytes += connection.outgoing.back().size();
            if (connection.outgoing_bytes > most_unread_bytes) {
                drop(out.to);
                continue;
            }
            write(out.to, found->second);
        }
    }

    void write(ClientId id, const std::shared_ptr<Connection>& connection)
    {
        if (connection->writing || connection->outgoing.empty()) return;
        connection->writing = true;
        asio::async_write(connection->socket, asio::buffer(connection->outgoing.front()),
                          [this, id, connection](std::error_code error, std::size_t) {
                              connection->writing = false;
                              if (error) return drop(id);
                              connection->outgoing_bytes -= connection->outgoing.front().size();
                              connection->outgoing.pop_front();
                              write(id, connection);
                          });
    }

    void drop(ClientId id)
    {
        const auto found = connections.find(id);
        if (found == connections.end()) return;
        std::error_code ignored;
        found->second->socket.close(ignored);
        found->second->silence.cancel();
        connections.erase(found);
        server.disconnected(id);
    }

    const ListenerLimits limits;
    SessionServer& server;
    asio::io_context context;
    asio::ip::tcp::acceptor acceptor;
    AcceptLoop accepting{acceptor, "session server", limits.accept_retry,
                         [this](asio::ip::tcp::socket socket) { take(std::move(socket)); }};
    std::map<ClientId, std::shared_ptr<Connection>> connections;
    ClientId last_client = 0;
    std::thread worker;
};

SessionListener::SessionListener(SessionServer& server, int port, ListenerLimits limits)
    : inside(std::make_unique<Inside>(server, port, limits))
{
}

SessionListener::~SessionListener() = default;

int SessionListener::port() const
{
    return inside->acceptor.local_endpoint().port();
}

} // namespace wb::session
