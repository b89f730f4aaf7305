/*
 * Sets the options for a server in this process; an `equip` already there runs first, so its own
 * choice of transport is replaced by this one.
 */
#include "drive/local_connection.hpp"

#include "local_server/in_process_http.hpp"
#include "platform/platform.hpp"

namespace wb {

DriverOptions connected_to(local::LocalServer& server, DriverOptions options)
{
    options.server = local::InProcessHttp::url;
    options.equip = [&server, equip = std::move(options.equip)](Platform& platform) {
        if (equip) equip(platform);
        platform.http = std::make_shared<local::InProcessHttp>(server, platform.device);
    };
    return options;
}

} // namespace wb
