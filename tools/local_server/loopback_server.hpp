#pragma once

#include <memory>
#include <string>

namespace wb::local {

class LocalServer;

/// Serves a LocalServer over real HTTP on 127.0.0.1, from threads of its own, for as long as it lives.
class LoopbackServer {
public:
    /// Port 0 takes any free one. Throws when the port cannot be had.
    explicit LoopbackServer(LocalServer& server, int port = 0);
    ~LoopbackServer();

    const std::string& url() const { return address; }

private:
    struct Listener;
    std::unique_ptr<Listener> listener;
    std::string address;
};

} // namespace wb::local
