#pragma once

#include <string>

namespace wb {

struct Reply;

/// "getMOTD.php": the message of the day, with the game's current and oldest allowed versions.
struct MessageOfTheDayAnswer {
    std::string message;
    std::string current_version;
    std::string oldest_version; ///< The oldest still allowed.

    static MessageOfTheDayAnswer read(const Reply& reply);
};

/// "getVersioning.php": the versions of the language files, which the start-up keeps whoever asked.
struct LanguageVersionsAnswer {
    std::string versioning_data_map; ///< JSON.

    static LanguageVersionsAnswer read(const Reply& reply);
};

/// Inherited by the start-up, which waits for the server's word on the versions before it opens the front door: each
/// reply of "getMOTD.php" and of "getVersioning.php" is told to it, whoever asked.
class VersionListener {
public:
    virtual void on_game_versions(const MessageOfTheDayAnswer& answer) = 0;
    virtual void on_language_versions(const LanguageVersionsAnswer& answer) = 0;
    /// Offline, neither comes.
    virtual void on_versions_unheard() = 0;

protected:
    ~VersionListener() = default;
};

/// "get_content_package.php": the content packages that the server offers.
struct PackagesAnswer {
    std::string packages; ///< JSON, by package: "ver_id", "checksum" and "link".

    static PackagesAnswer read(const Reply& reply);
};

} // namespace wb
