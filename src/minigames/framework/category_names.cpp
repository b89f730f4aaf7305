/*
 * Builds a text key from an English name and looks it up, falling back on the English name itself
 * when no text has that key. Categories and topics differ only in their prefix and share one key
 * builder and one lookup.
 */
#include "minigames/framework/category_names.hpp"

#include "data/localisation/localisation.hpp"

namespace wb {

namespace {

std::string text_key(std::string_view prefix, std::string_view english_name)
{
    std::string key(prefix);
    bool gap = false;
    for (const char character : english_name) {
        // Only ASCII letters and figures count. The bytes of an accented letter fall into a gap,
        // so "Café Bar" gives "caf_bar" after the prefix.
        const bool small = (character >= 'a' && character <= 'z') || (character >= '0' && character <= '9');
        const bool capital = character >= 'A' && character <= 'Z';
        if (!small && !capital) {
            gap = true;
            continue;
        }
        // The underscore waits for the next letter or figure and is left out straight after the
        // prefix, so marks at either end of a name leave none.
        if (gap && key.size() > prefix.size()) key += '_';
        gap = false;
        key += capital ? static_cast<char>(character - 'A' + 'a') : character;
    }
    return key;
}

std::string in_language(const std::string& key, std::string_view english_name)
{
    return has_localized_string(key) ? localizedString(key) : std::string(english_name);
}

} // namespace

std::string category_text_key(std::string_view english_name)
{
    return text_key("category_", english_name);
}

std::string category_in_language(std::string_view english_name)
{
    return in_language(category_text_key(english_name), english_name);
}

std::string topic_text_key(std::string_view english_title)
{
    return text_key("topic_", english_title);
}

std::string topic_in_language(std::string_view english_title)
{
    return in_language(topic_text_key(english_title), english_title);
}

} // namespace wb
