#include "ui/text_input/countries.hpp"

#include "core/text.hpp"
#include "data/xml/xml.hpp"
#include "runtime/state.hpp"
#include "runtime/values.hpp"

#include <algorithm>

namespace wb {
namespace {

struct CountryTable {
    CountryTable()
    {
        const Xml file = xmlFromFile("country_codes.xml");
        for (const std::string& code : xml_children(file, "root")) {
            const auto pieces = split_pieces(xmlGetData(file, code), ",");
            if (pieces.size() >= 2) countries.push_back({code, pieces[0], pieces[1]});
        }
        std::ranges::stable_sort(countries, {}, &Country::name);
    }

    std::vector<Country> countries;
};

} // namespace

const std::vector<Country>& country_table()
{
    return state<CountryTable>().countries;
}

const Country* find_country(std::string_view code)
{
    const auto found = std::ranges::find(country_table(), to_upper(code), &Country::code);
    return found == country_table().end() ? nullptr : &*found;
}

} // namespace wb
