#pragma once

#include "drive/local_connection.hpp"
#include "local_server/local_server.hpp"

#include <gtest/gtest.h>

namespace wb {

using local::Mischief;

/// A test with a local server of its own, in memory. `Driver drive{online()};` is a game connected to it, and a second
/// driver is a second device. A handler that throws fails the test.
class OnlineTest : public testing::Test {
protected:
    DriverOptions online(DriverOptions options = {}) { return connected_to(server, std::move(options)); }

    /// How many requests the endpoint has had.
    int requests_to(const std::string& endpoint) const { return static_cast<int>(server.received(endpoint).size()); }

    void TearDown() override { EXPECT_EQ(server.faults(), std::vector<std::string>{}); }

    local::LocalServer server;
};

} // namespace wb
