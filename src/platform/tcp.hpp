#pragma once

#include <memory>
#include <string>
#include <vector>

namespace wb {

/// What happened on a socket since the last poll.
struct TcpEvent {
    enum class Kind { connected, connect_failed, received, disconnected };

    int socket = 0;
    Kind kind = Kind::disconnected;
    std::string bytes; ///< What arrived, for `received`: any part of the stream, as the network cut it.
};

/// Raw TCP streams that never block the game: connecting, writing and reading go on between frames, and `poll`
/// reports what happened.
class Tcp {
public:
    virtual ~Tcp() = default;

    /// A new socket, not yet connected; its number is never 0.
    virtual int open() = 0;

    /// Starts connecting; the outcome comes as `connected` or `connect_failed`, the latter also after the time-out.
    virtual void connect(int socket, const std::string& host, int port, double timeout_seconds) = 0;

    /// Queues the bytes for writing; false, and nothing is queued, when the socket is not connected. A write that
    /// has not gone out within the socket's time-out ends the connection. `answer_due` tells `busy` to wait for bytes
    /// to come back.
    virtual bool send(int socket, std::string bytes, bool answer_due) = 0;

    virtual bool connected(int socket) const = 0;

    /// Whether any socket is connected.
    virtual bool linked() const = 0;

    /// Ends the connection; no event follows.
    virtual void close(int socket) = 0;

    /// Lets what is under way go on without reporting it; the next poll does.
    virtual void progress() = 0;

    /// What happened since the last call; asked once a frame.
    virtual std::vector<TcpEvent> poll() = 0;

    /// Whether something is under way in real time (a connect, a write, or an answer that is due), which a virtual
    /// clock should wait for.
    virtual bool busy() const = 0;
};

std::unique_ptr<Tcp> make_asio_tcp();

} // namespace wb
