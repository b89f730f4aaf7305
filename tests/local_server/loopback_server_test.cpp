#include "local_server/local_server.hpp"
#include "local_server/loopback_server.hpp"

#include <gmock/gmock.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace wb::local {
namespace {

using namespace std::chrono_literals;

/// A connection to the loopback server, closed with it.
class Connection {
public:
    explicit Connection(const std::string& url) : socket(::socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(std::stoi(url.substr(url.rfind(':') + 1)))};
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        connected = ::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~Connection() { ::close(socket); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void say(const std::string& text) { (void)::send(socket, text.data(), text.size(), MSG_NOSIGNAL); }

    /// What comes back before the server closes the connection or the time is up.
    std::string answer(std::chrono::milliseconds patience)
    {
        std::string heard;
        const auto deadline = std::chrono::steady_clock::now() + patience;
        for (char bytes[4096];;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd ready{.fd = socket, .events = POLLIN};
            if (left <= 0ms || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0) return heard;
            const ssize_t got = ::recv(socket, bytes, sizeof bytes, 0);
            if (got <= 0) return heard;
            heard.append(bytes, static_cast<std::size_t>(got));
        }
    }

    bool connected = false;

private:
    int socket;
};

// One learner holds hundreds of connections open and trickles a header line into sixteen more every two seconds; the
// others' requests are still answered, and her idle connections are closed.
TEST(LoopbackServer, ConnectionsHeldOpenStarveNobody)
{
    LocalServer server;
    const LoopbackServer loopback(server);
    std::vector<std::unique_ptr<Connection>> idle, trickling;
    for (int i = 0; i < 500; ++i) idle.push_back(std::make_unique<Connection>(loopback.url()));
    for (int i = 0; i < 16; ++i) {
        trickling.push_back(std::make_unique<Connection>(loopback.url()));
        trickling.back()->say("GET /getTime.php HTTP/1.1\r\n");
    }
    std::jthread trickle([&](std::stop_token stop) {
        for (int line = 0; !stop.stop_requested(); ++line) {
            for (auto& connection : trickling) connection->say("X-Line-" + std::to_string(line) + ": 1\r\n");
            std::this_thread::sleep_for(2s);
        }
    });

    for (int learner = 0; learner < 3; ++learner) {
        Connection mine(loopback.url());
        ASSERT_TRUE(mine.connected);
        mine.say("GET /getTime.php HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        EXPECT_THAT(mine.answer(10s), testing::StartsWith("HTTP/1.1 200")) << "learner " << learner;
    }
    EXPECT_EQ(idle.front()->answer(10s), "") << "closed unanswered";
    trickle.request_stop();
}

} // namespace
} // namespace wb::local
