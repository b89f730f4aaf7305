/*
 * Looks up interface texts by key and keeps them by language. A lookup tries the message of the
 * day, then the current language, then English; within a language it tries the texts found before,
 * then the device's file, then the shipped one, each read only when it is needed.
 * scp_localization_init drops what was kept, so it has to run after global().lang or the files on
 * the device change.
 */
#include "data/localisation/localisation.hpp"

#include "core/globals.hpp"
#include "data/localisation/language_files.hpp"
#include "data/packages/archive.hpp"
#include "data/xml/xml.hpp"
#include "platform/files.hpp"
#include "runtime/draw_text.hpp"
#include "runtime/log.hpp"
#include "runtime/services.hpp"
#include "runtime/state.hpp"

namespace wb {
namespace {

std::string with_line_breaks(std::string_view text)
{
    // "A&&&B" becomes "A#B", and so does the form whose ampersands are still escaped.
    return replace_all(replace_all(text, "&amp;&amp;&amp;", "#"), "&&&", "#");
}

/// The texts of one language: those on the device, and behind them the shipped ones, which are there before anything
/// is extracted and know every key of this version of the game.
class Language {
public:
    explicit Language(std::string code) : code(std::move(code)) {}

    std::optional<std::string> find(std::string_view key)
    {
        // Only texts that were found are remembered; a missing key is searched in both documents
        // each time.
        if (const auto known = strings.find(key); known != strings.end()) return known->second;
        // The optional is filled even if there is no file to read, so the device is not searched
        // again at each lookup.
        if (!installed) installed = xmlFromFile(language_file(code, language_version(code)), true);
        // The archive is unzipped only once a key is missing from the device's file, and then a
        // single time.
        if (!shipped && !xml_has(*installed, key)) shipped = read_shipped();
        // Reading *shipped is sound here: it is reached only when the installed texts lack the
        // key, and the line above has filled it in that case.
        const Xml& source = xml_has(*installed, key) ? *installed : *shipped;
        if (key.empty() || !xml_has(source, key)) return std::nullopt;
        return strings[std::string(key)] = with_line_breaks(xmlGetData(source, key));
    }

private:
    Xml read_shipped() const
    {
        // The shipped texts carry version 1 in their name. Without such an entry the result is an
        // empty document, which knows no key, and the search goes on in English.
        const auto found = unzip(files().read_shipped("packages/locs.zip").value_or(""), code + "_1.xml");
        return found && !found->empty() ? xml_from_text(found->begin()->second) : Xml();
    }

    std::string code;
    std::optional<Xml> installed;
    std::optional<Xml> shipped;
    std::map<std::string, std::string, std::less<>> strings;
};

struct Languages {
    std::map<std::string, Language> by_code;
    std::map<std::string, std::string> messages_of_the_day; ///< By language.
};

std::optional<std::string> text_in(const std::string& code, std::string_view key)
{
    // Makes the language's entry on first use, which reads nothing yet; find does the reading.
    return state<Languages>().by_code.try_emplace(code, code).first->second.find(key);
}

std::optional<std::string> find_text(std::string_view key)
{
    // Asked first, so a message from the server wins over a text stored under the same key.
    if (const auto& messages = state<Languages>().messages_of_the_day;
        key == "motd" && messages.contains(global().lang))
        return messages.at(global().lang);
    auto text = text_in(global().lang, key);
    return text ? text : text_in("en", key);
}

std::string required(std::optional<std::string> text, std::string_view key)
{
    if (text) return std::move(*text);
    report_fault(fmt::format("No text has the key \"{}\"", key));
    return "String Not Found";
}

} // namespace

std::string localizedString(std::string_view key)
{
    return required(find_text(key), key);
}

std::string localizedString_en(std::string_view key)
{
    return required(text_in("en", key), key);
}

bool has_localized_string(std::string_view key)
{
    // Reports no fault, so it can test a key that may well be missing.
    return find_text(key).has_value();
}

std::string localized_or_literal(std::string_view key)
{
    return find_text(key).value_or(std::string(key));
}

TimeUnits localized_time_units()
{
    return {localizedString("time_unit_d"), localizedString("time_unit_h"), localizedString("time_unit_m"),
            localizedString("time_unit_s")};
}

std::string localized_time_left(Seconds left)
{
    return scp_format_time(left, localized_time_units(), true);
}

std::string localized_seconds(int seconds)
{
    return std::to_string(seconds) + localizedString("time_unit_s");
}

void scp_localization_init()
{
    state<Languages>().by_code.clear();
    // A reload in the same language keeps its message, while those of other languages go, so that
    // a later return to them can take a fresh one.
    std::erase_if(state<Languages>().messages_of_the_day,
                  [](const auto& entry) { return entry.first != global().lang; });
    const std::string font = language_font_file(global().lang);
    // The flag is true only if the font file exists and was accepted.
    global().fontset = files().exists(font) && set_language_font(font);
    if (!global().fontset) set_language_font("");
}

void store_message_of_the_day(std::string_view message)
{
    // emplace leaves an existing entry alone, which is what lets the first message stay.
    state<Languages>().messages_of_the_day.emplace(global().lang, with_line_breaks(message));
}

} // namespace wb
