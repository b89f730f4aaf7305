#pragma once

#include "drive/driver.hpp"

namespace wb {

namespace local {
class LocalServer;
}

/// The options, with the game connected to a server in this process. The server must outlive the driver; several
/// drivers may share it.
DriverOptions connected_to(local::LocalServer& server, DriverOptions options = {});

} // namespace wb
