#pragma once

#include "session_server/session_server.hpp"

#include <memory>

namespace wb::session {

/// Carries the session server's lines over TCP on 127.0.0.1, on a thread of its own: one message a line each way.
/// It stops when it goes.
class SessionListener {
public:
    /// Port 0 takes any free one.
    SessionListener(SessionServer& server, int port);
    ~SessionListener();

    int port() const;

private:
    struct Inside;
    std::unique_ptr<Inside> inside;
};

} // namespace wb::session
