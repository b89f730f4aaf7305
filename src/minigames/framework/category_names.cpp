#include "minigames/framework/category_names.hpp"

#include "data/localisation/localisation.hpp"

namespace wb {

std::string category_text_key(std::string_view english_name)
{
    std::string key = "category_";
    bool gap = false;
    for (const char character : english_name) {
        const bool letter = (character >= 'a' && character <= 'z') || (character >= '0' && character <= '9');
        const bool capital = character >= 'A' && character <= 'Z';
        if (!letter && !capital) {
            gap = true;
            continue;
        }
        if (gap && key.size() > std::string_view("category_").size()) key += '_';
        gap = false;
        key += capital ? static_cast<char>(character - 'A' + 'a') : character;
    }
    return key;
}

std::string category_in_language(std::string_view english_name)
{
    const std::string key = category_text_key(english_name);
    return has_localized_string(key) ? localizedString(key) : std::string(english_name);
}

} // namespace wb
