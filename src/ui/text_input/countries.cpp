#include "ui/text_input/countries.hpp"

#include "core/globals.hpp"
#include "core/text.hpp"
#include "data/localisation/region_names.hpp"
#include "data/xml/xml.hpp"
#include "runtime/state.hpp"
#include "runtime/values.hpp"

#include <algorithm>

namespace wb {
namespace {

/// In the order that a reader of the language expects.
void sort_by_name(std::vector<Country>& countries, const std::string& language)
{
    std::vector<std::string> names;
    for (const Country& country : countries) names.push_back(country.name);
    const std::vector<std::string> keys = sort_keys(names, language);
    std::vector<std::pair<std::string, Country>> keyed;
    for (std::size_t index = 0; index < countries.size(); ++index)
        keyed.emplace_back(keys[index], std::move(countries[index]));
    std::ranges::stable_sort(keyed, {}, &std::pair<std::string, Country>::first);
    countries.clear();
    for (auto& [key, country] : keyed) countries.push_back(std::move(country));
}

/// The names are the file's in English; in another language the locale data's, where it has one. The codes and
/// dialling codes stay as the file has them.
struct CountryTable {
    void read(const std::string& lang)
    {
        language = lang;
        countries.clear();
        const Xml file = xmlFromFile("country_codes.xml");
        for (const std::string& code : xml_children(file, "root")) {
            const auto pieces = split_pieces(xmlGetData(file, code), ",");
            if (pieces.size() < 2) continue;
            const std::string name = lang == "en" ? std::string() : region_name(code, lang);
            countries.push_back({code, pieces[0], name.empty() ? pieces[1] : name});
        }
        sort_by_name(countries, lang);
    }

    std::string language;
    std::vector<Country> countries;
};

} // namespace

const std::vector<Country>& country_table()
{
    CountryTable& table = state<CountryTable>();
    if (table.countries.empty() || table.language != global().lang) table.read(global().lang);
    return table.countries;
}

const Country* find_country(std::string_view code)
{
    const auto found = std::ranges::find(country_table(), to_upper(code), &Country::code);
    return found == country_table().end() ? nullptr : &*found;
}

} // namespace wb
