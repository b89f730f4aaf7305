#pragma once

#include "server/http/continuation.hpp"
#include "support/online.hpp"
#include "support/stage.hpp"

namespace wb {

/// A room with the databases and the HTTP client, but no start-up chain.
DriverOptions client_stage();

/// A game on that stage whose connection to the local server is confirmed.
class ClientTest : public OnlineTest {
protected:
    explicit ClientTest(DriverOptions options = client_stage());

    /// Sends a request that the server answers with this text, and lets the answer arrive.
    void answer(const ReplyTo& reply_to, const std::string& reply);

    Driver drive;
};

} // namespace wb
