#include "session_server/session_listener.hpp"

#include <asio.hpp>

#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace wb::session {
namespace {

constexpr std::size_t longest_line = 256 * 1024;

/// A peer who leaves this much of her answers unread is not reading them: her connection is closed.
constexpr std::size_t most_unread_bytes = 4 << 20;

} // namespace

struct SessionListener::Inside {
    /// One player's connection, with what it has half received and what waits to be written.
    struct Connection {
        explicit Connection(asio::ip::tcp::socket opened) : socket(std::move(opened)) {}

        asio::ip::tcp::socket socket;
        std::string received;
        std::deque<std::string> outgoing;
        std::size_t outgoing_bytes = 0;
        bool writing = false;
        std::array<char, 4096> buffer{};
    };

    Inside(SessionServer& serving, int port)
        : server(serving), acceptor(context, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"),
                                                                     static_cast<asio::ip::port_type>(port)))
    {
        accept();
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

    void accept()
    {
        acceptor.async_accept([this](std::error_code error, asio::ip::tcp::socket socket) {
            if (error) return;
            const ClientId id = ++last_client;
            auto connection = std::make_shared<Connection>(std::move(socket));
            connection->socket.set_option(asio::ip::tcp::no_delay(true));
            connections[id] = connection;
            read(id, connection);
            accept();
        });
    }

    void read(ClientId id, const std::shared_ptr<Connection>& connection)
    {
        connection->socket.async_read_some(
            asio::buffer(connection->buffer), [this, id, connection](std::error_code error, std::size_t size) {
                if (error) return drop(id);
                connection->received.append(connection->buffer.data(), size);
                for (std::size_t end; (end = connection->received.find('\n')) != std::string::npos;) {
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
        connections.erase(found);
        server.disconnected(id);
    }

    SessionServer& server;
    asio::io_context context;
    asio::ip::tcp::acceptor acceptor;
    std::map<ClientId, std::shared_ptr<Connection>> connections;
    ClientId last_client = 0;
    std::thread worker;
};

SessionListener::SessionListener(SessionServer& server, int port) : inside(std::make_unique<Inside>(server, port))
{
}

SessionListener::~SessionListener() = default;

int SessionListener::port() const
{
    return inside->acceptor.local_endpoint().port();
}

} // namespace wb::session
