/*
 * Builds the package in memory: the manifest gets one line per file, its MD5 and name, and the
 * finished archive is copied into a string.
 */
#include "support/zip.hpp"

#include <zip.h>

namespace wb {

std::string make_package(ArchiveFiles content)
{
    std::string manifest;
    for (const auto& [name, bytes] : content) manifest += md5_hex(bytes) + " " + name + "\n";
    content.emplace("manifest.txt", manifest);

    zip_source_t* memory = zip_source_buffer_create(nullptr, 0, 0, nullptr);
    // A second reference, since zip_close drops the archive's own; without it the source would be
    // gone before it is read back.
    zip_source_keep(memory);
    zip_t* archive = zip_open_from_source(memory, ZIP_TRUNCATE, nullptr);
    for (const auto& [name, bytes] : content)
        zip_file_add(archive, name.c_str(), zip_source_buffer(archive, bytes.data(), bytes.size(), 0), 0);
    zip_close(archive);

    zip_stat_t written;
    zip_source_stat(memory, &written);
    std::string bytes(written.size, '\0');
    zip_source_open(memory);
    zip_source_read(memory, bytes.data(), bytes.size());
    zip_source_close(memory);
    zip_source_free(memory);
    return bytes;
}

} // namespace wb
