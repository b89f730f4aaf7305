#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The content packages on the device. packages/NAME.zip is unpacked into extracted/NAME/, whose manifest.txt lists the
// MD5 of every file, and the home folder's versions.xml records what was unpacked. A downloaded archive lies over the
// shipped one until the game itself is updated.
namespace wb {

struct PackageVersion {
    std::string name;
    int ver_id = 0;
    std::string checksum; ///< The archive's MD5.
};

/// Whether the name can be a folder and an element of versions.xml.
bool is_package_name(std::string_view name);

/// The shipped packages and those that came from the server.
std::vector<std::string> package_names();

/// The version that is unpacked and verified; 0 for none.
int installed_version(const std::string& name);

enum class PackageState { intact, unpacked, broken };

class PackageInstallation;

/// Checks the unpacked files against their manifest, and unpacks the package when they are missing, damaged or out of
/// date, or when forced. Notes the outcome in `verified`. The work comes in steps small enough for a frame each: one
/// reads the archive, checks its digest or unpacks it in memory; another checks or writes a few dozen of its files.
class PackageUpkeep {
public:
    PackageUpkeep(std::string name, bool force);
    PackageUpkeep(const PackageUpkeep&) = delete;
    ~PackageUpkeep();

    /// Does the next step; once there is none left, the outcome.
    std::optional<PackageState> step();

private:
    bool is_current() const;
    void install();
    void install_shipped();

    std::string name;
    bool is_verifying = false;
    std::vector<std::string> to_verify; ///< The manifest's lines that are still to be checked on the device.
    std::unique_ptr<PackageInstallation> installing;
    bool from_home = false; ///< Installing the archive that came by download; the shipped one is tried after it.
};

/// The same all at once.
PackageState ensure_package(const std::string& name, bool force);

/// Puts a downloaded archive in place. One that fails any check changes nothing.
bool install_download(const PackageVersion& package, std::string_view archive);

/// Writes versions.xml.
void save_package_records();

} // namespace wb
