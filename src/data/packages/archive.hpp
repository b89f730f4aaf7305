#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace wb {

/// The files of a zip archive by name.
using ArchiveFiles = std::map<std::string, std::string>;

/// Unpacks an archive in memory, or just the one file named. Nothing when it is damaged, absurdly large, or holds a
/// name that would leave its folder.
std::optional<ArchiveFiles> unzip(std::string_view bytes, std::string_view only_name = {});

/// In lower-case hexadecimal.
std::string md5_hex(std::string_view bytes);

} // namespace wb
