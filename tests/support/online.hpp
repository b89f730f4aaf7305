#pragma once

#include "drive/local_connection.hpp"
#include "local_server/local_server.hpp"

#include <gtest/gtest.h>

namespace wb {

using local::Mischief;

/// A test with a local server of its own, in memory. `Driver drive{online()};` is a game connected to it, and a second
/// driver is a second device. A handler that throws fails the test, and so does a request that nobody serves.
class OnlineTest : public testing::Test {
protected:
    DriverOptions online(DriverOptions options = {}) { return connected_to(server, std::move(options)); }

    /// How many requests the endpoint has had.
    int requests_to(const std::string& endpoint) const { return static_cast<int>(server.received(endpoint).size()); }

    void TearDown() override
    {
        EXPECT_EQ(server.faults(), std::vector<std::string>{});
        if (makes_up_endpoints) return;
        EXPECT_EQ(server.unknown_endpoints(), std::vector<std::string>{}) << "add a handler to the local server";
    }

    bool makes_up_endpoints = false;
    local::LocalServer server;
};

} // namespace wb
