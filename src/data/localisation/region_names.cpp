/*
 * Asks ICU for a country's name and for sort keys in a given language. The two functions share no
 * state, and each builds its locale objects anew.
 */
#include "data/localisation/region_names.hpp"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>

namespace wb {

std::string region_name(std::string_view code, std::string_view language)
{
    // The language part is left empty, since only the country is looked up.
    const icu::Locale region("", std::string(code).c_str());
    icu::UnicodeString name;
    region.getDisplayCountry(icu::Locale(std::string(language).c_str()), name);
    std::string text;
    name.toUTF8String(text);
    // Without a name, the locale data answers with the code itself.
    return text == region.getCountry() ? std::string() : text;
}

std::vector<std::string> sort_keys(const std::vector<std::string>& texts, std::string_view language)
{
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::Collator> collator(
        icu::Collator::createInstance(icu::Locale(std::string(language).c_str()), status));
    std::vector<std::string> keys;
    keys.reserve(texts.size());
    for (const std::string& text : texts) {
        // If no collator could be made, each text is its own key, and the order falls back to that
        // of the bytes.
        if (U_FAILURE(status)) {
            keys.push_back(text);
            continue;
        }
        const icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(text);
        // The first call has no buffer and only measures. The length includes the closing zero
        // byte, which stays in the key without disturbing the order.
        std::string key(static_cast<std::size_t>(collator->getSortKey(unicode, nullptr, 0)), '\0');
        collator->getSortKey(unicode, reinterpret_cast<uint8_t*>(key.data()), static_cast<int32_t>(key.size()));
        keys.push_back(std::move(key));
    }
    return keys;
}

} // namespace wb
