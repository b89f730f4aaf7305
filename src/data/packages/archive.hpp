#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace wb {

/// The files of a zip archive by name.
using ArchiveFiles = std::map<std::string, std::string>;

inline constexpr std::uint64_t most_unpacked_bytes = 512 << 20;

/// Unpacks an archive in memory, or just the one file named. Nothing when it is damaged, would unpack to more than
/// `most_bytes`, or holds a name that would leave its folder.
std::optional<ArchiveFiles> unzip(std::string_view bytes, std::string_view only_name = {},
                                  std::uint64_t most_bytes = most_unpacked_bytes);

/// In lower-case hexadecimal.
std::string md5_hex(std::string_view bytes);

/// The keyed SHA-256 of the bytes, in lower-case hexadecimal: what vouches that whoever holds the key wrote them.
std::string hmac_sha256_hex(std::string_view key, std::string_view bytes);

} // namespace wb
