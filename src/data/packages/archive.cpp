/*
 * Unpacks zip archives in memory with libzip and turns OpenSSL digests into text. `unzip` opens
 * the bytes through `open_archive` and takes each wanted entry through `read_entry`; one bad entry
 * makes the whole call give nothing, so a caller never gets a partial set.
 */
#include "data/packages/archive.hpp"

#include "platform/files.hpp"

#include <array>

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <zip.h>

namespace wb {
namespace {

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

// The bytes are not copied (the 0 leaves them with the caller), so they must outlive the returned
// archive.
Archive open_archive(std::string_view bytes)
{
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr);
    Archive archive(source ? zip_open_from_source(source, ZIP_RDONLY, nullptr) : nullptr, zip_discard);
    // libzip takes over the source only when the open succeeds; after a failure it is still ours
    // to free.
    if (!archive) zip_source_free(source);
    return archive;
}

std::optional<std::string> read_entry(zip_t* archive, const zip_stat_t& entry)
{
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(archive, entry.index, 0), zip_fclose);
    std::string bytes(entry.size, '\0');
    if (!file || zip_fread(file.get(), bytes.data(), bytes.size()) != std::ssize(bytes)) return std::nullopt;
    return bytes;
}

} // namespace

std::optional<ArchiveFiles> unzip(std::string_view bytes, std::string_view only_name, std::uint64_t most_bytes)
{
    const Archive archive = open_archive(bytes);
    if (!archive) return std::nullopt;
    ArchiveFiles unpacked;
    zip_uint64_t room = most_bytes;
    for (zip_int64_t index = 0; index < zip_get_num_entries(archive.get(), 0); ++index) {
        zip_stat_t entry;
        if (zip_stat_index(archive.get(), index, 0, &entry) != 0) return std::nullopt;
        const std::string_view name = entry.name;
        // When `only_name` is not in the archive, every entry is passed over and the result is an
        // empty map, not nothing.
        if (name.ends_with('/') || (!only_name.empty() && name != only_name)) continue;
        const auto safe_name = contained_name(name);
        // The size is checked before `read_entry` allocates that much. With `most_bytes` 100,
        // entries of 60 and 50 fail: the first leaves 40.
        auto content = safe_name && entry.size <= room ? read_entry(archive.get(), entry) : std::nullopt;
        if (!content) return std::nullopt;
        room -= entry.size;
        unpacked[*safe_name] = std::move(*content);
    }
    return unpacked;
}

namespace {

template <std::size_t N>
std::string hex_of(const std::array<unsigned char, N>& digest, std::size_t length = N)
{
    std::string text;
    for (std::size_t i = 0; i < length; ++i)
        text += {"0123456789abcdef"[digest[i] >> 4], "0123456789abcdef"[digest[i] & 15]};
    return text;
}

} // namespace

std::string md5_hex(std::string_view bytes)
{
    std::array<unsigned char, 16> digest{};
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), nullptr, EVP_md5(), nullptr);
    return hex_of(digest);
}

std::string hmac_sha256_hex(std::string_view key, std::string_view bytes)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(bytes.data()),
         bytes.size(), digest.data(), &length);
    // The buffer has room for the longest digest, so only the `length` bytes that were filled are
    // turned into text.
    return hex_of(digest, length);
}

} // namespace wb
