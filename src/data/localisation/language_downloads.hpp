#pragma once

#include <deque>
#include <string>
#include <string_view>

namespace wb {

/// One file of a language that the server has in a newer version than the device.
struct LanguageDownload {
    std::string link;
    std::string file_name;
};

/// What is to be fetched for the server's version data, which maps each language's code to its "ver_id" and the links
/// "text", "font" and "flag". A language's texts come last, so it counts as updated only once it is whole.
std::deque<LanguageDownload> due_language_downloads(std::string_view version_data);

/// False when the bytes are not what the file must hold, or cannot be written.
bool store_language_file(const LanguageDownload& file, std::string_view bytes);

} // namespace wb
