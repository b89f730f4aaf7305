#include "data/packages/package_store.hpp"

#include "core/text.hpp"
#include "data/packages/archive.hpp"
#include "data/xml/xml.hpp"
#include "platform/files.hpp"
#include "runtime/log.hpp"
#include "runtime/services.hpp"
#include "runtime/state.hpp"
#include "runtime/values.hpp"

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

/// `read` gives the content of a file of the package, if it has it.
bool matches_manifest(const auto& read)
{
    const std::optional<std::string> manifest = read("manifest.txt");
    const auto is_right = [&](const std::string& line) {
        if (line.size() <= digest_length + 1) return false;
        const std::optional<std::string> content = read(line.substr(digest_length + 1));
        return content && line.starts_with(md5_hex(*content));
    };
    return manifest && !manifest->empty() && std::ranges::all_of(split_pieces(*manifest, "\r\n"), is_right);
}

/// Lines of the manifest, which name each file of the package.
std::size_t listed_files(const ArchiveFiles& unpacked)
{
    const auto manifest = unpacked.find("manifest.txt");
    return manifest == unpacked.end() ? 0 : split_pieces(manifest->second, "\r\n").size();
}

/// The digest and the manifest come with the same reply, so they cannot vouch for the size: a package holds only
/// what its manifest lists, within a total, and leaves the disk room for the saves.
std::optional<ArchiveFiles> checked_files(const PackageVersion& package, std::string_view archive)
{
    if (md5_hex(archive) != to_lower(package.checksum)) return std::nullopt;
    const auto manifest = unzip(archive, "manifest.txt", most_manifest_bytes);
    if (!manifest || manifest->empty()) return std::nullopt;
    const std::uint64_t free = files().free_bytes();
    const std::uint64_t room = std::min(most_package_bytes, free > room_for_saves ? free - room_for_saves : 0);
    auto unpacked = unzip(archive, {}, room);
    const auto read = [&](const std::string& name) {
        const auto found = unpacked->find(name);
        return found == unpacked->end() ? std::nullopt : std::optional(found->second);
    };
    if (!unpacked || unpacked->size() != listed_files(*unpacked) + 1 || !matches_manifest(read)) return std::nullopt;
    return unpacked;
}

/// The new folder is filled beside the old one, which stays if that fails.
bool replace_folder(const std::string& name, const ArchiveFiles& content)
{
    const std::string draft = "extracted/.unpacking";
    files().remove(draft);
    for (const auto& [file, bytes] : content) {
        if (files().write(draft + "/" + file, bytes, Files::Care::replaceable)) continue;
        files().remove(draft);
        return false;
    }
    files().remove("extracted/" + name);
    return files().rename(draft, "extracted/" + name);
}

bool install(const PackageVersion& package, std::string_view archive)
{
    const auto content = checked_files(package, archive);
    if (!content) log_warning("The archive of the content package " + package.name + " is damaged");
    if (!content || !replace_folder(package.name, *content)) return false;

    const auto& [local, shipped] = state<PackageRecords>();
    xmlSetData(local, key(package.name, "ver_id"), package.ver_id);
    xmlSetData(local, key(package.name, "checksum"), package.checksum);
    xmlSetData(local, key(package.name, "shipped_checksum"), recorded(shipped, package.name).checksum);
    xmlSetData(local, key(package.name, "verified"), 1);
    return true;
}

} // namespace

bool is_package_name(std::string_view name)
{
    const auto is_plain = [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; };
    return !name.empty() && name.size() <= 64 && std::ranges::all_of(name, is_plain);
}

std::vector<std::string> package_names()
{
    const auto& [local, shipped] = state<PackageRecords>();
    std::vector<std::string> names = xml_children(shipped, packages_path);
    for (const std::string& name : xml_children(local, packages_path)) {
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

PackageState ensure_package(const std::string& name, bool force)
{
    const auto& [local, shipped] = state<PackageRecords>();
    const PackageVersion original = recorded(shipped, name);
    const bool is_current = scp_xml_get_node_data(local, key(name, "shipped_checksum")) == original.checksum;
    const auto read = [&](const std::string& file) { return files().read("extracted/" + name + "/" + file); };
    if (!force && is_current && installed_version(name) > 0 && matches_manifest(read)) return PackageState::intact;

    const std::string archive = archive_file(name);
    if (is_current && files().exists_in_home(archive) &&
        install(recorded(local, name), files().read(archive).value_or("")))
        return PackageState::unpacked;
    files().remove(archive);
    if (install(original, files().read_shipped(archive).value_or(""))) return PackageState::unpacked;
    xmlSetData(local, key(name, "verified"), 0);
    return PackageState::broken;
}

bool install_download(const PackageVersion& package, std::string_view archive)
{
    if (!install(package, archive)) return false;
    files().write(archive_file(package.name), archive, Files::Care::replaceable);
    save_package_records();
    return true;
}

void save_package_records()
{
    xmlToFile(state<PackageRecords>().local, records_file);
}

} // namespace wb
