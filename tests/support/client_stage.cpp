/*
 * Builds the small game that client tests run in, and sends canned requests through its HTTP
 * client.
 */
#include "support/client_stage.hpp"

#include "core/fwd.hpp"
#include "core/globals.hpp"
#include "core/layers.hpp"
#include "server/fwd.hpp"
#include "server/http/requests.hpp"

namespace wb {

DriverOptions client_stage()
{
    return {.room_start = [] {
        global().did_startup = true;
        create<_HTTP>(0, 0, layer_debug);
        create<_meta>();
    }};
}

ClientTest::ClientTest(DriverOptions options) : drive(online(std::move(options)))
{
    makes_up_endpoints = true;
    drive.until([] { return global().is_really_online; }, "the connection");
}

void ClientTest::answer(const ReplyTo& reply_to, const std::string& reply)
{
    // The reply is set before the request goes out, because the single step below has to bring it
    // back.
    server.misbehave("canned.php", {.reply = reply});
    scp_http_request(reply_to, "canned.php");
    drive.step();
}

} // namespace wb
