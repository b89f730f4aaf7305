/*
 * Picks the language files that the server has in a newer version, and checks and stores each one
 * that arrives. The version is part of the text file's name, which is where language_version finds
 * it, so storing the texts is what raises the installed version.
 */
#include "data/localisation/language_downloads.hpp"

#include "data/localisation/language_files.hpp"
#include "data/localisation/localisation.hpp"
#include "data/xml/xml.hpp"
#include "platform/files.hpp"
#include "runtime/services.hpp"
#include "runtime/sprite.hpp"
#include "server/replies/reply_value.hpp"

namespace wb {

std::deque<LanguageDownload> due_language_downloads(std::string_view version_data)
{
    std::deque<LanguageDownload> due;
    for (const auto& [given_code, offer] : ReplyValue::parse(version_data).members()) {
        const std::string code = language_code(given_code);
        const int version = offer["ver_id"].integer();
        // With version 3 installed, ver_id 3 is passed over and 4 is due. An offer without texts
        // is skipped whole, since a font or flag alone would not raise the version and would be
        // due again each time.
        if (code.empty() || !offer["text"].is_text() || version <= language_version(code)) continue;
        if (offer["font"].is_text()) due.push_back({offer["font"].text(), language_font_file(code)});
        if (offer["flag"].is_text()) due.push_back({offer["flag"].text(), flag_file(code)});
        due.push_back({offer["text"].text(), language_file(code, version)});
    }
    return due;
}

bool store_language_file(const LanguageDownload& file, std::string_view bytes)
{
    if (file.file_name.ends_with(".xml") && !xml_from_text(bytes)) return false;
    if (file.file_name.ends_with(".png") && !decode_sprite(bytes)) return false;
    return !bytes.empty() && files().write(file.file_name, bytes);
}

} // namespace wb
