#pragma once

#include "session_server/session_server.hpp"

#include <chrono>
#include <cstddef>
#include <memory>

namespace wb::session {

/// What the listener holds open, and for how long. A class of thirty on one computer, each with a duel open and a
/// reconnect or two behind her, never meets them: a game in a duel polls every 3 s, and any running game answers the
/// listener's ping at its next frame.
struct ListenerLimits {
    /// Connections open at once; a new one beyond them closes the one that has said nothing for longest, of those on
    /// which nobody has logged in if there are any, and else of a player who holds more than two.
    std::size_t most_connections = 200;
    /// A connection that has sent no whole line for this long is pinged.
    std::chrono::milliseconds ping_after = std::chrono::seconds(15);
    /// One that sends no whole line for this long, its ping unanswered, is closed: long enough for a game that stops
    /// stepping for a while (a laptop asleep, a tester's script between lines) to keep its place.
    std::chrono::milliseconds longest_silence = std::chrono::minutes(10);
    /// One that has sent half a line and no whole one for this long is closed.
    std::chrono::milliseconds longest_half_line = std::chrono::seconds(30);
    /// A connection that could not be taken (the process is out of files, say) is tried again so much later.
    std::chrono::milliseconds accept_retry = std::chrono::milliseconds(100);
};

/// Carries the session server's lines over TCP on 127.0.0.1, on a thread of its own: one message a line each way.
/// It stops when it goes.
class SessionListener {
public:
    /// Port 0 takes any free one.
    SessionListener(SessionServer& server, int port, ListenerLimits limits = {});
    ~SessionListener();

    int port() const;

private:
    struct Inside;
    std::unique_ptr<Inside> inside;
};

} // namespace wb::session
