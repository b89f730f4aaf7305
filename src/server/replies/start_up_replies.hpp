#pragma once

#include <string>

namespace wb {

struct Reply;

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

/// "getVersioning.php": the versions of the language files, which the start-up keeps whoever asked.
struct LanguageVersionsAnswer {
    std::string versioning_data_map; ///< JSON.

    static LanguageVersionsAnswer read(const Reply& reply);
};

/// "get_content_package.php": the content packages that the server offers.
struct PackagesAnswer {
    std::string packages; ///< JSON, by package: "ver_id", "checksum" and "link".

    static PackagesAnswer read(const Reply& reply);
};

} // namespace wb
