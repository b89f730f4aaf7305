#pragma once

#include <string>

namespace wb {

/// "getMOTD.php" and "getVersioning.php", which always go to `_startup`.
struct StartUpReply {
    bool got_motd_data = false;
    std::string motd_lang;
    std::string cVersion; ///< The game's current version.
    std::string mVersion; ///< The oldest version still allowed.
    std::string lVersion; ///< This client's version.

    bool got_version_data = false;
    std::string versioning_data_map; ///< JSON.

    bool replies_timed_out = false; ///< The server kept its message or its version data to itself.
};

} // namespace wb
