#pragma once

#include "platform/http.hpp"

#include <memory>
#include <vector>

namespace wb {
class Device;
}

namespace wb::local {

class LocalServer;

/// Carries requests to a server in this process, by the device's clock: an answer comes with the next poll, or once
/// its delay has passed. The server must outlive it.
class InProcessHttp : public Http {
public:
    /// The address to give the game. Nothing connects to it; it is a loopback one because the game takes plain http
    /// only from this machine.
    static constexpr const char* url = "http://127.0.0.1:1/";

    InProcessHttp(LocalServer& server, std::shared_ptr<const Device> device);

    void send(int id, HttpRequest request) override;
    void cancel(int id) override;
    std::vector<HttpResponse> poll() override;
    bool busy() const override { return false; }

private:
    struct Pending {
        double due = 0;
        HttpResponse response;
    };

    LocalServer& server;
    std::shared_ptr<const Device> device;
    std::vector<Pending> pending;
};

} // namespace wb::local
