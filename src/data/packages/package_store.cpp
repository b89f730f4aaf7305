/*
 * Verifies, unpacks and records the content packages. `PackageUpkeep` checks the extracted files
 * or hands over to `PackageInstallation`, which takes one archive from reading to a finished
 * folder; `ensure_package` and `install_download` run such steps in a loop to the end. The records
 * are shared state that changes in memory, and only `save_package_records` writes them:
 * `install_download` calls it, while users of the other two must do so themselves. All
 * installations fill the same draft folder, so one must end before another is stepped.
 */
#include "data/packages/package_store.hpp"

#include "core/text.hpp"
#include "data/packages/archive.hpp"
#include "data/xml/xml.hpp"
#include "platform/files.hpp"
#include "runtime/log.hpp"
#include "runtime/services.hpp"
#include "runtime/state.hpp"
#include "runtime/values.hpp"

#include <functional>

namespace wb {
namespace {

constexpr std::string_view records_file = "versions.xml";
constexpr std::string_view packages_path = "root.R1.packages";
constexpr std::size_t digest_length = 32;
/// Many times the largest package, and far below what would fill a disk.
constexpr std::uint64_t most_package_bytes = 64 << 20;
constexpr std::uint64_t most_manifest_bytes = 1 << 20;
/// What a package must leave free, so that the saves still have room.
constexpr std::uint64_t room_for_saves = 16 << 20;

// `local` says what was installed here and is the one that gets changed; `shipped` is only read.
// Without a shipped file its fields read as version 0 and an empty checksum.
struct PackageRecords {
    Xml local = xml_open_or_start(records_file);
    Xml shipped = xml_from_text(files().read_shipped(records_file).value_or(""));
};

std::string key(const std::string& name, std::string_view field)
{
    return fmt::format("{}.{}.{}", packages_path, name, field);
}

PackageVersion recorded(const Xml& records, const std::string& name)
{
    return {name, xml_int(records, key(name, "ver_id")), scp_xml_get_node_data(records, key(name, "checksum"))};
}

std::string archive_file(const std::string& name)
{
    return "packages/" + name + ".zip";
}

/// How much of the work on files one step takes on, so that its frame keeps its pace.
constexpr std::size_t files_per_step = 96;
constexpr std::size_t bytes_per_step = 1 << 20;
// Lies beside the package folders, so that `place` can swap it in with a rename. A name with a dot
// is refused by `is_package_name`, so no downloaded package can claim this folder.
constexpr std::string_view draft_folder = "extracted/.unpacking";

/// The files that a step has taken on so far.
struct StepShare {
    std::size_t files = 0;
    std::size_t bytes = 0;

    // Asked before a file is taken, so a step handles at least one file and may overshoot: after
    // 0.9 MiB, a file of 5 MiB still goes into the same step.
    bool is_full() const { return files >= files_per_step || bytes >= bytes_per_step; }
    void add(std::size_t size)
    {
        ++files;
        bytes += size;
    }
};

enum class Verdict { pending, matches, differs };

/// Checks a step's share of the manifest's lines, taking off each that holds. `read` gives the content of a file of
/// the package, if it has it.
Verdict check_some(std::vector<std::string>& lines, const auto& read)
{
    StepShare share;
    while (!lines.empty() && !share.is_full()) {
        const std::string& line = lines.back();
        // A line is 32 digits of MD5, one separating character and the file's name, so anything
        // under 34 characters names no file.
        if (line.size() <= digest_length + 1) return Verdict::differs;
        const std::optional<std::string> content = read(line.substr(digest_length + 1));
        // `md5_hex` writes lower case, so the manifest's digests must be in lower case too.
        if (!content || !line.starts_with(md5_hex(*content))) return Verdict::differs;
        share.add(content->size());
        lines.pop_back();
    }
    return lines.empty() ? Verdict::matches : Verdict::pending;
}

/// Lines of the manifest, which name each file of the package.
std::size_t listed_files(const ArchiveFiles& unpacked)
{
    const auto manifest = unpacked.find("manifest.txt");
    return manifest == unpacked.end() ? 0 : split_pieces(manifest->second, "\r\n").size();
}

/// Runs the work to its end.
auto finished(auto& work)
{
    for (;;)
        if (const auto outcome = work.step()) return *outcome;
}

} // namespace

/// Puts an archive in place of the package's folder, in steps. The new folder is filled beside the old one, which
/// stays if that fails.
class PackageInstallation {
public:
    using Source = std::function<std::optional<std::string>()>;

    PackageInstallation(PackageVersion package, Source source) : package(std::move(package)), source(std::move(source))
    {
    }

    /// Whether it is in place, once it has come to an end.
    std::optional<bool> step()
    {
        // An empty result means that more steps follow. After an outcome it must not be called
        // again: the stage stays at `placing`, and another `place` would first remove the folder
        // just put there.
        switch (stage) {
        case Stage::reading:
            // An archive that cannot be read becomes empty text and is left for the digest check
            // to turn down.
            archive = source().value_or("");
            stage = Stage::checking_archive;
            return std::nullopt;
        case Stage::checking_archive:
            // The recorded checksum may be in either case. An empty one, as a package without a
            // record has, matches no archive.
            if (md5_hex(archive) != to_lower(package.checksum)) return damaged();
            stage = Stage::unpacking;
            return std::nullopt;
        case Stage::unpacking: return unpack();
        case Stage::checking_files: return check_files();
        case Stage::writing: return write_some();
        case Stage::placing: return place();
        }
        return false;
    }

private:
    // In the order they run. This class leaves the disk alone until `checking_files` has passed,
    // and the package's old folder until `placing`.
    enum class Stage { reading, checking_archive, unpacking, checking_files, writing, placing };

    /// The digest and the manifest come with the same reply, so they cannot vouch for the size: a package holds only
    /// what its manifest lists, within a total, and leaves the disk room for the saves.
    std::optional<bool> unpack()
    {
        // The manifest is first unpacked alone under its own small limit, so an archive without a
        // usable one is refused before the rest is unpacked.
        const auto manifest = unzip(archive, "manifest.txt", most_manifest_bytes);
        if (!manifest || manifest->empty()) return damaged();
        const std::uint64_t free = files().free_bytes();
        // With 70 MiB free the package may take 54; with 200 free it may take 64. The comparison
        // keeps the unsigned subtraction from wrapping to a huge number when less than the reserve
        // is free.
        const std::uint64_t room = std::min(most_package_bytes, free > room_for_saves ? free - room_for_saves : 0);
        auto unpacked = unzip(archive, {}, room);
        // The manifest does not list itself: three lines call for exactly four files, so one
        // unlisted extra file is enough to refuse the package.
        if (!unpacked || unpacked->size() != listed_files(*unpacked) + 1) return damaged();
        content = std::move(*unpacked);
        archive = {};
        const std::string& listed = content.at("manifest.txt");
        if (listed.empty()) return damaged();
        to_check = split_pieces(listed, "\r\n");
        stage = Stage::checking_files;
        return std::nullopt;
    }

    std::optional<bool> check_files()
    {
        const auto read = [this](const std::string& name) {
            const auto found = content.find(name);
            return found == content.end() ? std::nullopt : std::optional(found->second);
        };
        const Verdict verdict = check_some(to_check, read);
        if (verdict == Verdict::differs) return damaged();
        if (verdict == Verdict::matches) {
            // Files left from an installation that was cut short would otherwise be renamed into
            // the package's folder along with the new ones.
            files().remove(draft_folder);
            to_write = content.begin();
            stage = Stage::writing;
        }
        return std::nullopt;
    }

    std::optional<bool> write_some()
    {
        for (StepShare share; to_write != content.end() && !share.is_full(); ++to_write) {
            const auto& [file, bytes] = *to_write;
            // The draft goes at the first failed write. The installed folder has not been touched
            // yet.
            if (!files().write(fmt::format("{}/{}", draft_folder, file), bytes, Files::Care::replaceable)) {
                files().remove(draft_folder);
                return false;
            }
            share.add(bytes.size());
        }
        if (to_write == content.end()) stage = Stage::placing;
        return std::nullopt;
    }

    bool place()
    {
        files().remove("extracted/" + package.name);
        if (!files().rename(draft_folder, "extracted/" + package.name)) return false;
        // The records change only after the rename has succeeded, so they never name an archive
        // whose folder did not get into place.
        const auto& [local, shipped] = state<PackageRecords>();
        xmlSetData(local, key(package.name, "ver_id"), package.ver_id);
        xmlSetData(local, key(package.name, "checksum"), package.checksum);
        // Remembers which shipped archive was current at this moment, for `is_current`. If "a1" is
        // noted here and a game update ships "b2", the two differ and the shipped archive is
        // installed again.
        xmlSetData(local, key(package.name, "shipped_checksum"), recorded(shipped, package.name).checksum);
        xmlSetData(local, key(package.name, "verified"), 1);
        return true;
    }

    // Gives false so that a check can log and end the installation in one return. As a step's
    // result, false is an outcome and not "more to do".
    bool damaged() const
    {
        log_warning("The archive of the content package " + package.name + " is damaged");
        return false;
    }

    PackageVersion package;
    Source source;
    Stage stage = Stage::reading;
    std::string archive;
    ArchiveFiles content;
    std::vector<std::string> to_check;
    ArchiveFiles::const_iterator to_write;
};

bool is_package_name(std::string_view name)
{
    // `std::isalnum` is undefined for negative values, hence the unsigned parameter. Dots and
    // slashes are refused because a name becomes part of a dotted record path and of a file path.
    const auto is_plain = [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; };
    return !name.empty() && name.size() <= 64 && std::ranges::all_of(name, is_plain);
}

std::vector<std::string> package_names()
{
    const auto& [local, shipped] = state<PackageRecords>();
    std::vector<std::string> names = xml_children(shipped, packages_path);
    for (const std::string& name : xml_children(local, packages_path)) {
        // Shipped packages get a local record too once installed, so those with a shipped checksum
        // are passed over here and not listed twice. A download without its archive could not be
        // unpacked again and is left out.
        const bool came_by_download = !xml_has(shipped, key(name, "checksum")) && files().exists(archive_file(name));
        if (came_by_download && is_package_name(name)) names.push_back(name);
    }
    return names;
}

int installed_version(const std::string& name)
{
    const Xml& local = state<PackageRecords>().local;
    return xml_int(local, key(name, "verified")) == 1 ? recorded(local, name).ver_id : 0;
}

// Chooses between verifying and installing. Choosing to install can already delete a downloaded
// archive here, before the first step.
PackageUpkeep::PackageUpkeep(std::string package, bool force) : name(std::move(package))
{
    if (!force && is_current() && installed_version(name) > 0) {
        const std::optional<std::string> manifest = files().read("extracted/" + name + "/manifest.txt");
        // A missing or empty manifest proves nothing about the folder, so the package is installed
        // anew.
        is_verifying = manifest && !manifest->empty();
        if (is_verifying) to_verify = split_pieces(*manifest, "\r\n");
    }
    if (!is_verifying) install();
}

// A package that only came by download has an empty shipped checksum on both sides, so it counts
// as current.
bool PackageUpkeep::is_current() const
{
    const auto& [local, shipped] = state<PackageRecords>();
    return scp_xml_get_node_data(local, key(name, "shipped_checksum")) == recorded(shipped, name).checksum;
}

/// The archive that came by download first, unless the game was updated since.
void PackageUpkeep::install()
{
    const std::string archive = archive_file(name);
    from_home = is_current() && files().exists_in_home(archive);
    if (!from_home) return install_shipped();
    // The downloaded file must match the checksum that `place` recorded when it was installed.
    installing = std::make_unique<PackageInstallation>(recorded(state<PackageRecords>().local, name),
                                                       [archive] { return files().read(archive); });
}

// Defined here because deleting the `PackageInstallation` needs its full type, which the header
// only declares.
PackageUpkeep::~PackageUpkeep() = default;

void PackageUpkeep::install_shipped()
{
    const std::string archive = archive_file(name);
    files().remove(archive);
    // With this cleared, a failure of the shipped archive ends as `broken`; otherwise `step` would
    // start the same installation again without end.
    from_home = false;
    installing = std::make_unique<PackageInstallation>(recorded(state<PackageRecords>().shipped, name),
                                                       [archive] { return files().read_shipped(archive); });
}

std::optional<PackageState> PackageUpkeep::step()
{
    if (is_verifying) {
        const auto read = [this](const std::string& file) { return files().read("extracted/" + name + "/" + file); };
        const Verdict verdict = check_some(to_verify, read);
        if (verdict == Verdict::pending) return std::nullopt;
        // The worst case runs through every source: a changed file leads to `install`, a bad
        // download to `install_shipped`, and a bad shipped archive to `broken`.
        if (verdict == Verdict::matches) return PackageState::intact;
        is_verifying = false;
        install();
        return std::nullopt;
    }
    const std::optional<bool> placed = installing->step();
    if (!placed) return std::nullopt;
    if (*placed) return PackageState::unpacked;
    if (from_home) {
        install_shipped();
        return std::nullopt;
    }
    // Makes `installed_version` give 0, so the next upkeep installs at once and does not trust the
    // files on the device.
    xmlSetData(state<PackageRecords>().local, key(name, "verified"), 0);
    return PackageState::broken;
}

PackageState ensure_package(const std::string& name, bool force)
{
    PackageUpkeep upkeep(name, force);
    return finished(upkeep);
}

bool install_download(const PackageVersion& package, std::string_view archive)
{
    // The view is copied only when the first step runs, which is fine as `finished` completes the
    // work before this function returns.
    PackageInstallation installing(package, [archive] { return std::string(archive); });
    if (!finished(installing)) return false;
    // Kept only once its content is in place, so that a later upkeep can unpack it again without
    // the server.
    files().write(archive_file(package.name), archive, Files::Care::replaceable);
    save_package_records();
    return true;
}

void save_package_records()
{
    xmlToFile(state<PackageRecords>().local, records_file);
}

} // namespace wb
