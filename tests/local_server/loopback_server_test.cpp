#include "local_server/local_server.hpp"
#include "local_server/loopback_server.hpp"

#include "support/raw_connection.hpp"

#include <gmock/gmock.h>

#include <thread>

namespace wb::local {
namespace {

using namespace std::chrono_literals;

// One learner holds hundreds of connections open and trickles a header line into sixteen more every two seconds; the
// others' requests are still answered, and her idle connections are closed.
TEST(LoopbackServer, ConnectionsHeldOpenStarveNobody)
{
    LocalServer server;
    const LoopbackServer loopback(server);
    const int port = std::stoi(loopback.url().substr(loopback.url().rfind(':') + 1));
    std::vector<std::unique_ptr<RawConnection>> idle, trickling;
    for (int i = 0; i < 500; ++i) idle.push_back(std::make_unique<RawConnection>(port));
    for (int i = 0; i < 16; ++i) {
        trickling.push_back(std::make_unique<RawConnection>(port));
        trickling.back()->say("GET /getTime.php HTTP/1.1\r\n");
    }
    std::jthread trickle([&](std::stop_token stop) {
        for (int line = 0; !stop.stop_requested(); ++line) {
            for (auto& connection : trickling) connection->say("X-Line-" + std::to_string(line) + ": 1\r\n");
            std::this_thread::sleep_for(2s);
        }
    });

    for (int learner = 0; learner < 3; ++learner) {
        RawConnection mine(port);
        ASSERT_TRUE(mine.connected);
        mine.say("GET /getTime.php HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        EXPECT_THAT(mine.answer(10s), testing::StartsWith("HTTP/1.1 200")) << "learner " << learner;
    }
    EXPECT_EQ(idle.front()->answer(10s), "") << "closed unanswered";
    trickle.request_stop();
}

} // namespace
} // namespace wb::local
